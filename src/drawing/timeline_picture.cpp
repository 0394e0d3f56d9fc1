#include "timeline_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <QLocale>
#include <QPainterPath>

#include "common/utc_time.h"
#include "drawing/gui_application.h"
#include "drawing/picture_frame.h"
#include "drawing/picture_text.h"
#include "drawing/span_title.h"

namespace tarvonel {

namespace {

// Okabe and Ito's colours for colour-blind readers ("Color Universal Design",
// 2008), darkest first; the yellow is left out, too faint on white.
constexpr std::array<QRgb, 7> kBandColours = {0xff0072b2, 0xffd55e00, 0xff009e73, 0xffcc79a7,
                                              0xffe69f00, 0xff56b4e9, 0xff000000};
constexpr int kBarAlpha = 60;

QColor BandColour(std::size_t index) { return QColor(kBandColours[index % kBandColours.size()]); }

// A band's line: its colour, dashed from the eighth band on, when the colours repeat.
QPen BandPen(std::size_t index, double width) {
    QPen pen(BandColour(index), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (index >= kBandColours.size()) pen.setStyle(Qt::DashLine);
    return pen;
}

// The legend's entries, one per band, in rows no wider than `width`; their left
// ends, and the rows needed.
struct LegendPlaces {
    std::vector<QPointF> at;  // (x from the left, row)
    int rows = 1;
};

LegendPlaces PlaceLegend(const TimelineTable& table, const QFontMetricsF& metrics, double width) {
    LegendPlaces places;
    double x = 0;
    for (const TimelineBand& band : table.bands) {
        const double entry = metrics.height() * 1.9 + metrics.horizontalAdvance(QString::fromStdString(band.band)) +
                             metrics.height() * 1.2;
        if (x > 0 && x + entry > width) {
            x = 0;
            ++places.rows;
        }
        places.at.emplace_back(x, places.rows - 1);
        x += entry;
    }
    return places;
}

// A round step (1, 2 or 5 times a power of ten) giving about `ticks` steps up to `span`.
double NiceStep(double span, int ticks) {
    const double wanted = std::max(span / ticks, 1e-9);
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= wanted) return m * power;
    return 10 * power;
}

struct Axis {
    double low = 0;
    double high = 1;
    double step = 1;

    double Fraction(double value) const { return (value - low) / (high - low); }
};

Axis NiceAxis(double low, double high, int ticks) {
    if (high <= low) {
        low -= 1;
        high += 1;
    }
    Axis axis;
    axis.step = NiceStep(high - low, ticks);
    axis.low = std::floor(low / axis.step) * axis.step;
    axis.high = std::ceil(high / axis.step) * axis.step;
    return axis;
}

// Over a few days, a short tick at every full hour on the time axis, so that an
// hour can be read off between the labels.
constexpr std::int64_t kHourTickDays = 3;
void DrawHourTicks(QPainter& painter, const QRectF& plot, std::int64_t from, std::int64_t to,
                   const QFontMetricsF& metrics) {
    if (to <= from || to - from > kHourTickDays * kSecondsPerDay) return;
    painter.setPen(QPen(QColor(40, 40, 40), 0.8));
    const double length = metrics.height() * 0.25;
    for (std::int64_t t = (from + 3599) / 3600 * 3600; t <= to; t += 3600) {
        const double x = plot.left() + plot.width() * static_cast<double>(t - from) / static_cast<double>(to - from);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + length));
    }
}

