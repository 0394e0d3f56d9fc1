#include "analysis_tab.h"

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
    // A view is drawn when the area gets its size, the first time included.
    const PictureView shown = MakePictureView(this);
    View = shown.view;
    Scroll = shown.scroll;
    Column->addWidget(Scroll, 1);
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
    return QWidget::eventFilter(watched, event);
}

void AnalysisTab::Redraw() {
    PictureStyle style;
    style.minFontPixels = QFontInfo(font()).pixelSize();
    const std::optional<TabPicture> picture = Picture(style);
    // The whole area, less the scroll bars' room where they show.
    const QSize area = Scroll->maximumViewportSize();
    if (!picture) {
        View->setPixmap(QPixmap());
        View->setText(hint_);
        View->resize(area.expandedTo(View->minimumSize()));
        return;
    }
    ShowFitted(PictureView{Scroll, View}, picture->draw, picture->fit);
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
