/*
 * Fits a circle with bearing labels into an area, and draws its ticks and labels. The constructor
 * measures the font once, and those sizes decide both the room kept free around the circle and the
 * label spacing. Fit returns a Circle whose step LabelBoxes and Draw then follow, so they need the
 * same ring that fitted it. Draw takes its text positions from LabelBoxes, which keeps the
 * reported boxes and the drawn labels in agreement.
 */
#include "bearing_ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetricsF>

namespace tarvonel {

namespace {

QString BearingText(int degrees) { return QString::number(degrees) + QStringLiteral("°"); }

}  // namespace

QPointF BearingDirection(double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    // Sine gives x and negated cosine y: 0 yields (0, -1), straight up, and 90 yields (1, 0), to
    // the right.
    return {std::sin(a), -std::cos(a)};
}

BearingRing::BearingRing(const QFont& font, double tick) : font_(font), tick_(tick) {
    const QFontMetricsF metrics(font_);
    widest_ = metrics.horizontalAdvance(BearingText(330));
    height_ = metrics.height();
    gap_ = height_ * 0.15;
}

BearingRing::Circle BearingRing::Fit(const QRectF& area) const {
    const double across = tick_ + gap_ + widest_;  // the room of a label beside the circle
    const double along = tick_ + gap_ + height_;   // above or below it
    const double labelled = std::min(area.width() / 2 - across, area.height() / 2 - along);
    const int step = Step(labelled);
    if (step != 0) return {area.center(), labelled, step};
    // Without labels the circle takes back their room, less one unit at the edge; a tiny area
    // gives radius 0, not a negative one.
    return {area.center(), std::max(0.0, std::min(area.width(), area.height()) / 2 - 1), 0};
}

int BearingRing::Step(double radius) const {
    // Neighbouring labels at `step` apart stand a chord of this circle apart.
    const double around = radius + tick_ + gap_ + height_ / 2;
    // The chord is 2R·sin(step/2), hence 360 in the divisor. For 30 degrees `around` must reach
    // about 2.3 label widths, for 90 about 0.85. The radius test also rejects negative radii from
    // small areas.
    for (int step : {30, 90})
        if (2 * around * std::sin(step * std::numbers::pi / 360.0) >= widest_ * 1.2 && radius >= height_) return step;
    return 0;
}

std::vector<QRectF> BearingRing::LabelBoxes(const Circle& circle) const {
    std::vector<QRectF> boxes;
    // A step of 0 would never advance the loop below.
    if (circle.step == 0) return boxes;
    const QFontMetricsF metrics(font_);
    for (int degrees = 0; degrees < 360; degrees += circle.step) {
        const QPointF direction = BearingDirection(degrees);
        const double width = metrics.horizontalAdvance(BearingText(degrees));
        // Half the box's extent along the direction: half the height at 0 degrees, half the width
        // at 90.
        const double reach = std::abs(direction.x()) * width / 2 + std::abs(direction.y()) * height_ / 2;
        const QPointF at = circle.centre + direction * (circle.radius + tick_ + gap_ + reach);
        boxes.emplace_back(at.x() - width / 2 - 1, at.y() - height_ / 2, width + 2, height_);
    }
    return boxes;
}

void BearingRing::Draw(QPainter& painter, const Circle& circle) const {
    if (circle.step == 0) return;
    const QPointF& centre = circle.centre;
    const double radius = circle.radius;
    painter.save();
    painter.setFont(font_);
    // Each label's box touches the circle of radius + tick + gap at its nearest side.
    const std::vector<QRectF> boxes = LabelBoxes(circle);
    // `i` counts in the order LabelBoxes filled its vector, so both loops must step alike.
    for (int degrees = 0, i = 0; degrees < 360; degrees += circle.step, ++i) {
        const QPointF direction = BearingDirection(degrees);
        painter.drawLine(centre + direction * radius, centre + direction * (radius + tick_));
        painter.drawText(boxes[static_cast<std::size_t>(i)], Qt::AlignCenter, BearingText(degrees));
    }
    painter.restore();
}

}  // namespace tarvonel
