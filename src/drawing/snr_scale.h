#pragma once

#include <optional>

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace tarvonel {

// The one colour scale of SNR for every picture: 0 dB and below to 40 dB and
// above, dark violet to yellow (the viridis scale, readable in grey and by most
// colour-blind eyes). No SNR is grey.
QColor SnrColour(const std::optional<double>& db);

// A horizontal bar of the scale in `area`, with its label, e.g. "median SNR (dB)".
void DrawSnrLegend(QPainter& painter, const QRectF& area, const QString& label);

}  // namespace tarvonel
