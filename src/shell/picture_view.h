#pragma once

#include <functional>

#include <QSize>

#include "drawing/picture_file.h"

class QLabel;
class QScrollArea;
class QWidget;

namespace tarvonel::shell {

// A picture shown in a view that scrolls: `view`, the widget of `scroll`, set up
// by MakePictureView.
struct PictureView {
    QScrollArea* scroll = nullptr;
    QLabel* view = nullptr;
};

// A label in a scroll area without a frame, at least 160 x 120: the picture
// follows the area's size, never the other way round; where it needs more than
// that, the area scrolls rather than the picture squeezing. `resizeWatcher` is told
// of each resize of the area (its first size included), to draw the picture again.
PictureView MakePictureView(QWidget* resizeWatcher);

// The room of a picture in an area of `area` with `under` pixels of what scrolls
// under it: the area less that, and at least half the area's height, so that on a
// low window the picture stays readable and the text scrolls.
QSize PictureRoom(QSize area, int under);

// Draws `draw` in `view` at the area's size, or at the size `fit` asks for it there
// (none: the area's), in the screen's own pixels: no scaling, no blur. Nothing while
// the area is not laid out yet (its first size draws it). `under`: the height of what
// scrolls under the picture; the picture takes its PictureRoom.
void ShowFitted(const PictureView& view, const DrawPicture& draw, const std::function<QSize(QSize)>& fit,
                int under = 0);

}  // namespace tarvonel::shell
