/*
 * Turns paint calls into two lists that a test can read, one of texts and one of boxes, instead of
 * pixels. A QPainter opened on the device fetches the engine through paintEngine() and sends its
 * drawing there; each handler maps local coordinates to the device and appends to vectors that the
 * device owns. Nothing clears those vectors, so drawing done by successive painters adds up.
 */
#include "text_recorder.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>

namespace tarvonel::test {

class TextRecorder::Engine : public QPaintEngine {
public:
    // With AllFeatures, QPainter leaves transforms and clips to the engine instead of emulating
    // them, so the handlers below must apply both themselves.
    Engine(std::vector<Text>& texts, std::vector<QRectF>& elements)
        : QPaintEngine(QPaintEngine::AllFeatures), texts_(texts), elements_(elements) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { Keep(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { Keep(r); }
    void drawPath(const QPainterPath& path) override { Keep(path.boundingRect()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        Keep(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        // A text's position is the left end of its baseline, so the box starts one ascent higher.
        // At y = 100, with ascent 12 and descent 3, it runs from 88 to 103.
        const QFontMetricsF metrics(item.font());
        const QRectF local(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
                           metrics.ascent() + metrics.descent());
        // QFont::pixelSize() is -1 for a font sized in points, so the recorded number means
        // something only where the drawing sets pixel sizes. Unlike the boxes of Keep(), a text's
        // box is not cut to the clip.
        texts_.push_back({item.text(), item.font().pixelSize(), painter()->transform().mapRect(local)});
    }
    Type type() const override { return QPaintEngine::User; }

private:
    // The box on the device, cut to the clip: what is clipped away is not drawn.
    void Keep(const QRectF& local) {
        QRectF box = painter()->combinedTransform().mapRect(local);
        if (painter()->hasClipping())
            box = box.intersected(painter()->combinedTransform().mapRect(painter()->clipBoundingRect()));
        if (!box.isEmpty() || box.width() > 0 || box.height() > 0) elements_.push_back(box);
    }

    std::vector<Text>& texts_;
    std::vector<QRectF>& elements_;
};

TextRecorder::TextRecorder(QSize size) : size_(size), engine_(std::make_unique<Engine>(texts_, elements_)) {}

// Defined here because unique_ptr must see the whole Engine to delete it, and the header only
// declares that class.
TextRecorder::~TextRecorder() = default;

QPaintEngine* TextRecorder::paintEngine() const { return engine_.get(); }

int TextRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        // 254 / 960 is 25.4 mm per 96 pixels in whole numbers, matching the 96 dpi below.
        // Multiplying first matters: 960 pixels give 254 mm, while 254 / 960 alone would be 0.
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
    }
}

}  // namespace tarvonel::test
