#include "pictures_window.h"

#include <algorithm>
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/band_order.h"
#include "analysis/partner_map.h"
#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "common/defaults.h"
#include "drawing/map_picture.h"
#include "drawing/picture_file.h"
#include "drawing/rose_picture.h"
#include "error_box.h"
#include "geodesy/locator.h"
#include "text_bridge.h"

namespace tarvonel::shell {

namespace {

constexpr int kSectorChoices[] = {5, 10, 15, 20, 30, 45, 90};
constexpr int kGap = 8;  // between the main window and this one, and the step of the fallback offset

QString AskSaveName(QWidget* owner, const QString& suggested) {
    return QFileDialog::getSaveFileName(owner, QStringLiteral("Save image"), suggested,
                                        QStringLiteral("PNG image (*.png);;SVG image (*.svg)"));
}


QWidget* Tab(QWidget* choices, QLabel* view) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(choices);
    view->setAlignment(Qt::AlignCenter);
    // The picture follows the view's size, never the other way round.
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view->setMinimumSize(160, 120);
    layout->addWidget(view, 1);
    return page;
}

// What a picture of the tabs is drawn from.
struct PictureChoice {
    bool rose = true;
    int sector = kDefaultSectorDegrees;
    bool byBand = false;
    bool sameScale = false;
    std::string mapBand;  // empty: all bands
    int mapSector = 0;
};

PictureChoice ChoiceOf(const PicturesWindow& window, bool rose) {
    return {rose,
            window.SectorBox->currentData().toInt(),
            window.ByBandBox->isChecked(),
            window.SameScaleBox->isChecked(),
            ToText(window.MapBandBox->currentData().toString()),
            window.MapSectorBox->currentData().toInt()};
}

struct Picture {
    DrawPicture draw;
    PictureCaption caption;
    std::vector<RoseRow> rows;  // of a rose, for its file's size
};

Picture PictureOf(const ProcessedSpots& data, const PictureChoice& choice, const PictureStyle& style) {
    Picture picture;
    if (choice.rose) {
        picture.caption = CaptionOf(data.tally, data.beacon, data.grid, Side::Beacon);
        auto rows = std::make_shared<std::vector<RoseRow>>(BuildRoseTable(data.tally, choice.sector, choice.byBand));
        picture.rows = *rows;
        picture.draw = [rows, choice, caption = picture.caption, style](QPainter& painter, const QRectF& area) {
            DrawRose(painter, area, *rows, choice.sector, caption, style);
        };
        return picture;
    }
    picture.caption = CaptionOf(data.tally, data.beacon, data.grid, Side::Beacon, choice.mapBand);
    auto map = std::make_shared<PartnerMap>(BuildPartnerMap(data.tally, LocatorToLatLon(data.grid), choice.mapBand));
    picture.draw = [map, choice, caption = picture.caption, style](QPainter& painter, const QRectF& area) {
        DrawMap(painter, area, *map, DefaultMapRadiusKm(*map), choice.mapSector, caption, style);
    };
    return picture;
}

}  // namespace

QPoint PlaceBeside(const QRect& main, const QSize& own, const QRect& screen) {
    QPoint at;
    if (main.right() + kGap + own.width() <= screen.right()) {
        at = QPoint(main.right() + 1 + kGap, main.top());
    } else if (main.left() - kGap - own.width() >= screen.left()) {
        at = QPoint(main.left() - kGap - own.width(), main.top());
    } else {
        at = main.topLeft() + QPoint(4 * kGap, 4 * kGap);
    }
    // On the screen, its top left corner first where it is larger than the screen.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - own.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - own.height())));
    return at;
}

