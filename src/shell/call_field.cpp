#include "call_field.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tarvonel::shell {

namespace {
constexpr int kCallChars = 7;
// Qt's line edit keeps this much room on either side of its text, and a cursor's width after it.
constexpr int kTextSideMargin = 2;
constexpr int kCursorWidth = 1;
}  // namespace

int CallFieldWidth(const QLineEdit& field, int calls) {
    const QFontMetrics metrics = field.fontMetrics();
    int widest = 0;
    for (const QChar letter : {QLatin1Char('W'), QLatin1Char('M')}) {
        const QStringList words(std::max(1, calls), QString(kCallChars, letter));
        widest = std::max(widest, metrics.horizontalAdvance(words.join(QLatin1Char(' '))));
    }
    const QMargins text = field.textMargins();
    const QMargins own = field.contentsMargins();
    const int inner = widest + kCursorWidth + 2 * kTextSideMargin + text.left() + text.right() + own.left() + own.right();
    // The frame as QLineEdit's own size hint adds it.
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = QRect(0, 0, inner, metrics.height());
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, metrics.height()), &field).width();
}

}  // namespace tarvonel::shell
