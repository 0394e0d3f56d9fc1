#include "pictures_window.h"

#include <algorithm>
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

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

QString AskSaveName(QWidget* owner, const QString& suggested) {
    return QFileDialog::getSaveFileName(owner, QStringLiteral("Save image"), suggested,
                                        QStringLiteral("PNG image (*.png);;SVG image (*.svg)"));
}

QWidget* Tab(QWidget* choices, QLabel* view) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(choices);
    view->setAlignment(Qt::AlignCenter);
    view->setMinimumSize(200, 200);
    layout->addWidget(view, 1);
    return page;
}

}  // namespace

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

    const auto redraw = [this] { RunShowingErrors([this] { Redraw(); }, shell_, this, title_); };
    connect(SectorBox, &QComboBox::currentIndexChanged, this, redraw);
    connect(ByBandBox, &QCheckBox::toggled, this, redraw);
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

void PicturesWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RunShowingErrors([this] { Redraw(); }, shell_, this, title_);
}

// Draws the picture of a tab, the rose (`rose`) or the map, into `area`.
static DrawPicture PictureOf(const ProcessedSpots& data, int sector, bool byBand, const std::string& mapBand,
                             int mapSector, bool rose, QSize& size, int side) {
    const PictureCaption caption = CaptionOf(data.tally, data.beacon, data.grid, rose ? std::string() : mapBand);
    if (rose) {
        auto rows = std::make_shared<std::vector<RoseRow>>(BuildRoseTable(data.tally, sector, byBand));
        size = RosePictureSize(*rows, side);
        return [rows, sector, caption](QPainter& painter, const QRectF& area) {
            DrawRose(painter, area, *rows, sector, caption);
        };
    }
    auto map = std::make_shared<PartnerMap>(BuildPartnerMap(data.tally, LocatorToLatLon(data.grid), mapBand));
    size = QSize(side, side);
    return [map, mapSector, caption](QPainter& painter, const QRectF& area) {
        DrawMap(painter, area, *map, DefaultMapRadiusKm(*map), mapSector, caption);
    };
}

void PicturesWindow::Redraw() {
    QLabel* view = Tabs->currentIndex() == 0 ? RoseView : MapView;
    if (!spots_) {
        view->setText(QStringLiteral("Process a file to see its beacon's spots here."));
        return;
    }
    const bool rose = view == RoseView;
    const int side = std::max(200, std::min(view->width(), view->height()));
    QSize size;
    const DrawPicture draw = PictureOf(*spots_, SectorBox->currentData().toInt(), ByBandBox->isChecked(),
                                       ToText(MapBandBox->currentData().toString()), MapSectorBox->currentData().toInt(), rose,
                                       size, side);
    // A picture wider than the view (several roses) is scaled down to fit.
    QImage image = RenderPicture(size, draw);
    if (image.width() > view->width() || image.height() > view->height())
        image = image.scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    view->setPixmap(QPixmap::fromImage(image));
}

void PicturesWindow::SaveRoseClick() { SaveImage(QStringLiteral("rose.png"), true); }
void PicturesWindow::SaveMapClick() { SaveImage(QStringLiteral("map.png"), false); }

void PicturesWindow::SaveImage(const QString& suggested, bool rose) {
    if (!spots_) return;
    const QString name = chooseSaveName_(this, suggested);
    if (name.isEmpty()) return;
    QSize size;
    const DrawPicture draw = PictureOf(*spots_, SectorBox->currentData().toInt(), ByBandBox->isChecked(),
                                       ToText(MapBandBox->currentData().toString()), MapSectorBox->currentData().toInt(), rose,
                                       size, defaults::kPictureSize);
    const std::filesystem::path target = ToPath(name);
    SavePicture(target, PictureFormatOf(target), size, draw);
}

}  // namespace tarvonel::shell
