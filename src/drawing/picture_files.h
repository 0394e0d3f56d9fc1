#pragma once

#include <filesystem>
#include <vector>

#include "analysis/compare_pairs.h"
#include "analysis/partner_map.h"
#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "common/defaults.h"

// The pictures as files, with no Qt in sight: what the command line asks of the
// drawing module, which it loads only when a picture is to be drawn (loading Qt
// takes longer than converting a day).
namespace tarvonel {

// The files to write (an empty path: none of that kind) and the picture's size in
// pixels (one rose, or the map).
struct PictureFiles {
    std::filesystem::path png;
    std::filesystem::path svg;
    int size = defaults::kPictureSize;

    bool Any() const { return !png.empty() || !svg.empty(); }
};

// Each asked-for picture, PNG first, whole or not at all. Raise "Cannot create file ...".
void WriteRosePictures(const PictureFiles& files, const std::vector<RoseRow>& rows, int sectorDegrees,
                       const PictureCaption& caption);
void WriteMapPictures(const PictureFiles& files, const PartnerMap& map, double radiusKm, int sectorDegrees,
                      const PictureCaption& caption);
// The difference rose (sectors of `sectorDegrees`) beside the intervals per band;
// `files.size` bounds the whole picture.
void WriteComparePictures(const PictureFiles& files, const ComparePairs& pairs, int sectorDegrees);

// The drawing module's table of entry points, and where to find it. The module is
// built with this program, from the same sources, so C++ types cross freely.
struct DrawingEntries {
    decltype(&WriteRosePictures) writeRose;
    decltype(&WriteMapPictures) writeMap;
    decltype(&WriteComparePictures) writeCompare;
};
inline constexpr char kDrawingModule[] = "tarvonel-drawing";
inline constexpr char kDrawingEntriesSymbol[] = "TarvonelDrawingEntries";

}  // namespace tarvonel
