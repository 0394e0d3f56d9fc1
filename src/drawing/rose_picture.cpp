#include "rose_picture.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QLocale>
#include <QPainterPath>

#include "analysis/band_order.h"
#include "drawing/bearing_ring.h"
#include "drawing/picture_frame.h"
#include "drawing/snr_scale.h"

namespace tarvonel {

namespace {

constexpr double kFrameShare = 0.35;  // a file's title and scale, in roses' heights

struct BandRows {
    std::string band;
    std::vector<const RoseRow*> rows;
    int spots = 0;    // with or without bearing
    int largest = 0;  // the longest bar
};

// The rows of each band, bands by frequency (the order the rows come in, kept for
// names of equal rank).
std::vector<BandRows> RowsByBand(const std::vector<RoseRow>& rows) {
    std::vector<BandRows> bands;
    for (const RoseRow& row : rows) {
        auto it = std::find_if(bands.begin(), bands.end(), [&](const BandRows& b) { return b.band == row.band; });
        if (it == bands.end()) it = bands.insert(bands.end(), BandRows{row.band, {}, 0, 0});
        it->rows.push_back(&row);
        it->spots += row.spots;
        if (row.from) it->largest = std::max(it->largest, row.spots);
    }
    std::stable_sort(bands.begin(), bands.end(),
                     [](const BandRows& a, const BandRows& b) { return BandBefore(a.band, b.band); });
    return bands;
}

// Columns and lines of `count` roses in a file: as near a square as can be.
QSize FileGrid(int count) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    return {columns, (count + columns - 1) / columns};
}

// A round step for the spot axis (1, 2 or 5 times a power of ten) giving at most
// four rings up to the largest bar.
struct SpotAxis {
    double step;
    double top;
};

SpotAxis NiceSpotAxis(int largest) {
    const double wanted = std::max(1.0, largest / 4.0);
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    double step = 10 * power;
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= wanted) {
            step = m * power;
            break;
        }
    return {step, std::max(step, std::ceil(largest / step) * step)};
}

// The grid of spokes and rings, the wedges, then the rings' spot counts on top.
void DrawPolarPlot(QPainter& painter, const QPointF& centre, double radius, const BandRows& band, SpotAxis axis,
                   const TextScale& text, const std::vector<QRectF>& bearingLabels) {
    const QColor grid(190, 190, 190);
    painter.setPen(QPen(grid, text.Line(0.8)));
    painter.setBrush(Qt::NoBrush);
    for (int degrees = 0; degrees < 360; degrees += 30)
        painter.drawLine(centre, centre + BearingDirection(degrees) * radius);
    for (double value = axis.step; value <= axis.top + axis.step / 2; value += axis.step) {
        const double r = radius * value / axis.top;
        painter.drawEllipse(centre, r, r);
    }

    painter.setPen(QPen(QColor(40, 40, 40), text.Line(0.7)));
    for (const RoseRow* row : band.rows) {
        if (!row->from) continue;
        const double r = radius * row->spots / axis.top;
        QPainterPath wedge(centre);
        // Qt's angles run counter-clockwise from east; bearings clockwise from north.
        wedge.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 90.0 - *row->from, -(row->to - *row->from));
        wedge.closeSubpath();
        painter.setBrush(SnrColour(row->medianDb));
        painter.drawPath(wedge);
    }
    painter.setPen(QPen(QColor(40, 40, 40), text.Line(1.2)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);

    // The counts along the north spoke, on a light ground over the bars; a ring
    // too close to the one below it for a label goes without.
    const QFont font = text.Font(0.028);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const int rings = static_cast<int>(std::lround(axis.top / axis.step));
    const double spacing = radius / rings;
    const int every = std::max(1, static_cast<int>(std::ceil(metrics.height() * 1.05 / spacing)));
    for (int i = every; i <= rings; i += every) {
        const QString label = QLocale(QLocale::English).toString(static_cast<qlonglong>(std::llround(axis.step * i)));
        const double width = metrics.horizontalAdvance(label) + 4;
        if (width + 2 > radius) continue;  // it would stand out of the rose
        const QRectF box(centre.x() + 2, centre.y() - spacing * i, width, metrics.height());
        // A small rose has no room for an outer ring's count beside the bearings.
        if (std::any_of(bearingLabels.begin(), bearingLabels.end(), [&](const QRectF& b) { return b.intersects(box); }))
            continue;
        painter.fillRect(box, QColor(255, 255, 255, 190));
        painter.setPen(QColor(50, 50, 50));
        painter.drawText(box, Qt::AlignCenter, label);
    }
}

