// The drawing module: the pictures for a program that loads Qt only to draw them.
#include "common/loadable_module.h"
#include "drawing/picture_files.h"

TARVONEL_MODULE_EXPORT const tarvonel::DrawingEntries* TarvonelDrawingEntries() {
    static const tarvonel::DrawingEntries entries{&tarvonel::WriteRosePictures, &tarvonel::WriteMapPictures,
                                                  &tarvonel::WriteHoursPictures, &tarvonel::WriteTimelinePictures,
                                                  &tarvonel::WriteComparePictures};
    return &entries;
}
