#include "compare_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <QLinearGradient>
#include <QLocale>
#include <QPainterPath>

#include "analysis/compare_table.h"
#include "common/number_text.h"
#include "common/utc_time.h"
#include "drawing/gui_application.h"
#include "drawing/picture_frame.h"
#include "drawing/picture_text.h"

namespace tarvonel {

namespace {

constexpr double kDifferenceFullDb = 10.0;  // the scale's ends, either way
// ColorBrewer's RdBu, 9 classes (C. Brewer, colorbrewer2.org), from B louder to A
// louder: a diverging scale readable by most colour-blind eyes.
constexpr std::array<QRgb, 9> kDifferenceStops = {0xff2166ac, 0xff4393c3, 0xff92c5de, 0xffd1e5f0, 0xfff7f7f7,
                                        0xfffddbc7, 0xfff4a582, 0xffd6604d, 0xffb2182b};
const QColor kCompareInk(40, 40, 40);
const QColor kCompareGrid(200, 200, 200);

QString QText(const std::string& text) { return QString::fromStdString(text); }
QString DbText(double value) { return QText(FormatNumber(value)); }
QString CountText(std::uint64_t value) { return QLocale(QLocale::English).toString(static_cast<qulonglong>(value)); }

// A round step (1, 2 or 5 times a power of ten) that reaches `largest` in at most
// `steps` steps.
double CompareStep(double largest, int steps) {
    const double wanted = std::max(1.0, largest / steps);
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= wanted) return m * power;
    return 10 * power;
}

// The two lines of the title, each in its font: the preferred size, smaller to fit
// its width, and wrapped where even the smallest text does not fit.
struct Heading {
    QString first, second;
    QFont firstFont, secondFont;
    double firstHeight = 0, secondHeight = 0;
};

Heading HeadingOf(const ComparePairs& pairs, double width, const TextScale& scale) {
    Heading h;
    const QString what = pairs.side == Side::Heard ? QStringLiteral("as heard by the same skimmers")
                                                   : QStringLiteral("on the stations both skimmers heard");
    // In turns A and B are the antennas of one station, named after them.
    const QString a = pairs.turnMinutes > 0 ? QStringLiteral("%1's %2").arg(QText(pairs.station), QText(pairs.calls[0]))
                                            : QText(pairs.calls[0]);
    h.first = QStringLiteral("%1 (A) against %2 (B), %3, from %4").arg(a, QText(pairs.calls[1]), what, QText(pairs.grid));
    // The span of the pairs, not of the inputs: two calls may share only a few days of them.
    h.second = pairs.firstPairTime ? QStringLiteral("%1 to %2 · ").arg(QText(MinuteText(*pairs.firstPairTime)),
                                                                      QText(MinuteText(*pairs.lastPairTime)))
                                   : QString();
    h.second += (pairs.turnMinutes > 0 ? QStringLiteral("%1 in %2-minute turns") : QStringLiteral("%1 in %2-minute slots")).arg(pairs.Pairs() == 1 ? QStringLiteral("1 pair")
                                                                               : CountText(pairs.Pairs()) + " pairs",
                                                            QString::number(pairs.slotMinutes));
    if (!pairs.filters.empty()) h.second += QStringLiteral(" · ") + QText(pairs.filters);
    const double line = scale.unit * 0.075 / 2;
    h.firstFont = FittedFont(h.first, width, scale, 0.075 / 2 * 0.58, true);
    h.secondFont = FittedFont(h.second, width, scale, 0.075 / 2 * 0.5, false);
    h.firstHeight = std::max(line, WrappedHeight(h.first, h.firstFont, width));
    h.secondHeight = std::max(line, WrappedHeight(h.second, h.secondFont, width));
    return h;
}

// The two ends of a dB axis, named after the calls, as wide as `half` allows at
// `font`: with "louder", else the calls alone, else nothing (the legend's colours
// still say which way is whose).
std::pair<QString, QString> AxisEnds(const ComparePairs& pairs, const QFont& font, double half) {
    const QFontMetricsF metrics(font);
    const QString b = QText(pairs.calls[1]), a = QText(pairs.calls[0]);
    for (const auto& [left, right] : {std::pair{QStringLiteral("◀ %1 louder").arg(b), QStringLiteral("%1 louder ▶").arg(a)},
                                      std::pair{QStringLiteral("◀ %1").arg(b), QStringLiteral("%1 ▶").arg(a)}}) {
        if (std::max(metrics.horizontalAdvance(left), metrics.horizontalAdvance(right)) <= half) return {left, right};
    }
    return {};
}

QFont LegendFont(const TextScale& scale) { return scale.Font(0.018); }
const QString kLegendCaption = QStringLiteral("colour: median A − B (dB)");
double LegendCaptionWidth(const QFontMetricsF& m) { return m.horizontalAdvance(kLegendCaption) + m.height(); }
double LegendLeastBar(const QFontMetricsF& m) { return m.horizontalAdvance(QStringLiteral("≤-10")) * 6 + m.height(); }

// The least room of the band rows: names, counts and a plot of ten lines' width;
// a head, a foot and each row a line and a third high.
double BandsLeastWidth(const ComparePairs& pairs, const TextScale& scale) {
    const QFontMetricsF metrics(scale.Font(0.017)), bold(scale.Font(0.018, true));
    double names = 0, counts = 0;
    for (const CompareRow& row : BuildCompareRows(pairs)) {
        names = std::max(names, bold.horizontalAdvance(QText(row.band)));
        counts = std::max(counts, metrics.horizontalAdvance(CountText(row.pairs) + " pairs"));
    }
    return (names + counts + 3 * metrics.height() * 0.6) / 0.45 + metrics.height();
}
double BandsLeastHeight(const ComparePairs& pairs, const TextScale& scale) {
    const double line = QFontMetricsF(scale.Font(0.018, true)).height();
    return (1.6 + 2.2) * line + static_cast<double>(BuildCompareRows(pairs).size()) * 1.35 * line;
}

struct CompareLayout {
    QRectF title, rose, bands, legend;
    bool stacked = false;  // the bands below the rose
    bool captionAbove = false;  // the colour bar's caption on a line of its own
    TextScale scale;  // of the picture's width: every size is a share of it
    Heading heading;
};

CompareLayout LayOutCompare(const QRectF& area, const ComparePairs& pairs, const PictureStyle& style) {
    CompareLayout l;
    // Every size a share of the width, of a picture no wider than a file's proportions:
    // a wide, low area takes the text of its height.
    l.scale = {std::min(area.width(), area.height() / 0.62), TextScaleOf(area, style).minPixels};
    const double margin = std::max(4.0, l.scale.unit * 0.015);
    l.heading = HeadingOf(pairs, area.width() - 2 * margin, l.scale);
    l.title = QRectF(area.left() + margin, area.top() + margin, area.width() - 2 * margin,
                     l.heading.firstHeight + l.heading.secondHeight);
    // The colour bar and its three lines of text.
    const QFontMetricsF legend(LegendFont(l.scale));
    double legendHeight = std::max(l.scale.unit * 0.075, legend.height() * 4.2);
    l.legend = QRectF(area.left() + area.width() * 0.12, area.bottom() - margin - legendHeight, area.width() * 0.76,
                      legendHeight);
    // Where the caption leaves the bar too short for its five labels, the caption goes above it.
    if (LegendCaptionWidth(legend) + LegendLeastBar(legend) > l.legend.width()) {
        l.captionAbove = true;
        legendHeight += legend.height() * 1.2;
        l.legend = QRectF(area.left() + margin, area.bottom() - margin - legendHeight, area.width() - 2 * margin,
                          legendHeight);
    }
    const double top = l.title.bottom() + margin, bottom = l.legend.top() - margin;
    const double side = std::max(0.0, std::min(bottom - top, area.width() * 0.5));
    l.rose = QRectF(area.left() + margin, top, side, std::max(0.0, bottom - top));
    l.bands = QRectF(l.rose.right() + margin, top, area.right() - margin - l.rose.right() - margin, l.rose.height());
    // Where the bands' names, counts and axis do not fit beside the rose, they go below it.
    if (l.bands.width() < BandsLeastWidth(pairs, l.scale)) {
        l.stacked = true;
        const double bands = std::min(BandsLeastHeight(pairs, l.scale) * 1.4, (bottom - top) / 2);
        l.rose = QRectF(area.left() + margin, top, area.width() - 2 * margin, std::max(0.0, bottom - top - bands - margin));
        l.bands = QRectF(l.rose.left(), l.rose.bottom() + margin, l.rose.width(), bands);
    }
    return l;
}

// The height the rose and the band rows lack in `l`, at its text: the rose a disc of
// three lines' radius inside its labels and note, each band a line and a third.
double CompareShortfall(const CompareLayout& l, const ComparePairs& pairs) {
    const double line = QFontMetricsF(l.scale.Font(0.018, true)).height();
    const double rose = 2 * (1.6 + 3.0) * line + 3 * line;
    return std::max(rose - l.rose.height(), BandsLeastHeight(pairs, l.scale) - l.bands.height());
}

void DrawHeading(QPainter& painter, const QRectF& area, const Heading& h) {
    painter.setPen(Qt::black);
    painter.setFont(h.firstFont);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), h.firstHeight),
                     Qt::AlignCenter | Qt::TextWordWrap, h.first);
    painter.setFont(h.secondFont);
    painter.drawText(QRectF(area.left(), area.top() + h.firstHeight, area.width(), h.secondHeight),
                     Qt::AlignCenter | Qt::TextWordWrap, h.second);
}