// One band's rose in `cell`: its title, if any, above the plot with its bearings.
void DrawBandRose(QPainter& painter, const QRectF& cell, const BandRows& band, SpotAxis axis, bool titled,
                  const TextScale& text) {
    QRectF plot = cell;
    if (titled) {
        // The band and its spots; the band alone where both do not fit on a line.
        QString title = QString::fromStdString(band.band + ": " + SpotsText(band.spots));
        QFont font = FittedFont(title, cell.width(), text, 0.06, true);
        if (QFontMetricsF(font).horizontalAdvance(title) > cell.width()) {
            title = QString::fromStdString(band.band);
            font = FittedFont(title, cell.width(), text, 0.06, true);
        }
        const double height = WrappedHeight(title, font, cell.width());
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(cell.left(), cell.top(), cell.width(), height),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
        plot.setTop(cell.top() + height);
    }
    const BearingRing bearings(text.Font(0.026), std::max(2.0, text.unit * 0.012));
    const BearingRing::Circle circle = bearings.Fit(plot);
    if (circle.radius < 2) return;
    DrawPolarPlot(painter, circle.centre, circle.radius, band, axis, text, bearings.LabelBoxes(circle));
    painter.setPen(QPen(QColor(40, 40, 40), text.Line(1.0)));
    bearings.Draw(painter, circle);
}

FrameTexts RoseTexts(const PictureCaption& caption, int sectorDegrees) {
    return {QString::fromStdString(PictureHeadline(caption)),
            QString::fromStdString(PictureSubtitle(caption, "Bearing rose, " + std::to_string(sectorDegrees) + "° sectors")),
            QStringLiteral("median SNR (dB)"),
            {QStringLiteral("bar length: spots")}};
}

}  // namespace

QSize RoseFitSize(const std::vector<RoseRow>& rows, int sectorDegrees, const PictureCaption& caption, QSize given,
                  const PictureStyle& style) {
    const int lines = FileGrid(std::max<int>(1, static_cast<int>(RowsByBand(rows).size()))).height();
    return FrameFitSize(given, RoseTexts(caption, sectorDegrees), style, lines * kLeastPlotLines);
}

QSize RosePictureSize(const std::vector<RoseRow>& rows, int size) {
    const int count = static_cast<int>(RowsByBand(rows).size());
    if (count <= 1) return {size, size};
    const QSize grid = FileGrid(count);
    const double height = grid.height() + kFrameShare;
    const double scale = size / std::max<double>(grid.width(), height);
    return {static_cast<int>(std::lround(grid.width() * scale)), static_cast<int>(std::lround(height * scale))};
}

void DrawRose(QPainter& painter, const QRectF& area, const std::vector<RoseRow>& rows, int sectorDegrees,
              const PictureCaption& caption, const PictureStyle& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const TextScale text = TextScaleOf(area, style);
    const PictureFrame frame(area, RoseTexts(caption, sectorDegrees), text);
    frame.Draw(painter);

    const std::vector<BandRows> bands = RowsByBand(rows);
    const QRectF drawing = frame.Drawing();
    const int count = static_cast<int>(bands.size());
    int largest = 0;
    for (const BandRows& band : bands) largest = std::max(largest, band.largest);
    if (largest == 0) {
        painter.setFont(text.Font(0.035));
        painter.setPen(Qt::black);
        painter.drawText(drawing, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("No spot has a bearing"));
        painter.restore();
        return;
    }
    // As many columns as make the roses largest in this area.
    int columns = 1;
    double cell = 0.0;
    for (int c = 1; c <= count; ++c) {
        const int lines = (count + c - 1) / c;
        const double side = std::min(drawing.width() / c, drawing.height() / lines);
        if (side > cell) cell = side, columns = c;
    }
    const int lines = (count + columns - 1) / columns;
    const double cellWidth = drawing.width() / columns;
    const double cellHeight = drawing.height() / lines;
    const bool titled = count > 1 || bands.front().band != "all";
    const TextScale cellText{cell, text.minPixels};
    for (int i = 0; i < count; ++i) {
        const QRectF slot(drawing.left() + (i % columns) * cellWidth, drawing.top() + (i / columns) * cellHeight,
                          cellWidth, cellHeight);
        const QRectF square(slot.center().x() - cell / 2, slot.center().y() - cell / 2, cell, cell);
        const SpotAxis axis = NiceSpotAxis(style.sameScale ? largest : std::max(1, bands[i].largest));
        DrawBandRose(painter, square, bands[i], axis, titled, cellText);
    }
    painter.restore();
}

}  // namespace tarvonel
