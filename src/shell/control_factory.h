#pragma once

#include <QFont>
#include <QList>

#include "control_layout.h"

class QScreen;
class QWidget;

namespace tarvonel::shell {

// How the design's pixels come out on one screen: the font at the design's pixel
// height scaled by the screen's density, and the factor for places and sizes.
struct LayoutMetrics {
    QFont font;
    double scale = 1.0;

    int Scaled(int designPixels) const;
};

LayoutMetrics MetricsFor(const QScreen* screen, const QFont& platformFont);

// Builds one control of the table as a child of parent, at its scaled place, with
// its design text and its hint kept in the "hint" property (never a tooltip).
QWidget* BuildControl(const ControlDesign& spec, QWidget* parent, const LayoutMetrics& metrics);

// Applies the caption table to the controls built on form.
void KeepCaptionGaps(QWidget* form, const LayoutMetrics& metrics);

// Chains the focusable controls in the order given.
void ApplyTabOrder(const QList<QWidget*>& controls);

}  // namespace tarvonel::shell
