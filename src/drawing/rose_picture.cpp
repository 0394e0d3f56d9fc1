#include "rose_picture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainterPath>
#include <QPolarChart>
#include <QValueAxis>

#include "drawing/gui_application.h"
#include "drawing/picture_frame.h"
#include "drawing/snr_scale.h"

namespace tarvonel {

namespace {

constexpr int kMaxRosesPerRow = 4;

std::map<std::string, std::vector<const RoseRow*>> RowsByBand(const std::vector<RoseRow>& rows) {
    std::map<std::string, std::vector<const RoseRow*>> bands;
    for (const RoseRow& row : rows) bands[row.band].push_back(&row);
    return bands;
}

// A round step for the spot axis (1, 2 or 5 times a power of ten) giving at most
// four rings up to the largest bar.
struct SpotAxis {
    double top;
    int ticks;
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
    const double top = std::max(step, std::ceil(largest / step) * step);
    return {top, static_cast<int>(std::lround(top / step)) + 1};
}

// The bars, over the chart's grid: a wedge per sector from the centre out to its
// spot count. (An area series of the polar chart is not filled when rendered
// offscreen, so the wedges are painted on the chart's plot circle directly.)
void DrawBars(QPainter& painter, const QRectF& plot, const std::vector<const RoseRow*>& rows, double top) {
    const QPointF centre = plot.center();
    const double full = std::min(plot.width(), plot.height()) / 2;
    painter.save();
    QPen pen(QColor(40, 40, 40));
    pen.setWidthF(0.7);
    painter.setPen(pen);
    for (const RoseRow* row : rows) {
        if (!row->from) continue;
        const double r = full * row->spots / top;
        QPainterPath wedge(centre);
        // Qt's angles run counter-clockwise from east; bearings clockwise from north.
        wedge.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 90.0 - *row->from, -(row->to - *row->from));
        wedge.closeSubpath();
        painter.setBrush(SnrColour(row->medianDb));
        painter.drawPath(wedge);
    }
    painter.restore();
}

struct BandRose {
    QPolarChart* chart;
    const std::vector<const RoseRow*>* rows;
    double top;
};

BandRose BandChart(const std::string& band, const std::vector<const RoseRow*>& rows, bool showBand, double cell) {
    auto* chart = new QPolarChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    const QFont labels = PictureFont(std::clamp(cell * 0.026, 9.0, 16.0));
    if (showBand) {
        chart->setTitle(QString::fromStdString(band));
        chart->setTitleFont(PictureFont(std::clamp(cell * 0.04, 11.0, 22.0), true));
    }
    int largest = 0;
    for (const RoseRow* row : rows)
        if (row->from) largest = std::max(largest, row->spots);

    auto* angular = new QValueAxis;
    angular->setRange(0, 360);
    angular->setTickCount(13);  // every 30 degrees
    angular->setLabelFormat(QStringLiteral("%d"));
    angular->setLabelsFont(labels);
    angular->setGridLineColor(QColor(190, 190, 190));
    chart->addAxis(angular, QPolarChart::PolarOrientationAngular);

    auto* radial = new QValueAxis;
    const SpotAxis spotAxis = NiceSpotAxis(largest);
    radial->setRange(0, spotAxis.top);
    radial->setTickCount(spotAxis.ticks);
    radial->setLabelFormat(QStringLiteral("%d"));
    radial->setLabelsFont(labels);
    radial->setLabelsColor(QColor(60, 60, 60));
    radial->setGridLineColor(QColor(190, 190, 190));
    chart->addAxis(radial, QPolarChart::PolarOrientationRadial);

    return {chart, &rows, spotAxis.top};
}

}  // namespace

QSize RosePictureSize(const std::vector<RoseRow>& rows, int size) {
    const int bands = std::max<int>(1, static_cast<int>(RowsByBand(rows).size()));
    if (bands == 1) return {size, size};
    const int columns = std::min(bands, kMaxRosesPerRow);
    const int lines = (bands + columns - 1) / columns;
    const int cell = size * 3 / 5;
    const int frame = size / 5;  // title and legend
    return {std::max(size, columns * cell), lines * cell + frame};
}

void DrawRose(QPainter& painter, const QRectF& area, const std::vector<RoseRow>& rows, int sectorDegrees,
              const PictureCaption& caption) {
    EnsureGuiApplication();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const PictureFrame frame = LayOutFrame(area);
    DrawTitle(painter, frame.title, QStringLiteral("Bearing rose (%1° sectors)").arg(sectorDegrees), caption);

    const auto bands = RowsByBand(rows);
    const int count = std::max<int>(1, static_cast<int>(bands.size()));
    const int columns = std::min(count, kMaxRosesPerRow);
    const int lines = (count + columns - 1) / columns;
    const double cellWidth = frame.drawing.width() / columns;
    const double cellHeight = frame.drawing.height() / lines;
    const double cell = std::min(cellWidth, cellHeight);

    QGraphicsScene scene;
    std::vector<BandRose> roses;
    int index = 0;
    for (const auto& [band, bandRows] : bands) {
        roses.push_back(BandChart(band, bandRows, bands.size() > 1, cell));
        QPolarChart* chart = roses.back().chart;
        scene.addItem(chart);
        const QRectF cellRect(frame.drawing.left() + (index % columns) * cellWidth,
                              frame.drawing.top() + (index / columns) * cellHeight, cellWidth, cellHeight);
        chart->setGeometry(QRectF(cellRect.center().x() - cell / 2, cellRect.center().y() - cell / 2, cell, cell));
        ++index;
    }
    if (bands.empty()) {
        painter.setFont(PictureFont(cell * 0.05));
        painter.drawText(frame.drawing, Qt::AlignCenter, QStringLiteral("No spot has a bearing"));
    }
    scene.setSceneRect(area);
    // The charts lay out their series on posted events.
    QCoreApplication::processEvents();
    scene.render(&painter, area, area);
    for (const BandRose& rose : roses)
        DrawBars(painter, rose.chart->plotArea().translated(rose.chart->pos()), *rose.rows, rose.top);
    DrawSnrLegend(painter, frame.legend, QStringLiteral("median SNR (dB)"));
    painter.setPen(QColor(60, 60, 60));
    painter.setFont(PictureFont(frame.note.height() * 0.32));
    painter.drawText(frame.note, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("bar length: spots"));
    painter.restore();
}

}  // namespace tarvonel