// The wedges of the rose: the sectors of all bands.
void DrawDifferenceRose(QPainter& painter, const QRectF& area, const ComparePairs& pairs, int sectorDegrees,
                        const TextScale& scale) {
    std::vector<CompareRow> sectors;
    std::uint64_t withoutBearing = 0;
    const std::vector<CompareRow> rows = CompareGroupRows(pairs, std::nullopt, sectorDegrees);
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {  // the first is the whole
        if (row->from) {
            sectors.push_back(*row);
        } else {
            withoutBearing = row->pairs;
        }
    }
    const QFont font = scale.Font(0.017);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    QString note = sectors.empty() ? QStringLiteral("no pair with a bearing")
                                   : QStringLiteral("%1° sectors · wedge length: pairs").arg(sectorDegrees);
    if (withoutBearing > 0)
        note += QStringLiteral("\n%1 without bearing").arg(withoutBearing == 1 ? QStringLiteral("1 pair")
                                                                                : CountText(withoutBearing) + " pairs");
    // Its lines as they wrap, and a little air above them.
    const double noteHeight = WrappedHeight(note, font, area.width()) + metrics.height() * 0.4;
    const QRectF disc(area.left(), area.top(), area.width(), area.height() - noteHeight);
    const QPointF centre = disc.center();
    const double radius = std::min(disc.width(), disc.height()) / 2 - metrics.height() * 1.6;

    std::uint64_t largest = 0;
    for (const CompareRow& row : sectors) largest = std::max(largest, row.pairs);
    const double step = CompareStep(static_cast<double>(largest), 4);
    const double top = std::max(step, std::ceil(static_cast<double>(largest) / step) * step);

    // Rings and spokes first, the wedges over them, the ring labels over all.
    painter.setPen(QPen(kCompareGrid, 1));
    painter.setBrush(Qt::NoBrush);
    for (double ring = step; ring <= top + step / 2; ring += step) {
        const double r = radius * ring / top;
        painter.drawEllipse(centre, r, r);
    }
    std::vector<QRectF> bearingLabels;  // where the ring labels must not go
    for (int degree = 0; degree < 360; degree += 30) {
        const double a = degree * std::numbers::pi / 180;
        const QPointF out(std::sin(a), -std::cos(a));
        painter.setPen(QPen(kCompareGrid, 1));
        painter.drawLine(centre, centre + out * radius);
        painter.setPen(kCompareInk);
        const QPointF at = centre + out * (radius + metrics.height() * 0.8);
        const QRectF box(at.x() - 30, at.y() - metrics.height() / 2, 60, metrics.height());
        painter.drawText(box, Qt::AlignCenter, QString::number(degree));
        bearingLabels.push_back(metrics.boundingRect(box, Qt::AlignCenter, QString::number(degree)));
    }
    QPen edge(kCompareInk);
    edge.setWidthF(std::max(0.7, scale.unit * 0.0008));
    painter.setPen(edge);
    for (const CompareRow& row : sectors) {
        const double r = radius * static_cast<double>(row.pairs) / top;
        QPainterPath wedge(centre);
        // Qt's angles run counter-clockwise from east; bearings clockwise from north.
        wedge.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 90.0 - *row.from, -(row.to - *row.from));
        wedge.closeSubpath();
        painter.setBrush(DifferenceColour(row.medianDb));
        painter.drawPath(wedge);
    }
    painter.setPen(QColor(70, 70, 70));
    for (double ring = step; ring <= top + step / 2; ring += step) {
        const QString text = CountText(static_cast<std::uint64_t>(ring));
        const QRectF box(centre.x() + 3, centre.y() - radius * ring / top, metrics.horizontalAdvance(text),
                         metrics.height());
        // A small rose has no room for an outer ring's count beside the bearings.
        if (std::any_of(bearingLabels.begin(), bearingLabels.end(), [&](const QRectF& b) { return b.intersects(box); }))
            continue;
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter.setPen(kCompareInk);
    painter.drawText(QRectF(area.left(), area.bottom() - noteHeight, area.width(), noteHeight),
                     Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, note);
}

