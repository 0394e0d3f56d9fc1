#include "hours_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>

#include "common/app_error.h"
#include "common/defaults.h"
#include "drawing/gui_application.h"
#include "drawing/picture_frame.h"
#include "drawing/picture_text.h"
#include "drawing/span_title.h"

namespace tarvonel {

namespace {

constexpr int kHours = 24;
constexpr int kHourTick = 3;
// The narrowest cell of an hour, in pixels, that still shows as a cell.
constexpr double kNarrowestHour = 3;
const QColor kEmpty(0xc8, 0xc8, 0xc8);

// viridis at 0, 0.25, 0.5, 0.75, 1 (van der Walt and Smith, matplotlib): readable
// in grey and by most colour-blind eyes.
constexpr std::array<QRgb, 5> kHeatStops = {0xff440154, 0xff3b528b, 0xff21918c, 0xff5ec962, 0xfffde725};

QColor ScaleColour(double t) {
    const double at = std::clamp(t, 0.0, 1.0) * (kHeatStops.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(at), kHeatStops.size() - 2);
    const double f = at - static_cast<double>(i);
    auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a * (1 - f) + b * f)); };
    return QColor(mix(qRed(kHeatStops[i]), qRed(kHeatStops[i + 1])), mix(qGreen(kHeatStops[i]), qGreen(kHeatStops[i + 1])),
                  mix(qBlue(kHeatStops[i]), qBlue(kHeatStops[i + 1])));
}

// The legend's texts, and whether its label needs a line above the bar: the bar is
// to be at least as wide as five of its tick labels.
QString LegendLabel(bool coverage) { return coverage ? QStringLiteral("heard share") : QStringLiteral("spots (log)"); }
// With coverage a grey cell is no listener while the call was on the air: no data, not a share of 0.
QString LegendGrey(bool coverage) { return coverage ? QStringLiteral("no data") : QStringLiteral("no spot"); }
double LegendLabelWidth(bool coverage, const QFontMetricsF& m) {
    return std::max(m.horizontalAdvance(LegendLabel(coverage)), m.horizontalAdvance(LegendLabel(!coverage))) +
           m.height();
}
double LegendGreyWidth(bool coverage, const QFontMetricsF& m) {
    return std::max(m.horizontalAdvance(LegendGrey(coverage)), m.horizontalAdvance(LegendGrey(!coverage))) +
           m.height() * 2.5;
}
double LeastBar(const QFontMetricsF& m) { return m.horizontalAdvance(QStringLiteral("0.00")) * 7; }
bool LegendOnTwoLines(double width, const QFontMetricsF& m) {
    return LegendLabelWidth(false, m) + LeastBar(m) + LegendGreyWidth(false, m) + m.height() > width;
}

// Where everything goes, for a picture `width` pixels wide.
struct Layout {
    int columns = 1;
    int lines = 1;
    double margin = 0;
    double gap = 0;         // between the title, the panels and the legend
    double title = 0;
    double legend = 0;
    double panelWidth = 0;
    double panelHeight = 0;
    double bandLabel = 0;   // above each plot, when there are several bands
    double axisLeft = 0;    // sector labels
    double axisBottom = 0;  // hour labels
    double plotHeight = 0;
    double leastPlot = 0;   // the lowest plot that still shows its rows and labels
    QFont labels, bandFont, legendFont;

    double Height() const { return margin * 2 + title + gap * 2 + legend + lines * panelHeight; }
};

// The panels' columns: many bands take more, so that the lines of panels grow no
// taller than the picture is wide.
int Columns(int panels) {
    return panels <= 1 ? 1 : panels <= 4 ? 2 : std::max(3, static_cast<int>(std::ceil(std::sqrt(panels))));
}

// The smallest text: the window's font, or what a file of one panel's size has.
double LeastText(double panelWidth, const PictureStyle& style) {
    if (style.minFontPixels > 0) return style.minFontPixels;
    const int side = static_cast<int>(panelWidth);
    return FileMinFontPixels(side, side);
}

