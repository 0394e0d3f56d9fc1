#pragma once

#include <memory>
#include <string>

#include <QWidget>

#include "picture_view.h"
#include "spotconv/spot_filter.h"
#include "spotconv/spot_query.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTimer;

namespace tarvonel::shell {

class SettingsStore;

// The live feed: the side and the call (or A and B), the login, host and port,
// Connect and Disconnect, "Record to folder"; the status line (red while
// reconnecting), the rose and the map of the last minutes (as the Rose and Map tabs
// draw them), per-band counts and the latest spots with bearing and distance. The
// feed and its searcher run on a thread of their own; a timer on the window's
// thread redraws from the live window every 2 s, so the window never waits on the
// network. The pictures stand side by side, with the lists beside them where the
// tab is wide and below them where it is high: whichever leaves them larger. The
// pictures and the lists scroll under the controls where the tab is too low for
// them (a small screen, a large scale factor), the controls never squeezed.
class LiveTab : public QWidget {
public:
    explicit LiveTab(QWidget* parent = nullptr);
    ~LiveTab() override;

    // The data folder (skim.txt, ctybasic.txt) and the grid of the main window.
    void SetSources(std::function<std::string()> dataFolder, std::function<std::string()> grid);
    // The filters of the window's filter bar for a side, taken at each Connect: they
    // choose the spots before the live window counts them; a recording still takes
    // every spot of the feed. May raise for a value that names nothing.
    void SetFilter(std::function<SpotFilter(Side)> filter) { filter_ = std::move(filter); }
    // Fills the login, host, port and minutes from the store, and keeps them there
    // at each Connect. The store must outlive the tab.
    void UseSettings(SettingsStore* store);

    QComboBox* SideBox = nullptr;
    QLineEdit* CallEdit = nullptr;
    QLineEdit* LoginEdit = nullptr;
    QLineEdit* HostEdit = nullptr;
    QLineEdit* PortEdit = nullptr;
    QLineEdit* MinutesEdit = nullptr;
    QPushButton* ConnectButton = nullptr;
    QPushButton* RecordButton = nullptr;
    QLabel* StatusLabel = nullptr;
    QLabel* RoseView = nullptr;
    QLabel* MapView = nullptr;
    QLabel* BandsLabel = nullptr;
    QListWidget* SpotList = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Run;
    struct Pictures;
    void Connect();
    void Disconnect();
    void Refresh();
    // Lays the pictures and the lists out for the room below the controls.
    void Arrange();
    // The height of the lists below the pictures: the latest spots' rows, or the
    // per-band counts where they have more lines.
    int ListsHeight() const;
    void ShowPictures();

    std::function<std::string()> dataFolder_, grid_;
    std::function<SpotFilter(Side)> filter_;
    std::string recordFolder_;
    SettingsStore* store_ = nullptr;
    std::unique_ptr<Run> run_;
    std::unique_ptr<Pictures> pictures_;  // the last drawn, drawn again at each resize
    QTimer* timer_ = nullptr;
    PictureView rose_, map_;
    QScrollArea* lowerScroll_ = nullptr;  // scrolls lowerBox_ where the tab is too low for it
    QWidget* lowerBox_ = nullptr;         // holds lower_
    QBoxLayout* lower_ = nullptr;  // the pictures, then the lists
    QBoxLayout* pictureRow_ = nullptr;
    QBoxLayout* lists_ = nullptr;  // the per-band counts, then the latest spots
    QWidget* listsBox_ = nullptr;
};

}  // namespace tarvonel::shell