// The median and interval of all pairs and of each band, on one dB axis.
void DrawBandIntervals(QPainter& painter, const QRectF& area, const ComparePairs& pairs, const TextScale& scale) {
    const double unit = scale.unit;
    const std::vector<CompareRow> rows = BuildCompareRows(pairs);
    double reach = 1;
    for (const CompareRow& row : rows) {
        for (const auto& db : {row.medianDb, row.ciLowDb, row.ciHighDb})
            if (db) reach = std::max(reach, std::fabs(*db));
    }
    const double step = CompareStep(reach, 3);
    const double end = std::ceil(reach / step) * step;

    const QFont font = scale.Font(0.017);
    const QFont bold = scale.Font(0.018, true);
    const QFontMetricsF metrics(font);
    // A column of band names, then one of pair counts, then the plot.
    auto pairsText = [](std::uint64_t n) { return n == 1 ? QStringLiteral("1 pair") : CountText(n) + " pairs"; };
    // A row where one partner gives more than half the pairs is marked: its pairs
    // are not independent, and that partner alone could make its verdict.
    auto dominated = [&](const CompareRow& row) {
        if (&row == &rows.front()) return DominantPartner(pairs).has_value();
        const auto band = std::find(pairs.bands.begin(), pairs.bands.end(), row.band);
        return band != pairs.bands.end() &&
               DominantPartner(pairs, static_cast<std::size_t>(band - pairs.bands.begin())).has_value();
    };
    auto nameOf = [&](const CompareRow& row) { return QText(row.band) + (dominated(row) ? QStringLiteral(" *") : QString()); };
    bool anyDominated = false;
    double nameWidth = 0, countWidth = 0;
    for (const CompareRow& row : rows) {
        anyDominated = anyDominated || dominated(row);
        nameWidth = std::max(nameWidth, QFontMetricsF(bold).horizontalAdvance(nameOf(row)));
        countWidth = std::max(countWidth, metrics.horizontalAdvance(pairsText(row.pairs)));
    }
    const double gap = metrics.height() * 0.6;
    const double labelWidth = std::min(nameWidth + countWidth + 3 * gap, area.width() * 0.45);
    const double head = metrics.height() * 1.6, foot = metrics.height() * 2.2;
    // Rows of at most a line and a half of text each, the whole centred in the area.
    const double rowHeight =
        std::min((area.height() - head - foot) / static_cast<double>(rows.size()), metrics.height() * 2.6);
    const double height = rowHeight * static_cast<double>(rows.size());
    const QRectF plot(area.left() + labelWidth, area.center().y() - (head + height + foot) / 2 + head,
                      area.width() - labelWidth - metrics.height(), height);
    const double headTop = plot.top() - head;
    auto x = [&](double db) { return plot.left() + plot.width() * (db + end) / (2 * end); };

    // Which way is whose: the ends of the axis named after the calls.
    const double half = plot.width() / 2 - gap / 2;
    const auto [bLouder, aLouder] = AxisEnds(pairs, bold, half);
    painter.setFont(bold);
    painter.setPen(QColor(kDifferenceStops.front()));
    painter.drawText(QRectF(plot.left(), headTop, half, head), Qt::AlignLeft | Qt::AlignVCenter, bLouder);
    painter.setPen(QColor(kDifferenceStops.back()));
    painter.drawText(QRectF(plot.right() - half, headTop, half, head), Qt::AlignRight | Qt::AlignVCenter, aLouder);

    painter.setFont(font);
    for (double db = -end; db <= end + step / 2; db += step) {
        painter.setPen(QPen(db == 0 ? kCompareInk : kCompareGrid, db == 0 ? std::max(1.5, unit * 0.002) : 1));
        painter.drawLine(QPointF(x(db), plot.top()), QPointF(x(db), plot.bottom()));
        painter.setPen(kCompareInk);
        painter.drawText(QRectF(x(db) - 40, plot.bottom() + 2, 80, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         DbText(db));
    }
    painter.drawText(QRectF(area.left(), plot.bottom() + metrics.height() * 1.2, area.width(), metrics.height()),
                     Qt::AlignCenter,
                     QStringLiteral("median A − B (dB) and its 95% interval") +
                         (anyDominated ? (pairs.side == Side::Heard ? QStringLiteral(" · * one skimmer gives more than half")
                                                                    : QStringLiteral(" · * one station gives more than half"))
                                       : QString()));

    const double dot = std::min(rowHeight * 0.22, unit * 0.008);  // the median's radius
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CompareRow& row = rows[i];
        const double y = plot.top() + rowHeight * (static_cast<double>(i) + 0.5);
        painter.setFont(i == 0 ? bold : font);
        painter.setPen(kCompareInk);
        const QRectF label(area.left(), y - rowHeight / 2, labelWidth - 2 * gap, rowHeight);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, nameOf(row));
        painter.setFont(font);
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, pairsText(row.pairs));
        if (!row.medianDb) continue;
        if (row.ciLowDb && row.ciHighDb) {
            QPen bar(kCompareInk);
            bar.setWidthF(std::max(1.5, dot * 0.5));
            bar.setCapStyle(Qt::FlatCap);
            painter.setPen(bar);
            painter.drawLine(QPointF(x(*row.ciLowDb), y), QPointF(x(*row.ciHighDb), y));
            for (double db : {*row.ciLowDb, *row.ciHighDb})
                painter.drawLine(QPointF(x(db), y - dot * 1.6), QPointF(x(db), y + dot * 1.6));
        }
        painter.setPen(QPen(kCompareInk, std::max(1.0, unit * 0.0012)));
        painter.setBrush(DifferenceColour(row.medianDb));
        painter.drawEllipse(QPointF(x(*row.medianDb), y), dot, dot);
    }
}

