#pragma once

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace tarvonel {

// The bearings written around a circle, clockwise from north at the top, as the
// rose and the map both show them: every 30 degrees where the labels fit side by
// side, else every 90, else none.
class BearingRing {
public:
    BearingRing(const QFont& font, double tick);

    // The largest circle in `area` with its labels around it, or without labels
    // (step 0) where they would not fit.
    struct Circle {
        QPointF centre;
        double radius = 0.0;
        int step = 0;  // degrees between labels: 30, 90, or 0 for none
    };
    Circle Fit(const QRectF& area) const;
    // Ticks from the circle outward and the labels beyond them, every `circle.step`.
    void Draw(QPainter& painter, const Circle& circle) const;
    // Where Draw puts the labels: what other labels keep clear of.
    std::vector<QRectF> LabelBoxes(const Circle& circle) const;

private:
    int Step(double radius) const;

    QFont font_;
    double tick_;
    double gap_;
    double widest_;
    double height_;
};

// The direction of a bearing (degrees clockwise from north) on a picture, whose y grows downward.
QPointF BearingDirection(double degrees);

}  // namespace tarvonel
