#pragma once

// How a picture is drawn, beyond its numbers. No Qt here: the command line fills it.
namespace tarvonel {

struct PictureStyle {
    double minFontPixels = 0.0;  // no text smaller; 0: what a file of the picture's size has (FileMinFontPixels)
    bool sameScale = false;      // the roses of several bands on one radial scale, to compare at a glance
};

}  // namespace tarvonel
