#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>

#include <QWidget>

#include "common/line_list.h"
#include "spotconv/process_spot_file.h"
#include "pictures_window.h"
#include "refdata/reference_commands.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tarvonel::shell {

class DriveList;
class FileList;
class FolderList;
class FormReporter;
class PlatformShell;
class SettingsStore;
struct LayoutMetrics;
struct ReportTargets;

// The main window: every control, the form-wide state, and one handler per event.
// Handlers gather the inputs, call the core and show what it reports; every one
// runs through the window's general error handler.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The desktop is handed in so tests can record its requests.
    explicit TForm1(PlatformShell& shell, QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, named as designed.
    DriveList* DriveComboBox1 = nullptr;
    FolderList* DirectoryListBox1 = nullptr;
    FileList* FileListBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Process File"
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button2 = nullptr;  // "Make skimmers file"
    QPushButton* Button3 = nullptr;  // "Process skimmer data"
    QLabel* Label2 = nullptr;
    QPushButton* Button4 = nullptr;  // "Open browser"
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* Button6 = nullptr;  // "VKcalls"
    QPushButton* Button5 = nullptr;  // "calls.txt"
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* Button7 = nullptr;  // "ctybasic.txt"
    QDateEdit* DateEdit1 = nullptr;  // the RBN archive day that "Fetch day" fetches
    QPushButton* Button8 = nullptr;  // "Fetch day"
    QLabel* Label13 = nullptr;       // "RBN day:"
    QLabel* Label14 = nullptr;       // "Skimmers:", caption of Label2
    QLabel* Label15 = nullptr;       // "VK:", caption of Label10
    QLabel* Label16 = nullptr;       // "Prefixes:", caption of Label12
    QPushButton* Button9 = nullptr;  // "Analysis...": the analysis window
    QLabel* Label17 = nullptr;       // "Data folder: ..."
    QLabel* Label18 = nullptr;       // the status line: the last warning or failure

    // Form-wide state. DataFolder ends in a separator and is fixed at the first
    // activation; every reference file is DataFolder followed by its name.
    QString DataFolder;
    std::string RefGrid;  // Edit1 trimmed, the origin of every bearing
    std::unique_ptr<LineList> SkimList;  // skim.txt as last loaded; lives from activation to close
    QString SavedDrive;   // the file list's drive, remembered at close
    QString SavedFolder;  // the file list's folder, remembered at close
    QString StartFolder;  // the remembered folder, given to the folder list once
    std::shared_ptr<const ProcessedSpots> LastSpots;  // the beacon's spots of the last Process File
    PicturesWindow* Pictures = nullptr;  // the analysis window, once opened

    const QString& ApplicationTitle() const { return title_; }
    bool ActivationDone() const { return activated_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls(const LayoutMetrics& metrics);
    // The lists and the log grow into a window made larger than designed.
    void StretchControls();
    void ConnectEvents();
    void PlaceListsOn(const QString& folder);

    // The general error handler; false when the work failed and was reported.
    bool Guarded(const std::function<void()>& work);
    void Command(void (TForm1::*handler)());

    // Events, in the window's own words.
    void Button1Click();
    void FormActivate();
    void Button2Click();
    void Button3Click();
    void FormClose();
    void Edit1Change();
    void Button4Click();
    void Button6Click();
    void Button5Click();
    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void FormCreate();
    void FileListBox1Change();
    void Button7Click();
    void Button8Click();
    void Button9Click();

    // Settings (form_settings.cpp).
    void LoadSettings();
    void SaveSettings();
    void ReadHosts();

    // The chain of the three lists (file_choice.cpp).
    void GiveDriveList(const QString& drive);
    void GiveFolderList(const QString& folder);
    QString SelectedFile() const;

    // Around the commands (form_runs.cpp).
    void StartRun(std::initializer_list<QLabel*> counts);
    void RequireSpotRunInputs(const QString& spotFile) const;
    void OfferSkimRebuild(const std::string& grid);
    void BuildSkimTable(const std::string& grid);
    void OpenInEditor(const QString& path);
    void ReportDownloadFailure(const FormReporter& reporter);
    // Asks before a conversion that could add no bearing; false to stop.
    bool ConvertWithoutBearings();
    // Logs a failure of Process File with its file, and gives the line for the error box.
    QString LogSpotFileFailure(const QString& spotFile, const std::exception& error);
    // The lines of skim.txt, basicVKinfo.txt and ctybasic.txt in the data folder, of those there.
    void ShowTableCounts();

    void RunDownload(ReferenceFile file);
    void KeepSpotsOf(const SpotRun& run, std::shared_ptr<ProcessedSpots> kept);
    ReportTargets Targets() const;

    PlatformShell& shell_;
    QString title_;
    std::unique_ptr<SettingsStore> store_;
    ReferenceHosts hosts_;
    QString rbnHost_;
    std::string archiveHost_;
    bool activated_ = false;
    QSize designSize_;                     // the client area as designed, at this screen's scale
    QList<QPair<QWidget*, QRect>> placed_;  // each stretching control's designed place
    std::mutex tallyGuard_;
    // Process File is reading: the window waits for it, and does not close.
    bool runningFile_ = false;
};

}  // namespace tarvonel::shell