PicturesWindow::PicturesWindow(PlatformShell& shell, QString title, QWidget* parent)
    : QWidget(parent, Qt::Window), shell_(shell), title_(std::move(title)), chooseSaveName_(AskSaveName) {
    setWindowTitle(title_ + QStringLiteral(" - rose and map"));
    resize(720, 760);

    auto* roseChoices = new QWidget;
    auto* roseRow = new QHBoxLayout(roseChoices);
    roseRow->addWidget(new QLabel(QStringLiteral("Sector:")));
    SectorBox = new QComboBox;
    for (int degrees : kSectorChoices) SectorBox->addItem(QStringLiteral("%1°").arg(degrees), degrees);
    SectorBox->setCurrentIndex(SectorBox->findData(kDefaultSectorDegrees));
    roseRow->addWidget(SectorBox);
    ByBandBox = new QCheckBox(QStringLiteral("By band"));
    roseRow->addWidget(ByBandBox);
    SameScaleBox = new QCheckBox(QStringLiteral("Same scale"));
    SameScaleBox->setToolTip(QStringLiteral("Every band's rose on one radial scale, to compare them at a glance"));
    SameScaleBox->setEnabled(false);  // until "By band"
    roseRow->addWidget(SameScaleBox);
    roseRow->addStretch();
    SaveRoseButton = new QPushButton(QStringLiteral("Save image…"));
    roseRow->addWidget(SaveRoseButton);
    RoseView = new QLabel;

    auto* mapChoices = new QWidget;
    auto* mapRow = new QHBoxLayout(mapChoices);
    mapRow->addWidget(new QLabel(QStringLiteral("Band:")));
    MapBandBox = new QComboBox;
    mapRow->addWidget(MapBandBox);
    mapRow->addWidget(new QLabel(QStringLiteral("Sector edges:")));
    MapSectorBox = new QComboBox;
    MapSectorBox->addItem(QStringLiteral("None"), 0);
    for (int degrees : kSectorChoices) MapSectorBox->addItem(QStringLiteral("%1°").arg(degrees), degrees);
    mapRow->addWidget(MapSectorBox);
    mapRow->addStretch();
    SaveMapButton = new QPushButton(QStringLiteral("Save image…"));
    mapRow->addWidget(SaveMapButton);
    MapView = new QLabel;

    Tabs = new QTabWidget;
    Tabs->addTab(Tab(roseChoices, RoseView), QStringLiteral("Rose"));
    Tabs->addTab(Tab(mapChoices, MapView), QStringLiteral("Map"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs);
    FillBandChoice();
    // A view is drawn when it gets its size, the first time included.
    RoseView->installEventFilter(this);
    MapView->installEventFilter(this);

    const auto redraw = [this] { RunShowingErrors([this] { Redraw(); }, shell_, this, title_); };
    connect(SectorBox, &QComboBox::currentIndexChanged, this, redraw);
    connect(ByBandBox, &QCheckBox::toggled, this, redraw);
    connect(ByBandBox, &QCheckBox::toggled, SameScaleBox, &QCheckBox::setEnabled);
    connect(SameScaleBox, &QCheckBox::toggled, this, redraw);
    connect(MapBandBox, &QComboBox::currentIndexChanged, this, redraw);
    connect(MapSectorBox, &QComboBox::currentIndexChanged, this, redraw);
    connect(Tabs, &QTabWidget::currentChanged, this, redraw);
    connect(SaveRoseButton, &QPushButton::clicked, this,
            [this] { RunShowingErrors([this] { SaveRoseClick(); }, shell_, this, title_); });
    connect(SaveMapButton, &QPushButton::clicked, this,
            [this] { RunShowingErrors([this] { SaveMapClick(); }, shell_, this, title_); });
}

PicturesWindow::~PicturesWindow() = default;

void PicturesWindow::ShowSpots(std::shared_ptr<const ProcessedSpots> spots) {
    spots_ = std::move(spots);
    FillBandChoice();
    Redraw();
}

void PicturesWindow::FillBandChoice() {
    const QString kept = MapBandBox->currentData().toString();
    const QSignalBlocker quiet(MapBandBox);
    MapBandBox->clear();
    MapBandBox->addItem(QStringLiteral("All bands"), QString());
    if (spots_) {
        const BandBook& bands = spots_->tally.Bands();
        for (const BandBook::Id id : bands.InOrder()) {
            const QString band = QString::fromStdString(bands.Name(id));
            MapBandBox->addItem(band, band);
        }
    }
    MapBandBox->setCurrentIndex(std::max(0, MapBandBox->findData(kept)));
}

bool PicturesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == (Tabs->currentIndex() == 0 ? RoseView : MapView))
        RunShowingErrors([this] { Redraw(); }, shell_, this, title_);
    return QWidget::eventFilter(watched, event);
}

void PicturesWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Beside the main window the first time; after that where the user puts it.
    if (placed_ || parentWidget() == nullptr) return;
    placed_ = true;
    const QWidget* main = parentWidget()->window();
    const QRect frame = main->frameGeometry();
    const QSize border = frame.size() - main->geometry().size();  // its frame's width and height, ours alike
    const QScreen* screen = main->screen();
    const QRect area = screen ? screen->availableGeometry() : frame;
    resize(size().boundedTo(area.size() - border));  // a small screen, or a large scale factor
    move(PlaceBeside(frame, size() + border, area));
}

void PicturesWindow::Redraw() {
    QLabel* view = Tabs->currentIndex() == 0 ? RoseView : MapView;
    if (!spots_) {
        view->setText(QStringLiteral("Process a file to see its beacon's spots here."));
        return;
    }
    if (view->width() < 2 || view->height() < 2) return;  // not laid out yet: its first size redraws it
    const PictureChoice choice = ChoiceOf(*this, view == RoseView);
    PictureStyle style;
    style.minFontPixels = QFontInfo(font()).pixelSize();
    style.sameScale = choice.sameScale;
    const Picture picture = PictureOf(*spots_, choice, style);
    // Drawn at the view's size in the screen's own pixels: no scaling, no blur.
    const QImage image = RenderPicture(view->size(), picture.draw, view->devicePixelRatioF());
    view->setPixmap(QPixmap::fromImage(image));
}

void PicturesWindow::SaveRoseClick() { SaveImage(true); }
void PicturesWindow::SaveMapClick() { SaveImage(false); }

void PicturesWindow::SaveImage(bool rose) {
    if (!spots_) return;
    const PictureChoice choice = ChoiceOf(*this, rose);
    PictureStyle style;  // a file's text, for its own size
    style.sameScale = choice.sameScale;
    const Picture picture = PictureOf(*spots_, choice, style);
    const QString name = chooseSaveName_(this, QString::fromStdString(PictureFileName(picture.caption, rose ? "rose" : "map")));
    if (name.isEmpty()) return;
    const QSize size = rose ? RosePictureSize(picture.rows, defaults::kPictureSize)
                            : QSize(defaults::kPictureSize, defaults::kPictureSize);
    const std::filesystem::path target = ToPath(name);
    SavePicture(target, PictureFormatOf(target), size, picture.draw);
}

}  // namespace tarvonel::shell
