#include "analysis_tab.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "error_box.h"
#include "picture_view.h"
#include "text_bridge.h"

namespace tarvonel::shell {

AnalysisTab::AnalysisTab(const TabContext& context, QString hint) : context_(context), hint_(std::move(hint)) {
    Column = new QVBoxLayout(this);
    Choices = new QHBoxLayout;
    Column->addLayout(Choices);
    SaveButton = new QPushButton(QStringLiteral("Save image…"));
    Sheet = new QWidget;
    View = new QLabel(Sheet);
    View->setAlignment(Qt::AlignCenter);
    View->setWordWrap(true);
    // The picture follows the scroll area's size, never the other way round; where
    // it needs more than that, the area scrolls rather than the picture squeezing.
    // Placed by Redraw, not by a layout: the view takes the size the picture needs.
    under_ = new QWidget(Sheet);
    UnderView = new QVBoxLayout(under_);
    UnderView->setContentsMargins(0, 0, 0, 0);
    Scroll = new QScrollArea;
    Scroll->setWidget(Sheet);
    Scroll->setWidgetResizable(false);
    Scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Scroll->setFrameShape(QFrame::NoFrame);
    Scroll->setMinimumSize(160, 120);
    Column->addWidget(Scroll, 1);
    // A view is drawn when the area gets its size, the first time included.
    Scroll->viewport()->installEventFilter(this);
    // So is it when what shows under it changes: a table shown, a longer verdict.
    under_->installEventFilter(this);
    connect(SaveButton, &QPushButton::clicked, this, [this] { Guarded([this] { Save(); }); });
}

QComboBox* AnalysisTab::AddNumberChoice(const QString& label, std::span<const int> values, const QString& format,
                                        int chosen) {
    Choices->addWidget(new QLabel(label));
    auto* box = new QComboBox;
    for (const int value : values) box->addItem(format.arg(value), value);
    box->setCurrentIndex(box->findData(chosen));
    Choices->addWidget(box);
    return box;
}

void AnalysisTab::Guarded(const std::function<void()>& work) {
    RunShowingErrors(work, context_.shell, context_.owner, context_.title);
}

void AnalysisTab::RedrawGuarded() {
    Guarded([this] { Redraw(); });
}

bool AnalysisTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Scroll->viewport() && event->type() == QEvent::Resize && isVisible()) RedrawGuarded();
    if (watched == under_ && event->type() == QEvent::LayoutRequest && isVisible()) RedrawGuarded();
    return QWidget::eventFilter(watched, event);
}

void AnalysisTab::Redraw() {
    PictureStyle style;
    style.minFontPixels = QFontInfo(font()).pixelSize();
    const std::optional<TabPicture> picture = Picture(style);
    // The whole area, less the scroll bars' room where they show.
    const QSize area = Scroll->maximumViewportSize();
    const int under = UnderHeight();
    const QSize room = PictureRoom(area, under);
    if (!picture) {
        View->setPixmap(QPixmap());
        View->setText(hint_);
        View->resize(room.expandedTo(View->minimumSize()));
        PlaceUnder();
        return;
    }
    ShowFitted(PictureView{Scroll, View}, picture->draw, picture->fit, under);
    PlaceUnder();
}

int AnalysisTab::UnderHeight() const {
    if (UnderView->isEmpty()) return 0;
    return std::max(0, Column->spacing()) + under_->sizeHint().height();
}

void AnalysisTab::PlaceUnder() {
    const QSize hint = UnderView->isEmpty() ? QSize(0, 0) : under_->sizeHint();
    const int top = View->height() + UnderHeight() - hint.height();
    // As wide as the view, or as the text needs: a verdict wider than the picture scrolls whole.
    const int width = std::max(View->width(), hint.width());
    under_->setGeometry(0, top, width, hint.height());
    Sheet->resize(width, top + hint.height());
}

void AnalysisTab::Save() {
    const std::optional<TabPicture> picture = Picture(PictureStyle{});  // a file's text, for its own size
    if (!picture) return;
    const QString name = context_.chooseSaveName(context_.owner, FromText(picture->fileName));
    if (name.isEmpty()) return;
    const std::filesystem::path target = ToPath(name);
    SavePicture(target, PictureFormatOf(target), picture->fileSize, picture->draw);
}

}  // namespace tarvonel::shell
