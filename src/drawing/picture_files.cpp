/*
 * Connects each kind of picture to the files asked for. Each writer settles a size, wraps its
 * drawing function in a lambda and hands both to Save. The lambdas capture the arguments by
 * reference, which holds because Save runs them before it returns.
 */
#include "picture_files.h"

#include "drawing/hours_picture.h"
#include "drawing/compare_picture.h"
#include "drawing/map_picture.h"
#include "drawing/picture_file.h"
#include "drawing/rose_picture.h"
#include "drawing/timeline_picture.h"

namespace tarvonel {

namespace {

// The callback runs once for each path that is set, so it must draw the same picture each time. An
// exception from the PNG leaves the SVG unwritten, while a failing SVG leaves the finished PNG in
// place.
void Save(const PictureFiles& files, QSize size, const DrawPicture& draw) {
    if (!files.png.empty()) SavePicture(files.png, PictureFormat::Png, size, draw);
    if (!files.svg.empty()) SavePicture(files.svg, PictureFormat::Svg, size, draw);
}

}  // namespace

void WriteRosePictures(const PictureFiles& files, const std::vector<RoseRow>& rows, int sectorDegrees,
                       const PictureCaption& caption, bool sameScale) {
    PictureStyle style;
    style.sameScale = sameScale;
    // The rows take part in the size as well, not `files.size` alone.
    Save(files, RosePictureSize(rows, files.size), [&](QPainter& painter, const QRectF& area) {
        DrawRose(painter, area, rows, sectorDegrees, caption, style);
    });
}

void WriteMapPictures(const PictureFiles& files, const PartnerMap& map, double radiusKm, int sectorDegrees,
                      const PictureCaption& caption) {
    // The map is given a square, so the longer side is simply both sides.
    Save(files, QSize(files.size, files.size), [&](QPainter& painter, const QRectF& area) {
        DrawMap(painter, area, map, radiusKm, sectorDegrees, caption);
    });
}

void WriteHoursPictures(const PictureFiles& files, const HoursTable& table, const SpanCaption& caption) {
    Save(files, HoursPictureSize(table, files.size),
         [&](QPainter& painter, const QRectF& area) { DrawHours(painter, area, table, caption); });
}

void WriteTimelinePictures(const PictureFiles& files, const TimelineTable& table, const SpanCaption& caption) {
    // Unlike the hours picture, the size here does not depend on the table.
    Save(files, TimelinePictureSize(files.size),
         [&](QPainter& painter, const QRectF& area) { DrawTimeline(painter, area, table, caption); });
}

void WriteComparePictures(const PictureFiles& files, const ComparePairs& pairs, int sectorDegrees) {
    Save(files, ComparePictureSize(files.size), [&](QPainter& painter, const QRectF& area) {
        DrawCompare(painter, area, pairs, sectorDegrees);
    });
}

}  // namespace tarvonel