void DrawDifferenceLegend(QPainter& painter, const QRectF& whole, const ComparePairs& pairs, const TextScale& scale,
                          bool captionAbove) {
    const QFont font = LegendFont(scale);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const QString& caption = kLegendCaption;
    const double captionWidth = captionAbove ? 0.0 : LegendCaptionWidth(metrics);
    if (captionAbove) {
        painter.setPen(kCompareInk);
        painter.drawText(QRectF(whole.left(), whole.top(), whole.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         caption);
    }
    // Half an end label reaches past each end of the bar.
    const double half = metrics.horizontalAdvance(QStringLiteral("≤-10")) / 2 + 1;
    const QRectF area = captionAbove ? whole.adjusted(half, metrics.height() * 1.2, -half + metrics.height(), 0) : whole;
    const QRectF bar(area.left() + captionWidth, area.top() + metrics.height() * 1.2,
                     area.width() - captionWidth - metrics.height(), std::max(metrics.height() * 0.6, area.height() * 0.22));
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    for (std::size_t i = 0; i < kDifferenceStops.size(); ++i)
        gradient.setColorAt(static_cast<double>(i) / (kDifferenceStops.size() - 1), QColor(kDifferenceStops[i]));
    painter.setPen(QPen(kCompareInk, 1));
    painter.setBrush(gradient);
    painter.drawRect(bar);
    if (!captionAbove)
        painter.drawText(QRectF(area.left(), bar.center().y() - metrics.height() / 2, captionWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, caption);
    const QRectF above(bar.left(), area.top(), bar.width(), metrics.height() * 1.1);
    const auto [bLouder, aLouder] = AxisEnds(pairs, font, bar.width() / 2 - metrics.height() / 2);
    painter.drawText(above, Qt::AlignLeft | Qt::AlignVCenter, bLouder);
    painter.drawText(above, Qt::AlignRight | Qt::AlignVCenter, aLouder);
    for (double db = -kDifferenceFullDb; db <= kDifferenceFullDb; db += kDifferenceFullDb / 2) {
        const double x = bar.left() + bar.width() * (db + kDifferenceFullDb) / (2 * kDifferenceFullDb);
        painter.drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + metrics.height() * 0.3));
        QString text = DbText(db);
        if (db == -kDifferenceFullDb) text = QStringLiteral("≤") + text;
        if (db == kDifferenceFullDb) text = QStringLiteral("≥") + text;
        painter.drawText(QRectF(x - 40, bar.bottom() + metrics.height() * 0.3, 80, metrics.height()), Qt::AlignHCenter,
                         text);
    }
}

}  // namespace

