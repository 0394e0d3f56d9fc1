#include "analysis_tab.h"

#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "error_box.h"
#include "text_bridge.h"

namespace tarvonel::shell {

AnalysisTab::AnalysisTab(const TabContext& context, QString hint) : context_(context), hint_(std::move(hint)) {
    Column = new QVBoxLayout(this);
    Choices = new QHBoxLayout;
    Column->addLayout(Choices);
    SaveButton = new QPushButton(QStringLiteral("Save image…"));
    View = new QLabel;
    View->setAlignment(Qt::AlignCenter);
    View->setWordWrap(true);
    // The picture follows the view's size, never the other way round.
    View->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    View->setMinimumSize(160, 120);
    Column->addWidget(View, 1);
    // A view is drawn when it gets its size, the first time included.
    View->installEventFilter(this);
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
    if (watched == View && event->type() == QEvent::Resize && View->isVisible()) RedrawGuarded();
    return QWidget::eventFilter(watched, event);
}

void AnalysisTab::Redraw() {
    PictureStyle style;
    style.minFontPixels = QFontInfo(font()).pixelSize();
    const std::optional<TabPicture> picture = Picture(style);
    if (!picture) {
        View->setText(hint_);
        return;
    }
    if (View->width() < 2 || View->height() < 2) return;  // not laid out yet: its first size redraws it
    // Drawn at the view's size in the screen's own pixels: no scaling, no blur.
    const QImage image = RenderPicture(View->size(), picture->draw, View->devicePixelRatioF());
    View->setPixmap(QPixmap::fromImage(image));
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
