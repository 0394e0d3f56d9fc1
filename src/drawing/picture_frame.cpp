/*
 * Lays out and paints the texts and the SNR scale around a picture's drawing. The constructor does
 * all the measuring: the titles stack from the top down, the legend from the bottom up, and the
 * drawing gets what lies between. Draw then only paints the stored rectangles, with the fonts they
 * were measured in. FrameFitSize builds trial frames to find a height that leaves the drawing
 * enough room.
 */
#include "picture_frame.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>

#include "drawing/gui_application.h"
#include "drawing/snr_scale.h"

namespace tarvonel {

namespace {

constexpr double kHeadlineShare = 0.032;
constexpr double kSubtitleShare = 0.024;
constexpr double kLegendShare = 0.02;
constexpr double kLegendWidthShare = 0.62;  // the scale and its label take this much of the width at most

}  // namespace

// `texts` is moved from here, so the body must read `texts_`.
PictureFrame::PictureFrame(const QRectF& area, FrameTexts texts, const TextScale& scale) : texts_(std::move(texts)) {
    // The floors hold on small pictures: a unit of 1000 gives a margin of 12, while below 250 it
    // stays at 3.
    const double margin = std::max(3.0, scale.unit * 0.012);
    const double gap = std::max(2.0, scale.unit * 0.006);
    const double left = area.left() + margin;
    const double width = std::max(1.0, area.width() - 2 * margin);

    headlineFont_ = FittedFont(texts_.headline, width, scale, kHeadlineShare, true);
    subtitleFont_ = FittedFont(texts_.subtitle, width, scale, kSubtitleShare);
    // The height is measured for the same font and width that Draw wraps with, so a headline of
    // several lines pushes the subtitle and the drawing down.
    headline_ = QRectF(left, area.top() + margin, width, WrappedHeight(texts_.headline, headlineFont_, width));
    subtitle_ = QRectF(left, headline_.bottom() + gap * 0.5, width, WrappedHeight(texts_.subtitle, subtitleFont_, width));

    legendFont_ = scale.Font(kLegendShare);
    lineWidth_ = scale.Line(1.0);
    const QFontMetricsF metrics(legendFont_);
    const double line = metrics.height();
    const double labelWidth = metrics.horizontalAdvance(texts_.legendLabel);
    const double endWidth = std::max(metrics.horizontalAdvance(QStringLiteral("≥40")),
                                     metrics.horizontalAdvance(QStringLiteral("≤0")));
    double notesWidth = 0.0;
    for (const QString& note : texts_.notes) notesWidth = std::max(notesWidth, metrics.horizontalAdvance(note));
    const double notesHeight = line * static_cast<double>(texts_.notes.size());
    const double barHeight = line * 0.9;
    const double scaleHeight = barHeight + ScaleLabelsBelow(legendFont_);  // bar, ticks and their labels
    const double shortestBar = endWidth * 4.6;                             // five labels side by side

    // The scale's label, the bar and the notes on one line; else the notes below;
    // else the label above the bar too.
    const double bottom = area.bottom() - margin;
    const double barSpace = endWidth + shortestBar;  // the bar and half an end label past each of its ends
    if (labelWidth + gap + barSpace + gap + notesWidth <= width) {
        const double height = std::max(scaleHeight, notesHeight);
        const double top = bottom - height;
        // The test above keeps the upper bound from falling below `shortestBar`, as std::clamp
        // requires. With width 1000, label 120, gap 6, end label 30 and notes 250, the bar gets
        // 620 - 120 - 6 - 30 = 464; notes of 450 would cap it at 388.
        const double barWidth = std::clamp(width * kLegendWidthShare - labelWidth - gap - endWidth, shortestBar,
                                           width - labelWidth - notesWidth - endWidth - 2 * gap);
        bar_ = QRectF(left + labelWidth + gap + endWidth / 2, top, barWidth, barHeight);
        label_ = QRectF(left, top, labelWidth, barHeight);
        notes_ = QRectF(left + width - notesWidth, top, notesWidth, height);
    } else {
        // Without notes this rectangle has no height, and the gap above it is dropped too, so the
        // scale sits on the bottom margin.
        notes_ = QRectF(left, bottom - notesHeight, width, notesHeight);
        const double scaleBottom = notes_.top() - (texts_.notes.isEmpty() ? 0.0 : gap * 0.5);
        if (labelWidth + gap + barSpace <= width) {
            const double barWidth = std::clamp(width * kLegendWidthShare - labelWidth - gap - endWidth, shortestBar,
                                               width - labelWidth - gap - endWidth);
            bar_ = QRectF(left + labelWidth + gap + endWidth / 2, scaleBottom - scaleHeight, barWidth, barHeight);
            label_ = QRectF(left, bar_.top(), labelWidth, barHeight);
        } else {
            // Here the bar may be shorter than `shortestBar`; it takes the whole width less half
            // an end label on either side.
            const double barWidth = std::max(1.0, width - endWidth);
            bar_ = QRectF(left + endWidth / 2, scaleBottom - scaleHeight, barWidth, barHeight);
            label_ = QRectF(left, bar_.top() - gap * 0.5 - WrappedHeight(texts_.legendLabel, legendFont_, width), width,
                            WrappedHeight(texts_.legendLabel, legendFont_, width));
            // The label's rectangle was measured wrapped, so it must be drawn with wrapping as
            // well.
            labelFlags_ = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        }
    }
    const double top = subtitle_.bottom() + gap;
    // The label stands either beside the bar or above it, so the higher of the two tops bounds the
    // drawing. The height never falls below 1, even when the texts use up the whole area.
    drawing_ = QRectF(left, top, width, std::max(1.0, std::min(label_.top(), bar_.top()) - gap - top));
}

void PictureFrame::Draw(QPainter& painter) const {
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(headlineFont_);
    painter.drawText(headline_, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, texts_.headline);
    painter.setFont(subtitleFont_);
    painter.drawText(subtitle_, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, texts_.subtitle);
    painter.setFont(legendFont_);
    painter.drawText(label_, labelFlags_, texts_.legendLabel);
    DrawSnrScale(painter, bar_, legendFont_, lineWidth_);
    painter.setPen(QColor(60, 60, 60));
    // Beside the scale the notes' rectangle may be higher than their text, which then rests on its
    // bottom edge.
    painter.drawText(notes_, Qt::AlignRight | Qt::AlignBottom, texts_.notes.join(QLatin1Char('\n')));
    painter.restore();
}

QSize FrameFitSize(QSize given, const FrameTexts& texts, const PictureStyle& style, double plotLines) {
    EnsureGuiApplication();  // the fonts are measured
    QSize size = given;
    // The text grows with the picture's smaller side: a few steps settle it.
    for (int step = 0; step < 8; ++step) {
        const QRectF area(QPointF(0, 0), QSizeF(size));
        const TextScale scale = TextScaleOf(area, style);
        // With a smallest text of 12 pixels and 8 lines, the drawing needs 96; a frame leaving 60
        // lacks 36. Where the texts overrun the area, the drawing's floor of 1 hides part of the
        // lack, and a later step makes it up.
        const double lack = scale.minPixels * plotLines - PictureFrame(area, texts, scale).Drawing().height();
        if (lack <= 0.5) break;
        // Only the height grows. Rounding up adds at least one whole pixel a step, and the size
        // reached after the last step is returned as it stands.
        size.setHeight(size.height() + static_cast<int>(std::ceil(lack)));
    }
    return size;
}

}  // namespace tarvonel
