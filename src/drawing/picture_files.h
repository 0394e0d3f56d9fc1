#pragma once

#include <filesystem>
#include <vector>

#include "analysis/hours_table.h"
#include "analysis/compare_pairs.h"
#include "analysis/partner_map.h"
#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "analysis/span_caption.h"
#include "analysis/timeline_table.h"
#include "common/defaults.h"

// The pictures as files, with no Qt in sight: what the command line asks of the
// drawing module, which it loads only when a picture is to be drawn (loading Qt
// takes longer than converting a day).
namespace tarvonel {

// The files to write (an empty path: none of that kind) and the picture's size in
// pixels: its longer side.
struct PictureFiles {
    std::filesystem::path png;
    std::filesystem::path svg;
    int size = defaults::kPictureSize;

    bool Any() const { return !png.empty() || !svg.empty(); }
};

// Each asked-for picture, PNG first, whole or not at all. Raise "Cannot create file ...".
// With `sameScale`, the roses of several bands share one radial scale.
void WriteRosePictures(const PictureFiles& files, const std::vector<RoseRow>& rows, int sectorDegrees,
                       const PictureCaption& caption, bool sameScale);
void WriteMapPictures(const PictureFiles& files, const PartnerMap& map, double radiusKm, int sectorDegrees,
                      const PictureCaption& caption);
// The hour-of-day heat map and the timeline; the size bounds the whole image.
void WriteHoursPictures(const PictureFiles& files, const HoursTable& table, const SpanCaption& caption);
void WriteTimelinePictures(const PictureFiles& files, const TimelineTable& table, const SpanCaption& caption);
// The difference rose (sectors of `sectorDegrees`) beside the intervals per band;
// `files.size` bounds the whole picture.
void WriteComparePictures(const PictureFiles& files, const ComparePairs& pairs, int sectorDegrees);

// The drawing module's table of entry points, and where to find it. The module is
// built with this program, from the same sources, so C++ types cross freely.
struct DrawingEntries {
    decltype(&WriteRosePictures) writeRose;
    decltype(&WriteMapPictures) writeMap;
    decltype(&WriteHoursPictures) writeHours;
    decltype(&WriteTimelinePictures) writeTimeline;
    decltype(&WriteComparePictures) writeCompare;
};
inline constexpr char kDrawingModule[] = "tarvonel-drawing";
inline constexpr char kDrawingEntriesSymbol[] = "TarvonelDrawingEntries";

}  // namespace tarvonel
