#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>

namespace tarvonel {

// The one colour scale of SNR for every picture: 0 dB and below to 40 dB and
// above, dark violet to yellow (the viridis scale, readable in grey and by most
// colour-blind eyes). No SNR is grey.
QColor SnrColour(const std::optional<double>& db);

// The scale as a bar filling `bar`, with ticks every 10 dB below it and their
// labels in `font` under the ticks; half a label reaches past each end.
void DrawSnrScale(QPainter& painter, const QRectF& bar, const QFont& font, double lineWidth);

// How far below the bar its ticks and labels reach, in `font`.
double ScaleLabelsBelow(const QFont& font);

}  // namespace tarvonel