// The layout across `width`; the plots as high as `height` leaves them (none: as a
// file has them, a little over half as high as wide), but never lower than their least.
Layout LayOut(double width, std::optional<double> height, int panels, int rows, double title,
              const PictureStyle& style) {
    Layout l;
    l.title = title;
    l.columns = Columns(panels);
    l.lines = (std::max(panels, 1) + l.columns - 1) / l.columns;
    l.margin = std::max(4.0, width * 0.012);
    l.gap = l.margin;
    l.panelWidth = (width - 2 * l.margin) / l.columns;
    const double least = LeastText(l.panelWidth, style);
    l.labels = PictureFont(std::max(least, std::clamp(l.panelWidth * 0.019, 9.0, 22.0)));
    l.bandFont = PictureFont(std::max(least, std::clamp(l.panelWidth * 0.039, 9.0, 28.0)), true);
    l.legendFont = PictureFont(std::max(LeastText(width, style), std::clamp(width * 0.017, 10.0, 22.0)));
    const QFontMetricsF metrics(l.labels);
    const double line = metrics.height();
    l.bandLabel = panels > 1 ? QFontMetricsF(l.bandFont).height() * 1.2 : line * 0.4;
    l.axisLeft = metrics.horizontalAdvance(QStringLiteral("330°")) + line * 0.6;
    l.axisBottom = line * 1.45;
    // The legend: its bar and tick labels, and its label on a line of its own where one line cannot hold both.
    const QFontMetricsF legend(l.legendFont);
    l.legend = legend.height() * 2.2 + (LegendOnTwoLines(width - 2 * l.margin, legend) ? legend.height() * 1.2 : 0.0);
    // Every row at least 3 pixels, and room for three sector labels.
    l.leastPlot = std::max(3.0 * rows, line * 3.3);
    const double natural = std::max(l.leastPlot, (l.panelWidth - l.axisLeft * 1.3) * 0.65);
    l.plotHeight = natural;
    if (height) {
        const double each = (*height - 2 * l.margin - 2 * l.gap - l.title - l.legend) / l.lines;
        l.plotHeight = std::max(l.leastPlot, each - l.bandLabel - l.axisBottom);
    }
    l.panelHeight = l.bandLabel + l.plotHeight + l.axisBottom;
    return l;
}

int Panels(const HoursTable& table) { return std::max<int>(1, static_cast<int>(table.bands.size())); }

// The rows of every panel: each sector from north, and the partners without bearing
// when any row has them.
std::vector<std::optional<int>> SectorRows(const HoursTable& table) {
    std::vector<std::optional<int>> rows;
    for (int from = 0; from < 360; from += table.choice.sectorDegrees) rows.push_back(from);
    const bool none = std::any_of(table.rows.begin(), table.rows.end(), [](const HoursRow& r) { return !r.from; });
    if (none) rows.push_back(std::nullopt);
    return rows;
}

// A cell's place on the shared scale, 0 to 1, or nothing for a grey cell.
class CellScale {
public:
    explicit CellScale(const HoursTable& table) : coverage_(table.choice.coverage) {
        for (const HoursRow& row : table.rows) most_ = std::max(most_, row.spots);
    }
    std::optional<double> Of(const HoursRow& row) const {
        if (coverage_) return HeardShare(row);
        if (row.spots == 0) return std::nullopt;
        return most_ <= 1 ? 1.0 : std::log(static_cast<double>(row.spots)) / std::log(static_cast<double>(most_));
    }
    bool Coverage() const { return coverage_; }
    std::uint64_t Most() const { return most_; }

private:
    bool coverage_;
    std::uint64_t most_ = 0;
};

