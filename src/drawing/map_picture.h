#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>

#include "analysis/partner_map.h"
#include "analysis/picture_caption.h"
#include "drawing/picture_style.h"

namespace tarvonel {

// The azimuthal equidistant map around `map.centre` out to `radiusKm` in `area`:
// land, range rings every kMapRingKm with labels, bearing ticks every 30 degrees,
// each partner as a dot coloured by its best SNR at the end of its great circle
// (a straight line from the centre). With `sectorDegrees` (0: none; otherwise it
// divides 360), faint spokes mark the edges of the rose's sectors. Labels that
// would not fit at the style's smallest text are left out.
void DrawMap(QPainter& painter, const QRectF& area, const PartnerMap& map, double radiusKm, int sectorDegrees,
             const PictureCaption& caption, const PictureStyle& style = {});

// The size DrawMap needs in `given`: `given`, higher where the title and the scale
// at the style's text leave too little for the disc.
QSize MapFitSize(const PartnerMap& map, double radiusKm, const PictureCaption& caption, QSize given,
                 const PictureStyle& style);

}  // namespace tarvonel
