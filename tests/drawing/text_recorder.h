#pragma once

#include <memory>
#include <vector>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>

namespace tarvonel::test {

// A paint device that draws nothing and keeps every text drawn on it: its
// words, its font's pixel size and the box it takes (advance by ascent plus
// descent, where the painter puts it); and the box of every other element drawn
// (a path, a polygon or line, an image), within the painter's clip.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString words;
        int pixels = 0;
        QRectF box;
    };

    explicit TextRecorder(QSize size);
    ~TextRecorder() override;

    QPaintEngine* paintEngine() const override;
    const std::vector<Text>& Texts() const { return texts_; }
    const std::vector<QRectF>& Elements() const { return elements_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize size_;
    std::vector<Text> texts_;
    std::vector<QRectF> elements_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tarvonel::test
