#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "analysis/spot_tally.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace tarvonel::shell {

class PlatformShell;

// What the last Process File kept: the sums of the beacon's spots and where they were seen from.
struct ProcessedSpots {
    SpotTally tally;
    std::string beacon;
    std::string grid;
};

// The second window: the bearing rose and the great-circle map of the last
// processed file, each on its own tab with its choices and "Save image…".
class PicturesWindow : public QWidget {
    Q_OBJECT
public:
    // Asks where an image goes (PNG or SVG by its name); empty when the user cancels.
    using SaveNameChooser = std::function<QString(QWidget* owner, const QString& suggested)>;

    PicturesWindow(PlatformShell& shell, QString title, QWidget* parent = nullptr);
    ~PicturesWindow() override;

    // Shows these spots from now on; the window follows each new Process File.
    void ShowSpots(std::shared_ptr<const ProcessedSpots> spots);
    void SetSaveNameChooser(SaveNameChooser chooser) { chooseSaveName_ = std::move(chooser); }

    QTabWidget* Tabs = nullptr;
    QComboBox* SectorBox = nullptr;   // rose: sector size in degrees
    QCheckBox* ByBandBox = nullptr;   // rose: one rose per band
    QPushButton* SaveRoseButton = nullptr;
    QLabel* RoseView = nullptr;
    QComboBox* MapBandBox = nullptr;    // map: all bands or one
    QComboBox* MapSectorBox = nullptr;  // map: sector edges drawn, or none (0)
    QPushButton* SaveMapButton = nullptr;
    QLabel* MapView = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    void SaveRoseClick();
    void SaveMapClick();
    void SaveImage(const QString& suggested, bool rose);
    void FillBandChoice();

    PlatformShell& shell_;
    QString title_;
    std::shared_ptr<const ProcessedSpots> spots_;
    SaveNameChooser chooseSaveName_;
};

}  // namespace tarvonel::shell
