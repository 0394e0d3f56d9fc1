/*
 * Turns one shared set of spots into the rose and the map, and reads new sets from spot files.
 * Both tabs look at the window's spots through the same reference; a finished reading replaces
 * them through keep_, not by writing to them here. Picture combines the current spots with the
 * tab's choices and passes them to RosePictureOf or MapPictureOf, which build the data once and
 * return closures that draw it and fit it to a view. A change of choice only asks for a redraw and
 * reads no file again.
 */
#include "spots_tabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "analysis/partner_map.h"
#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "analysis/tally_reading.h"
#include "common/defaults.h"
#include "drawing/map_picture.h"
#include "drawing/rose_picture.h"
#include "geodesy/locator.h"
#include "text_bridge.h"

namespace tarvonel::shell {

namespace {

const QString kSpotsHint = QStringLiteral("Process a file, or choose spot files above and press Read, to see the spots here.");

}  // namespace

// spots_ refers to the window's pointer itself rather than copying it, so a replacement made by
// the window is seen at the next Picture call.
SpotsTab::SpotsTab(const TabContext& context, const SpotsHolder& spots, std::function<void(SpotsHolder)> keep)
    : AnalysisTab(context, kSpotsHint), spots_(spots), keep_(std::move(keep)) {}

AnalysisTab::Reader SpotsTab::MakeReader() {
    return [this](const std::vector<SpotInput>& inputs, const RoadSetup& setup) -> std::function<void()> {
        auto read = std::make_shared<ProcessedSpots>();
        // The tally fills a fresh object that nobody else sees yet; if the reading throws, keep_
        // is not reached and the spots shown before stay.
        ReadIntoTally<SpotTally>(inputs, setup, read->tally, [](std::size_t index) { return SpotTally(index); });
        // Needs at least one call in the query; the first one names the spots.
        read->beacon = setup.query.calls.front();
        read->grid = setup.refGrid;
        read->side = setup.query.side;
        read->filters = FiltersOf(setup);
        // Handing over is left to the returned function, so that the window's pointer is not
        // changed in the middle of the reading; the capture keeps the result alive until then.
        return [this, read] { keep_(read); };
    };
}

RoseTab::RoseTab(const TabContext& context, const SpotsHolder& spots, std::function<void(SpotsHolder)> keep)
    : SpotsTab(context, spots, std::move(keep)) {
    SectorBox = AddNumberChoice(QStringLiteral("Sector:"), kSectorChoices, QStringLiteral("%1°"), kDefaultSectorDegrees);
    ByBandBox = new QCheckBox(QStringLiteral("By band"));
    Choices->addWidget(ByBandBox);
    SameScaleBox = new QCheckBox(QStringLiteral("Same scale"));
    SameScaleBox->setToolTip(QStringLiteral("Every band's rose on one radial scale, to compare them at a glance"));
    SameScaleBox->setEnabled(false);  // until "By band"
    Choices->addWidget(SameScaleBox);
    Choices->addStretch();
    Choices->addWidget(SaveButton);

    connect(SectorBox, &QComboBox::currentIndexChanged, this, [this] { RedrawGuarded(); });
    connect(ByBandBox, &QCheckBox::toggled, this, [this] { RedrawGuarded(); });
    // Only the enabling follows "By band"; the check mark itself is kept while the box is greyed.
    connect(ByBandBox, &QCheckBox::toggled, SameScaleBox, &QCheckBox::setEnabled);
    connect(SameScaleBox, &QCheckBox::toggled, this, [this] { RedrawGuarded(); });
}

TabPicture RosePictureOf(const ProcessedSpots& spots, int sector, bool byBand, const PictureStyle& style) {
    PictureCaption caption = CaptionOf(spots.tally, spots.beacon, spots.grid, spots.side);
    caption.filters = spots.filters;
    // Shared because the drawing and the fitting closure both need the table after this function
    // has returned; neither captures `spots`, which the caller may replace meanwhile.
    auto rows = std::make_shared<std::vector<RoseRow>>(BuildRoseTable(spots.tally, sector, byBand));
    return TabPicture{[rows, sector, caption, style](QPainter& painter, const QRectF& area) {
                          DrawRose(painter, area, *rows, sector, caption, style);
                      },
                      RosePictureSize(*rows, defaults::kPictureSize), PictureFileName(caption, "rose"),
                      [rows, sector, caption, style](QSize view) { return RoseFitSize(*rows, sector, caption, view, style); }};
}

TabPicture MapPictureOf(const ProcessedSpots& spots, const std::string& band, int sector, const PictureStyle& style) {
    PictureCaption caption = CaptionOf(spots.tally, spots.beacon, spots.grid, spots.side, band);
    caption.filters = spots.filters;
    // The locator becomes the map's centre point, and an empty band takes in all bands.
    auto map = std::make_shared<PartnerMap>(BuildPartnerMap(spots.tally, LocatorToLatLon(spots.grid), band));
    return TabPicture{[map, sector, caption, style](QPainter& painter, const QRectF& area) {
                          DrawMap(painter, area, *map, DefaultMapRadiusKm(*map), sector, caption, style);
                      },
                      QSize(defaults::kPictureSize, defaults::kPictureSize), PictureFileName(caption, "map"),
                      [map, caption, style](QSize view) {
                          // Uses the same default radius as the drawing, so the size fitted
                          // belongs to the map drawn; the sector edges play no part in it.
                          return MapFitSize(*map, DefaultMapRadiusKm(*map), caption, view, style);
                      }};
}

std::optional<TabPicture> RoseTab::Picture(const PictureStyle& style) const {
    if (!spots_) return std::nullopt;
    // A copy, since the style passed in is read-only and the common scale is this tab's own
    // choice.
    PictureStyle own = style;
    own.sameScale = SameScaleBox->isChecked();
    return RosePictureOf(*spots_, SectorBox->currentData().toInt(), ByBandBox->isChecked(), own);
}

MapTab::MapTab(const TabContext& context, const SpotsHolder& spots, std::function<void(SpotsHolder)> keep)
    : SpotsTab(context, spots, std::move(keep)) {
    Choices->addWidget(new QLabel(QStringLiteral("Band:")));
    BandBox = new QComboBox;
    Choices->addWidget(BandBox);
    Choices->addWidget(new QLabel(QStringLiteral("Sector edges:")));
    SectorBox = new QComboBox;
    // The item data, not the label, is what Picture reads: 0 draws no edges, 30 draws them for 30°
    // sectors.
    SectorBox->addItem(QStringLiteral("None"), 0);
    for (int degrees : kSectorChoices) SectorBox->addItem(QStringLiteral("%1°").arg(degrees), degrees);
    Choices->addWidget(SectorBox);
    Choices->addStretch();
    Choices->addWidget(SaveButton);
    // Filled before the signals are connected; without spots the list holds just "All bands".
    FillBandChoice();

    connect(BandBox, &QComboBox::currentIndexChanged, this, [this] { RedrawGuarded(); });
    connect(SectorBox, &QComboBox::currentIndexChanged, this, [this] { RedrawGuarded(); });
}

void MapTab::FillBandChoice() {
    // Read before clear(), which would lose the selection.
    const QString kept = BandBox->currentData().toString();
    // Clearing and refilling move the current index several times; unblocked, each move would ask
    // for a redraw from a half-filled list.
    const QSignalBlocker quiet(BandBox);
    BandBox->clear();
    BandBox->addItem(QStringLiteral("All bands"), QString());
    if (spots_) {
        const BandBook& bands = spots_->tally.Bands();
        for (const BandBook::Id id : bands.InOrder()) {
            const QString band = FromText(bands.Name(id));
            BandBox->addItem(band, band);
        }
    }
    // findData gives -1 for a band the new spots lack, and max turns that into row 0, "All bands".
    // With two bands listed, a kept second band is found at row 2 and stays selected.
    BandBox->setCurrentIndex(std::max(0, BandBox->findData(kept)));
}

std::optional<TabPicture> MapTab::Picture(const PictureStyle& style) const {
    if (!spots_) return std::nullopt;
    // The data of "All bands" is an empty text, which MapPictureOf takes as no restriction to one
    // band.
    return MapPictureOf(*spots_, ToText(BandBox->currentData().toString()), SectorBox->currentData().toInt(), style);
}

}  // namespace tarvonel::shell
