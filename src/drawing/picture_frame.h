#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include "drawing/picture_text.h"

namespace tarvonel {

// What a picture says around its drawing.
struct FrameTexts {
    QString headline;     // first title line, bold
    QString subtitle;     // second title line
    QString legendLabel;  // before the SNR scale, e.g. "median SNR (dB)"
    QStringList notes;    // bottom right, one line each
};

// The parts of a picture around its drawing: the title lines at the top, the SNR
// scale and the notes at the bottom. Every text is at least `scale`'s minimum;
// a title too long for the width at that size is wrapped, and the scale's label
// and the notes move onto lines of their own when one line cannot hold them, so
// that no text is cut off.
class PictureFrame {
public:
    PictureFrame(const QRectF& area, FrameTexts texts, const TextScale& scale);

    // What is left for the drawing itself.
    const QRectF& Drawing() const { return drawing_; }
    // The title, the scale and the notes.
    void Draw(QPainter& painter) const;

private:
    FrameTexts texts_;
    QFont headlineFont_, subtitleFont_, legendFont_;
    double lineWidth_ = 1.0;
    QRectF headline_, subtitle_, label_, bar_, notes_, drawing_;
    int labelFlags_ = Qt::AlignLeft | Qt::AlignVCenter;
};

// How many lines of the smallest text a rose or a map's disc is high at the least.
inline constexpr double kLeastPlotLines = 8.0;

// The size a framed picture needs in `given`: `given`, higher where the frame's
// texts at the style's size leave its drawing less than `plotLines` lines of that
// size high.
QSize FrameFitSize(QSize given, const FrameTexts& texts, const PictureStyle& style, double plotLines);

}  // namespace tarvonel