QColor DifferenceColour(const std::optional<double>& db) {
    if (!db) return QColor(0xa0, 0xa0, 0xa0);
    const double t = std::clamp((*db + kDifferenceFullDb) / (2 * kDifferenceFullDb), 0.0, 1.0) * (kDifferenceStops.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(t), kDifferenceStops.size() - 2);
    const double f = t - static_cast<double>(i);
    const QColor a(kDifferenceStops[i]), b(kDifferenceStops[i + 1]);
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - f) + b.redF() * f),
                            static_cast<float>(a.greenF() * (1 - f) + b.greenF() * f),
                            static_cast<float>(a.blueF() * (1 - f) + b.blueF() * f));
}

QSize ComparePictureSize(int size) { return {size, size * 62 / 100}; }

QSize CompareFitSize(const ComparePairs& pairs, QSize given, const PictureStyle& style) {
    EnsureGuiApplication();  // the fonts are measured
    QSize size = given;
    // The text grows with the height up to a file's proportions: a few steps settle it.
    for (int step = 0; step < 8; ++step) {
        const double lack = CompareShortfall(LayOutCompare(QRectF(QPointF(0, 0), QSizeF(size)), pairs, style), pairs);
        if (lack <= 0.5) break;
        size.setHeight(size.height() + static_cast<int>(std::ceil(lack)));
    }
    return size;
}

void DrawCompare(QPainter& painter, const QRectF& area, const ComparePairs& pairs, int sectorDegrees,
                 const PictureStyle& style) {
    EnsureGuiApplication();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const CompareLayout layout = LayOutCompare(area, pairs, style);
    DrawHeading(painter, layout.title, layout.heading);
    DrawDifferenceRose(painter, layout.rose, pairs, sectorDegrees, layout.scale);
    DrawBandIntervals(painter, layout.bands, pairs, layout.scale);
    DrawDifferenceLegend(painter, layout.legend, pairs, layout.scale, layout.captionAbove);
    painter.restore();
}

}  // namespace tarvonel
