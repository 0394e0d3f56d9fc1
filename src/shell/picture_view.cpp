/*
 * Sizes a picture to the visible part of its scroll area, renders it at that size and puts it in
 * the label the area scrolls. The area is told not to resize that label, so ShowFitted does it
 * after each drawing, and a label larger than the area brings up the scroll bars.
 */
#include "picture_view.h"

#include <algorithm>

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStyle>

namespace tarvonel::shell {

PictureView MakePictureView(QWidget* resizeWatcher) {
    PictureView shown;
    shown.view = new QLabel;
    shown.view->setAlignment(Qt::AlignCenter);
    shown.view->setWordWrap(true);
    shown.scroll = new QScrollArea;
    shown.scroll->setWidget(shown.view);
    shown.scroll->setWidgetResizable(false);
    shown.scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shown.scroll->setFrameShape(QFrame::NoFrame);
    shown.scroll->setMinimumSize(160, 120);
    shown.scroll->viewport()->installEventFilter(resizeWatcher);
    return shown;
}

QSize PictureRoom(QSize area, int under) {
    // In an area 400 high, 100 under the picture leaves it 300; 300 under it would leave 100, so
    // it gets half, 200.
    return QSize(area.width(), std::max(area.height() - under, area.height() / 2));
}

void ShowFitted(const PictureView& shown, const DrawPicture& draw, const std::function<QSize(QSize)>& fit,
                int under) {
    // The whole area, less the scroll bars' room where they show.
    const QSize area = shown.scroll->maximumViewportSize();
    if (area.width() < 2 || area.height() < 2) return;
    const QSize room = PictureRoom(area, under);
    const QSize least = shown.view->minimumSize();
    QSize size = room.expandedTo(least);
    if (fit) {
        size = fit(size);
        // Higher than the area, with what is under it: a vertical scroll bar takes some of its width.
        if (size.height() + under > area.height()) {
            const int bar = shown.scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, shown.scroll);
            // Fitted again from the narrower width, so that the vertical bar does not by itself
            // call for a horizontal one.
            size = fit(QSize(std::max(least.width(), room.width() - bar), room.height()));
        }
    }
    const QImage image = RenderPicture(size, draw, shown.view->devicePixelRatioF());
    shown.view->setPixmap(QPixmap::fromImage(image));
    shown.view->resize(size);
}

}  // namespace tarvonel::shell