void DrawPanel(QPainter& painter, const QRectF& panel, const Layout& l, const std::string& band, bool showBand,
               const std::vector<const HoursRow*>& rows, const std::vector<std::optional<int>>& sectors,
               const CellScale& scale) {
    const QRectF plot(panel.left() + l.axisLeft, panel.top() + l.bandLabel,
                      panel.width() - l.axisLeft * 1.3, l.plotHeight);
    const double cellWidth = plot.width() / kHours;
    const double cellHeight = plot.height() / static_cast<double>(sectors.size());
    const QFont& labels = l.labels;
    if (showBand) {
        painter.setFont(l.bandFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left(), panel.top(), plot.width(), l.bandLabel), Qt::AlignCenter,
                         QString::fromStdString(band));
    }
    std::map<std::pair<int, int>, const HoursRow*> cells;  // (hour, sector row)
    for (const HoursRow* row : rows) {
        const auto at = std::find(sectors.begin(), sectors.end(), row->from);
        cells[{row->hour, static_cast<int>(at - sectors.begin())}] = row;
    }
    // Cells touch (no antialiased seams); the grid is drawn over them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(plot, kEmpty);
    for (const auto& [where, row] : cells) {
        const std::optional<double> t = scale.Of(*row);
        if (!t) continue;
        const QRectF cell(plot.left() + where.first * cellWidth, plot.top() + where.second * cellHeight, cellWidth,
                          cellHeight);
        painter.fillRect(cell.adjusted(0, 0, 0.5, 0.5), ScaleColour(*t));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 0.6));
    for (int hour = kHourTick; hour < kHours; hour += kHourTick) {
        const double x = plot.left() + hour * cellWidth;
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter.setPen(QPen(QColor(60, 60, 60), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    painter.setFont(labels);
    const QFontMetricsF metrics(labels);
    // Hour labels every 3 hours, or every 6 or 12 where the panel is too narrow for them.
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00")) * 1.8;
    int labelEvery = kHourTick;
    while (labelEvery < 12 && labelEvery * cellWidth < labelWidth) labelEvery *= 2;
    int lastLabel = 0;
    for (int hour = 0; hour <= kHours; hour += kHourTick) {
        const double x = plot.left() + hour * cellWidth;
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + metrics.height() * 0.25));
        if (hour == kHours || hour % labelEvery != 0) continue;
        painter.drawText(QRectF(x - 40, plot.bottom() + metrics.height() * 0.25, 80, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(hour));
        lastLabel = hour;
    }
    // "UTC" at the right end, where the last hour's label leaves room for it.
    const double utcWidth = metrics.horizontalAdvance(QStringLiteral("UTC"));
    if ((kHours - lastLabel) * cellWidth >= utcWidth + labelWidth / 2) {
        painter.drawText(QRectF(plot.right() - 120, plot.bottom() + metrics.height() * 0.25, 120, metrics.height()),
                         Qt::AlignRight | Qt::AlignTop, QStringLiteral("UTC"));
    }
    // Sector labels no closer than a line of text.
    const int every = std::max(1, static_cast<int>(std::ceil(metrics.height() * 1.1 / cellHeight)));
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const bool none = !sectors[i];
        if (!none && static_cast<int>(i) % every != 0) continue;
        // "none", always shown, keeps the labels above it at their distance.
        if (!none && !sectors.back() && sectors.size() - 1 - i < static_cast<std::size_t>(every)) continue;
        const double y = plot.top() + (static_cast<double>(i) + 0.5) * cellHeight;
        const QString text = none ? QStringLiteral("none") : QStringLiteral("%1°").arg(*sectors[i]);
        painter.drawText(QRectF(panel.left(), y - metrics.height() / 2, l.axisLeft - metrics.height() * 0.5,
                                metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

void DrawLegend(QPainter& painter, const QRectF& area, const QFont& font, const CellScale& scale) {
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QString label = LegendLabel(scale.Coverage());
    const QString greyText = LegendGrey(scale.Coverage());
    const double greyWidth = LegendGreyWidth(scale.Coverage(), metrics);
    // The label before the bar, or above it where one line cannot hold both.
    const bool twoLines = LegendOnTwoLines(area.width(), metrics);
    const double labelWidth = twoLines ? 0.0 : LegendLabelWidth(scale.Coverage(), metrics);
    const double barTop = area.top() + (twoLines ? metrics.height() * 1.2 : metrics.height() * 0.25);
    const QRectF bar(area.left() + labelWidth + metrics.height() * 0.2, barTop,
                     area.width() - labelWidth - greyWidth - metrics.height(), metrics.height() * 0.8);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    for (std::size_t i = 0; i < kHeatStops.size(); ++i)
        gradient.setColorAt(static_cast<double>(i) / (kHeatStops.size() - 1), QColor(kHeatStops[i]));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(gradient);
    painter.drawRect(bar);
    if (twoLines) {
        painter.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                         label);
    } else {
        painter.drawText(QRectF(area.left(), bar.center().y() - metrics.height() / 2, labelWidth, metrics.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, label);
    }
    // The ticks, left to right; the last always shows, and a label too near the one
    // before, or the last, is left out.
    std::vector<std::pair<double, QString>> ticks;
    const QLocale english(QLocale::English);
    if (scale.Coverage()) {
        for (int i = 0; i <= 4; ++i) ticks.emplace_back(i / 4.0, QString::number(i / 4.0, 'f', 2));
    } else if (scale.Most() <= 1) {
        ticks.emplace_back(1.0, QStringLiteral("1"));
    } else {
        const double top = std::log(static_cast<double>(scale.Most()));
        for (double spots = 1; spots < static_cast<double>(scale.Most()); spots *= 10)
            ticks.emplace_back(std::log(spots) / top, english.toString(static_cast<qlonglong>(spots)));
        ticks.emplace_back(1.0, english.toString(static_cast<qulonglong>(scale.Most())));
    }
    auto span = [&](const std::pair<double, QString>& tick) {
        const double x = bar.left() + bar.width() * tick.first;
        const double half = metrics.horizontalAdvance(tick.second) / 2 + metrics.height() * 0.3;
        return std::make_pair(x - half, x + half);
    };
    double lastEnd = -1e9;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const auto [left, right] = span(ticks[i]);
        const bool last = i + 1 == ticks.size();
        if (!last && (left < lastEnd || right > span(ticks.back()).first)) continue;
        lastEnd = right;
        const double x = bar.left() + bar.width() * ticks[i].first;
        painter.drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + metrics.height() * 0.3));
        const double half = metrics.horizontalAdvance(ticks[i].second) / 2 + 1;
        painter.drawText(QRectF(x - half, bar.bottom() + metrics.height() * 0.3, 2 * half, metrics.height()),
                         Qt::AlignHCenter, ticks[i].second);
    }
    const QRectF grey(bar.right() + metrics.height(), bar.top(), metrics.height() * 1.2, bar.height());
    painter.setBrush(kEmpty);
    painter.drawRect(grey);
    painter.drawText(QRectF(grey.right() + metrics.height() * 0.3, bar.center().y() - metrics.height() / 2,
                            metrics.horizontalAdvance(greyText) + 2, metrics.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, greyText);
}

QString HoursWhat(const HoursTable& table, const SpanCaption& caption) {
    const QString call = QString::fromStdString(caption.call);
    QString what;
    if (table.choice.coverage)
        what = QStringLiteral("Share of the listening skimmers that heard %1").arg(call);
    else if (caption.side == "heard")
        what = QStringLiteral("Spots of %1 by the skimmers that heard it").arg(call);
    else
        what = QStringLiteral("Spots of skimmer %1").arg(call);
    return what + QStringLiteral(", by UTC hour and bearing from %1").arg(QString::fromStdString(caption.grid));
}

// After the span: the call's hours on the air (its days stand in the span), which
// are the only hours coverage counts, and the sector size.
QString HoursMore(const HoursTable& table) {
    const QString hours = table.hoursOnAir == 1 ? QStringLiteral("1 hour on the air")
                                                : QStringLiteral("%1 hours on the air")
                                                      .arg(QLocale(QLocale::English)
                                                               .toString(static_cast<qulonglong>(table.hoursOnAir)));
    return hours + QStringLiteral(" · %1° sectors").arg(table.choice.sectorDegrees);
}

// True when the panels' cells of an hour are wide enough to show.
bool HoursShow(const Layout& l) { return (l.panelWidth - l.axisLeft * 1.3) / kHours >= kNarrowestHour; }

int RowCount(const HoursTable& table) { return static_cast<int>(SectorRows(table).size()); }

SpanTitle TitleOf(const HoursTable& table, const SpanCaption& caption, double width, const PictureStyle& style) {
    const double margin = std::max(4.0, width * 0.012);
    const TextScale scale{width, LeastText(width, style)};
    return SpanTitle(HoursWhat(table, caption), caption, HoursMore(table),
                     width - 2 * margin, scale, std::max(15.0, width * 0.022));
}

Layout LayOutHours(const HoursTable& table, const SpanCaption& caption, double width, std::optional<double> height,
                   const PictureStyle& style) {
    return LayOut(width, height, Panels(table), RowCount(table), TitleOf(table, caption, width, style).Height(), style);
}

}  // namespace

QSize HoursPictureSize(const HoursTable& table, int size) {
    EnsureGuiApplication();  // the fonts are measured
    const int panels = Panels(table);
    auto layOut = [&](double width) { return LayOutHours(table, SpanCaption{}, width, std::nullopt, PictureStyle{}); };
    const Layout l = layOut(size);
    if (!HoursShow(l)) {
        // The fonts' floors keep the panels from growing in step with the picture:
        // the width that does is found by trying.
        int needed = size;
        while (needed < defaults::kLargestPicture && !HoursShow(layOut(needed))) {
            needed = std::min(defaults::kLargestPicture, needed + 100);
        }
        throw AppError("The hours of " + std::to_string(panels) + " bands do not fit a picture " +
                       std::to_string(size) + " pixels wide: " +
                       (HoursShow(layOut(needed)) ? "give --size " + std::to_string(needed) + " or more"
                                                  : std::string("draw them without --by-band")));
    }
    return {size, static_cast<int>(std::ceil(l.Height()))};
}

QSize HoursFitSize(const HoursTable& table, const SpanCaption& caption, QSize given, const PictureStyle& style) {
    EnsureGuiApplication();  // the fonts are measured
    const Layout l = LayOutHours(table, caption, given.width(), given.height(), style);
    return {given.width(), std::max(given.height(), static_cast<int>(std::ceil(l.Height() - 0.01)))};
}

void DrawHours(QPainter& painter, const QRectF& area, const HoursTable& table, const SpanCaption& caption,
               const PictureStyle& style) {
    EnsureGuiApplication();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const Layout l = LayOutHours(table, caption, area.width(), area.height(), style);
    TitleOf(table, caption, area.width(), style).Draw(painter, area.topLeft() + QPointF(l.margin, l.margin));
    const CellScale scale(table);
    const std::vector<std::optional<int>> sectors = SectorRows(table);
    const double top = area.top() + l.margin + l.title + l.gap;
    std::vector<std::string> bands = table.bands;
    if (bands.empty()) bands.push_back(table.choice.byBand ? std::string() : std::string("all"));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        std::vector<const HoursRow*> rows;
        for (const HoursRow& row : table.rows)
            if (row.band == bands[i]) rows.push_back(&row);
        const QRectF panel(area.left() + l.margin + static_cast<double>(i % l.columns) * l.panelWidth,
                           top + static_cast<double>(i / l.columns) * l.panelHeight, l.panelWidth, l.panelHeight);
        DrawPanel(painter, panel, l, bands[i], bands.size() > 1, rows, sectors, scale);
    }
    const double width = area.width() - 2 * l.margin;
    DrawLegend(painter,
               QRectF(area.left() + l.margin, top + l.lines * l.panelHeight + l.gap,
                      width, l.legend),
               l.legendFont, scale);
    painter.restore();
}

}  // namespace tarvonel
