#pragma once

#include <QPainter>
#include <QRectF>

#include "analysis/partner_map.h"
#include "analysis/picture_caption.h"

namespace tarvonel {

// The azimuthal equidistant map around `map.centre` out to `radiusKm` in `area`:
// land, range rings every kMapRingKm with labels, bearing ticks every 30 degrees,
// each partner as a dot coloured by its best SNR at the end of its great circle
// (a straight line from the centre).
void DrawMap(QPainter& painter, const QRectF& area, const PartnerMap& map, double radiusKm,
             const PictureCaption& caption);

}  // namespace tarvonel
