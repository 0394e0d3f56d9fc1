#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QRect>
#include <QWidget>

#include "analysis_tab.h"
#include "spots_tabs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tarvonel::shell {

class AnalysisInputs;
class FilterBar;
class CompareTab;
class HoursTab;
class PlatformShell;
class ReadingThread;
class SettingsStore;
class TimelineTab;
class LiveTab;

// Where a window of `own` size (its frame included) opens beside the main window
// framed by `main`, within `screen` (the main window's available screen area): to
// its right when it fits there, else to its left, else over it, a little down and
// to the right so that both title bars show; always kept on the screen.
QPoint PlaceBeside(const QRect& main, const QSize& own, const QRect& screen);

// What the analysis window takes from the main window, asked at each reading.
struct MainWindowInputs {
    std::function<QString()> folder;                     // the file list's folder
    std::function<std::string()> grid;                   // the grid typed, checked (raises)
    std::function<std::filesystem::path()> dataFolder;   // skim.txt and ctybasic.txt
    std::function<QString()> call;                       // the beacon call typed
};

// The analysis window, beside the main window: its own inputs (spot files, side,
// call) above tabs of analyses of them (Rose, Map, Compare, Hours, Timeline), each
// with its choices and "Save image…". A reading runs off the window's thread with
// progress and cancel; the rose and the map also follow each Process File. The
// pictures fill their tab at any size, their text no smaller than the window's.
class PicturesWindow : public QWidget {
    Q_OBJECT
public:
    using SaveNameChooser = std::function<QString(QWidget* owner, const QString& suggested)>;

    PicturesWindow(PlatformShell& shell, QString title, QWidget* parent = nullptr);
    ~PicturesWindow() override;

    // Shows these spots on the rose and the map (a Process File's).
    void ShowSpots(std::shared_ptr<const ProcessedSpots> spots);
    void SetSaveNameChooser(SaveNameChooser chooser) { context_.chooseSaveName = std::move(chooser); }
    void SetMainInputs(MainWindowInputs inputs);
    // Lists the spot files of the main window's folder again.
    void ListInputs();
    bool Reading() const;
    // The inputs and choices as the user left them last time (the calls, the sides,
    // A and B, the tab, the slot and the sector), kept in the main window's store.
    void LoadChoices(const SettingsStore& store);
    void SaveChoices(SettingsStore& store) const;

    AnalysisInputs* Inputs = nullptr;
    FilterBar* Filters = nullptr;  // the filters every tab's reading takes
    QTabWidget* Tabs = nullptr;
    RoseTab* Rose = nullptr;
    MapTab* Map = nullptr;
    CompareTab* Compare = nullptr;
    HoursTab* Hours = nullptr;
    TimelineTab* Timeline = nullptr;
    LiveTab* Live = nullptr;  // the live feed: no analysis of the chosen files

    // The rose's and the map's controls, by their old names.
    QComboBox* SectorBox = nullptr;
    QCheckBox* ByBandBox = nullptr;
    QCheckBox* SameScaleBox = nullptr;
    QPushButton* SaveRoseButton = nullptr;
    QLabel* RoseView = nullptr;
    QComboBox* MapBandBox = nullptr;
    QComboBox* MapSectorBox = nullptr;
    QPushButton* SaveMapButton = nullptr;
    QLabel* MapView = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // A layout's new least size (the filter rows opened, a table shown) bounds the window again.
    bool event(QEvent* event) override;

private:
    // One remembered input or choice: a line edit's text, a combo box's or the tabs' index.
    struct Choice {
        const char* name;
        QLineEdit* edit;
        QComboBox* box;
        QTabWidget* tabs;
    };
    std::vector<Choice> RememberedChoices() const;
    // The side a reading of `tab` takes: its own, or the window's.
    Side SideOf(const AnalysisTab& tab) const;
    AnalysisTab& CurrentTab() const;
    // What a reading of `tab` depends on, as text: inputs, side, calls, grid, choices.
    std::string ReadKey(const AnalysisTab& tab) const;
    void ReadClick();
    void StartReading(AnalysisTab& tab);
    void ReadingEnded(AnalysisTab& tab, const std::string& key, std::size_t files, std::exception_ptr error);
    // Reads the current tab again when the user has read before and its inputs or choices changed since.
    void ReadAgainIfChanged();
    void TakeSpots(std::shared_ptr<const ProcessedSpots> spots);
    void RedrawCurrent();
    // The window's least size: its content's, but no more than its screen has room
    // for; beyond that the pictures scroll or shrink.
    void BoundMinimum();

    PlatformShell& shell_;
    QString title_;
    TabContext context_;
    MainWindowInputs main_;
    std::shared_ptr<const ProcessedSpots> spots_;
    std::unique_ptr<ReadingThread> reading_;
    std::map<std::string, std::string> lastRead_;  // per group of tabs: the key of its reading shown
    bool readOnce_ = false;
    bool placed_ = false;
    QSize border_;  // the frame's width and height around the window, once it is shown
};

}  // namespace tarvonel::shell