// Labels under the time axis: each midnight ("07-17", or "2017-07-17" when the span
// crosses a year), or, within one day, every three hours; no closer than their own width.
void DrawTimeAxis(QPainter& painter, const QRectF& plot, std::int64_t from, std::int64_t to,
                  const QFontMetricsF& metrics) {
    auto xOf = [&](std::int64_t t) { return plot.left() + plot.width() * static_cast<double>(t - from) / (to - from); };
    const std::int64_t days = (to - from) / kSecondsPerDay;
    const std::int64_t tick = days <= 1 ? 3 * 3600 : kSecondsPerDay;
    const bool years = DayText(DayOf(from)).substr(0, 4) != DayText(DayOf(to - 1)).substr(0, 4);
    const double labelWidth = metrics.horizontalAdvance(days <= 1 ? QStringLiteral("00:00")
                                                        : years   ? QStringLiteral("0000-00-00")
                                                                  : QStringLiteral("00-00"));
    const std::int64_t ticks = (to - from) / tick;
    const std::int64_t every =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(labelWidth * 1.6 * ticks / plot.width())));
    for (std::int64_t n = 0; n <= ticks; ++n) {
        const std::int64_t t = from + n * tick;
        const double x = xOf(t);
        painter.setPen(QPen(QColor(215, 215, 215), 0.8));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (n % every != 0 || (n == ticks && days > 1)) continue;
        const std::string text = MinuteText(t);  // "YYYY-MM-DD HH:MM"
        const QString label =
            QString::fromStdString(days <= 1 ? text.substr(11, 5) : years ? text.substr(0, 10) : text.substr(5, 5));
        painter.setPen(QColor(40, 40, 40));
        // Below the half line by which the value axes' lowest labels reach under the plot.
        painter.drawText(QRectF(x - labelWidth, plot.bottom() + metrics.height() * 0.55, labelWidth * 2, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
    DrawHourTicks(painter, plot, from, to, metrics);
}

void DrawValueAxis(QPainter& painter, const QRectF& plot, const Axis& axis, bool right, const QString& title,
                   const QFontMetricsF& metrics) {
    painter.setPen(QColor(40, 40, 40));
    const double x = right ? plot.right() : plot.left();
    const double width = metrics.horizontalAdvance(QStringLiteral("-00000")) + metrics.height() * 0.3;
    for (double v = axis.low; v <= axis.high + axis.step * 0.01; v += axis.step) {
        const double y = plot.bottom() - plot.height() * axis.Fraction(v);
        painter.drawLine(QPointF(x, y), QPointF(x + (right ? 4 : -4), y));
        const QRectF box = right ? QRectF(x + metrics.height() * 0.4, y - metrics.height() / 2, width, metrics.height())
                                 : QRectF(x - width - metrics.height() * 0.4, y - metrics.height() / 2, width,
                                          metrics.height());
        painter.drawText(box, (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         QLocale(QLocale::English).toString(v, 'g', 6));
    }
    painter.save();
    const double titleX = right ? plot.right() + width + metrics.height() * 1.2 : plot.left() - width - metrics.height() * 1.2;
    painter.translate(titleX, plot.center().y());
    painter.rotate(right ? 90 : -90);
    painter.drawText(QRectF(-plot.height() / 2, -metrics.height() / 2, plot.height(), metrics.height()), Qt::AlignCenter,
                     title);
    painter.restore();
}

}  // namespace

QSize TimelinePictureSize(int size) { return {size, size * 3 / 5}; }

namespace {

// Where the parts of a timeline go in `area`; the plot never lower than its least.
struct TimelineLayout {
    double margin = 0, line = 0, axisWidth = 0, legendHeight = 0, leastPlot = 0, unit = 0;
    QFont labels;
    LegendPlaces legend;
    QRectF plot;
    double bottom = 0;  // of the whole
};

SpanTitle TimelineTitle(const TimelineTable& table, const SpanCaption& caption, const QRectF& area,
                        const PictureStyle& style) {
    const double margin = std::max(10.0, area.width() * 0.016) * 0.6;
    const QString call = QString::fromStdString(caption.call);
    const QString what = caption.side == "heard" ? QStringLiteral("%1 as heard by the skimmers, from %2")
                                                 : QStringLiteral("Skimmer %1 and the stations it heard, from %2");
    const TextScale scale = TextScaleOf(area, style);
    return SpanTitle(what.arg(call, QString::fromStdString(caption.grid)), caption,
                     QStringLiteral("steps of %1 min").arg(table.stepMinutes), area.width() - 2 * margin,
                     {area.width(), scale.minPixels}, std::max(13.0, area.width() * 0.019));
}

TimelineLayout LayOutTimeline(const TimelineTable& table, const QRectF& area, double titleHeight,
                              const PictureStyle& style) {
    TimelineLayout l;
    // Sizes go with the width of a picture no wider than a file's proportions: a wide,
    // low area takes the text of its height.
    l.unit = std::max(10.0, std::min(area.width(), area.height() / 0.6) * 0.016);
    l.margin = l.unit * 0.6;
    l.labels = PictureFont(std::max(TextScaleOf(area, style).minPixels, l.unit * 0.95));
    const QFontMetricsF metrics(l.labels);
    l.line = metrics.height();
    l.axisWidth = metrics.horizontalAdvance(QStringLiteral("-00000")) + l.line * 2.2;
    const double plotWidth = area.width() - 2 * l.margin - 2 * l.axisWidth;
    l.legend = PlaceLegend(table, metrics, plotWidth);
    l.legendHeight = l.line * (0.3 + 1.5 * l.legend.rows);
    // Room for three value labels, and for the longer axis title along the plot's side.
    l.leastPlot = std::max(l.line * 4.5, metrics.horizontalAdvance(QStringLiteral("spots per step (bars)")) + l.line);
    const double top = area.top() + l.margin + titleHeight + l.margin;
    const double below = l.line * 1.95 + l.legendHeight + l.margin;
    const double height = std::max(l.leastPlot, area.bottom() - top - below);
    l.plot = QRectF(area.left() + l.margin + l.axisWidth, top, plotWidth, height);
    l.bottom = l.plot.bottom() + below;
    return l;
}

}  // namespace

QSize TimelineFitSize(const TimelineTable& table, const SpanCaption& caption, QSize given, const PictureStyle& style) {
    EnsureGuiApplication();  // the fonts are measured
    const QRectF area(QPointF(0, 0), QSizeF(given));
    const TimelineLayout l = LayOutTimeline(table, area, TimelineTitle(table, caption, area, style).Height(), style);
    return {given.width(), std::max(given.height(), static_cast<int>(std::ceil(l.bottom - 0.01)))};
}

void DrawTimeline(QPainter& painter, const QRectF& area, const TimelineTable& table, const SpanCaption& caption,
                  const PictureStyle& style) {
    EnsureGuiApplication();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const SpanTitle title = TimelineTitle(table, caption, area, style);
    const TimelineLayout l = LayOutTimeline(table, area, title.Height(), style);
    const double unit = l.unit;
    const double margin = l.margin;
    title.Draw(painter, area.topLeft() + QPointF(margin, margin));
    const QFont& labels = l.labels;
    painter.setFont(labels);
    const QFontMetricsF metrics(labels);
    const LegendPlaces& legend = l.legend;
    const double legendHeight = l.legendHeight;
    const QRectF plot = l.plot;
    if (!table.firstDay || !table.lastDay) {
        painter.setPen(Qt::black);
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("No spot with a valid time"));
        painter.restore();
        return;
    }
    const std::int64_t from = *table.firstDay * kSecondsPerDay;
    const std::int64_t to = (*table.lastDay + 1) * kSecondsPerDay;
    const std::int64_t stepSeconds = std::int64_t{table.stepMinutes} * 60;
    auto xOf = [&](std::int64_t t) { return plot.left() + plot.width() * static_cast<double>(t - from) / (to - from); };

    // The spots of each step, stacked by band, and the range of the medians.
    std::map<std::int64_t, std::uint64_t> stacked;
    double lowDb = 0, highDb = 0;
    bool anyDb = false;
    for (const TimelineBand& band : table.bands) {
        for (const TimelineStep& step : band.steps) {
            stacked[step.start] += step.spots;
            if (!step.medianDb) continue;
            lowDb = anyDb ? std::min(lowDb, *step.medianDb) : *step.medianDb;
            highDb = anyDb ? std::max(highDb, *step.medianDb) : *step.medianDb;
            anyDb = true;
        }
    }
    std::uint64_t mostSpots = 1;
    for (const auto& [start, spots] : stacked) mostSpots = std::max(mostSpots, spots);
    // As many value ticks as the plot's height holds apart.
    const int ticks = std::clamp(static_cast<int>(plot.height() / (metrics.height() * 2.2)), 2, 5);
    const Axis dbAxis = NiceAxis(anyDb ? lowDb : 0, anyDb ? highDb : 40, ticks);
    const Axis spotAxis = NiceAxis(0, static_cast<double>(mostSpots), ticks);

    DrawTimeAxis(painter, plot, from, to, metrics);
    // Bars first, under the lines; each band's part of a step's bar sits on the
    // parts of the bands before it.
    std::map<std::int64_t, std::uint64_t> below;
    for (std::size_t b = 0; b < table.bands.size(); ++b) {
        QColor colour = BandColour(b);
        colour.setAlpha(kBarAlpha);
        for (const TimelineStep& step : table.bands[b].steps) {
            const std::int64_t end = std::min(step.start + stepSeconds, (DayOf(step.start) + 1) * kSecondsPerDay);
            std::uint64_t& base = below[step.start];
            const double y0 = plot.bottom() - plot.height() * spotAxis.Fraction(static_cast<double>(base));
            const double y1 = plot.bottom() - plot.height() * spotAxis.Fraction(static_cast<double>(base + step.spots));
            painter.fillRect(QRectF(QPointF(xOf(step.start), y1), QPointF(xOf(end), y0)), colour);
            base += step.spots;
        }
    }
    // A line joins the medians of neighbouring steps only: a step without a spot
    // leaves a gap.
    for (std::size_t b = 0; b < table.bands.size(); ++b) {
        QPainterPath line;
        std::optional<std::int64_t> last;
        for (const TimelineStep& step : table.bands[b].steps) {
            if (!step.medianDb) {
                last.reset();
                continue;
            }
            const std::int64_t end = std::min(step.start + stepSeconds, (DayOf(step.start) + 1) * kSecondsPerDay);
            const QPointF point(xOf((step.start + end) / 2),
                                plot.bottom() - plot.height() * dbAxis.Fraction(*step.medianDb));
            const bool joined = last && (step.start - *last <= stepSeconds);
            if (joined) {
                line.lineTo(point);
            } else {
                line.moveTo(point);
                line.addEllipse(point, 1.2, 1.2);  // a lone step still shows
                line.moveTo(point);
            }
            last = step.start;
        }
        painter.setPen(BandPen(b, std::max(1.2, unit * 0.14)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(line);
    }
    painter.setPen(QPen(QColor(60, 60, 60), 1.0));
    painter.drawRect(plot);
    DrawValueAxis(painter, plot, dbAxis, false, QStringLiteral("median SNR (dB)"), metrics);
    DrawValueAxis(painter, plot, spotAxis, true, QStringLiteral("spots per step (bars)"), metrics);

    // The legend: one swatch per band.
    const double top = l.bottom - margin - legendHeight + metrics.height() * 0.3;
    for (std::size_t b = 0; b < table.bands.size(); ++b) {
        const double x = plot.left() + legend.at[b].x();
        const double y = top + metrics.height() * (1.5 * legend.at[b].y() + 0.75);
        painter.setPen(BandPen(b, std::max(2.0, unit * 0.25)));
        painter.drawLine(QPointF(x, y), QPointF(x + metrics.height() * 1.5, y));
        const QString name = QString::fromStdString(table.bands[b].band);
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(QRectF(x + metrics.height() * 1.9, y - metrics.height() / 2,
                                metrics.horizontalAdvance(name) + 4, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    painter.restore();
}

}  // namespace tarvonel
