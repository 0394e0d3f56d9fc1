/*
 * Turns rows of the design table into live Qt controls whose places and sizes grow with the text
 * height. MetricsFor comes first, since BuildControl and KeepCaptionGaps both need its font and
 * factor. KeepCaptionGaps runs once the controls stand on the form, because it finds them by the
 * object names BuildControl gave them and measures their real text widths. Nothing is remembered
 * here between calls.
 */
#include "control_factory.h"

#include <cmath>

#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "drive_list.h"
#include "file_list.h"
#include "folder_list.h"

namespace tarvonel::shell {

namespace {

// Qt already maps device-independent pixels to the screen's density; a logical
// density above the platform's base remains only when that mapping is switched
// off, and is then applied here.
#ifdef Q_OS_MACOS
constexpr double kBaseDpi = 72.0;
#else
constexpr double kBaseDpi = 96.0;
#endif

constexpr int kFolderIndentStep = 8;

// The lists take their scaled row heights here because these are constructor arguments; the place,
// font and name shared by all kinds are left to BuildControl. The design text reaches buttons,
// edits and labels only.
QWidget* MakeWidget(const ControlDesign& spec, QWidget* parent, const LayoutMetrics& metrics) {
    const QString text = QString::fromLatin1(spec.text);
    switch (spec.kind) {
        case ControlKind::DriveList: return new DriveList(parent);
        case ControlKind::FolderList:
            return new FolderList(parent, metrics.Scaled(kFolderRowHeight), metrics.Scaled(kFolderIndentStep));
        case ControlKind::FileList:
            return new FileList(parent, metrics.Scaled(kFileRowHeight), QString::fromLatin1(kFileMask));
        case ControlKind::Memo: {
            auto* memo = new QPlainTextEdit(parent);
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            // A scroll bar once the log outgrows the box, so that no line is out of reach.
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Tab moves on to the next control, as in every other box of the window.
            memo->setTabChangesFocus(true);
            return memo;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(text, parent);
            // In a dialog, an auto-default button can be pressed by Enter typed in another field.
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::ProgressBar: {
            auto* bar = new QProgressBar(parent);
            bar->setRange(0, 100);
            // A new QProgressBar stands below its minimum, in the reset state, until it is given a
            // value.
            bar->setValue(0);
            bar->setTextVisible(false);
            bar->setFocusPolicy(Qt::NoFocus);
            return bar;
        }
        case ControlKind::Edit: return new QLineEdit(text, parent);
        case ControlKind::DateEdit: {
            auto* edit = new QDateEdit(parent);
            edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            edit->setCalendarPopup(true);
            return edit;
        }
        case ControlKind::Label: return new QLabel(text, parent);
    }
    return nullptr;
}

}  // namespace

// Rounds to the nearest pixel, each number by itself, so edges can drift by one: at scale 1.5,
// Button7's top 177 gives 266 and its height 17 gives 26, ending at 292, while its design bottom
// 194 alone gives 291.
int LayoutMetrics::Scaled(int designPixels) const { return static_cast<int>(std::lround(designPixels * scale)); }

LayoutMetrics MetricsFor(const QScreen* screen, const QFont& platformFont) {
    // Without a screen the design size is used as it is. With a base of 96, a logical 144 dpi
    // gives 1.5, and the 11-pixel font becomes 16.5, rounded to 17.
    const double density = screen ? screen->logicalDotsPerInch() / kBaseDpi : 1.0;
    QFont designFont = platformFont;
    designFont.setPixelSize(kDesignFontPixels);
    LayoutMetrics metrics;
    metrics.font = platformFont;
    // Qt rejects a pixel size of zero or less, hence the floor of 1.
    metrics.font.setPixelSize(std::max(1, static_cast<int>(std::lround(kDesignFontPixels * density))));
    // Places follow the text height: the scaled font against the same font at the
    // design size, so the platform's own font face changes nothing by itself.
    metrics.scale = static_cast<double>(QFontMetrics(metrics.font).height()) / QFontMetrics(designFont).height();
    return metrics;
}

QWidget* BuildControl(const ControlDesign& spec, QWidget* parent, const LayoutMetrics& metrics) {
    QWidget* widget = MakeWidget(spec, parent, metrics);
    widget->setObjectName(QString::fromLatin1(spec.name));
    // The font must be set before adjustSize below, which measures the label's text with it.
    widget->setFont(metrics.font);
    widget->setProperty("hint", QString::fromLatin1(spec.hint));
    if (spec.kind == ControlKind::Label && spec.width == 0) {
        widget->move(metrics.Scaled(spec.left), metrics.Scaled(spec.top));
        widget->adjustSize();
    } else {
        widget->setGeometry(metrics.Scaled(spec.left), metrics.Scaled(spec.top), metrics.Scaled(spec.width),
                            metrics.Scaled(spec.height));
    }
    return widget;
}

void KeepCaptionGaps(QWidget* form, const LayoutMetrics& metrics) {
    const int gap = metrics.Scaled(kCaptionGap);
    for (const CaptionDesign& pair : CaptionTable()) {
        auto* caption = form->findChild<QLabel*>(QString::fromLatin1(pair.caption), Qt::FindDirectChildrenOnly);
        auto* named = form->findChild<QWidget*>(QString::fromLatin1(pair.named), Qt::FindDirectChildrenOnly);
        if (!caption || !named) continue;
        // The size hint is the width the text wants in its current font, whatever width the label
        // has now.
        const int captionEnd = caption->x() + caption->sizeHint().width();
        if (pair.rule == CaptionRule::BeforeField) {
            // At scale 1, a 50-pixel Label3 at 416 ends at 466; with the gap of 6 that passes
            // Edit1 at 464, so the caption moves to 408. A second run then moves nothing.
            if (captionEnd + gap > named->x()) caption->move(named->x() - gap - caption->sizeHint().width(), caption->y());
        } else if (captionEnd + gap > named->x()) {
            named->move(captionEnd + gap, named->y());
        }
    }
}

void ApplyTabOrder(const QList<QWidget*>& controls) {
    // Each call puts the second control right after the first, so the pairs must be linked front
    // to back. An empty or single-entry list changes nothing.
    for (qsizetype i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

}  // namespace tarvonel::shell
