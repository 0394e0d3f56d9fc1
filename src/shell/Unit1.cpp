#include "Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

#include "analysis/tally_reading.h"
#include "app_title.h"
#include "common/app_error.h"
#include "common/text_rules.h"
#include "control_factory.h"
#include "drive_list.h"
#include "error_box.h"
#include "file_list.h"
#include "folder_list.h"
#include "form_reporter.h"
#include "live_tab.h"
#include "geodesy/typed_locator.h"
#include "platform_shell.h"
#include "fetch/curl_transport.h"
#include "fetch/day_fetch.h"
#include "refdata/skim_build.h"
#include "settings_store.h"
#include "spotconv/process_spot_file.h"
#include "spotconv/road_warnings.h"
#include "text_bridge.h"
#include "window_wait.h"
#include "working_folder.h"

namespace tarvonel::shell {

namespace {

// Where the window stands until the settings place it; never seen.
constexpr int kDesignLeft = 192;
constexpr int kDesignTop = 125;

QDate AsQDate(Day day) {
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())));
}

Day AsDay(const QDate& date) {
    return Day{std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
               std::chrono::day{static_cast<unsigned>(date.day())}};
}

// The days the archive holds, from its first to yesterday (UTC); yesterday first.
void OfferArchiveDays(QDateEdit& edit) {
    const Day yesterday{std::chrono::sys_days{TodayUtc()} - std::chrono::days{1}};
    edit.setDateRange(AsQDate(kFirstArchiveDay), AsQDate(yesterday));
    edit.setDate(AsQDate(yesterday));
}

template <class Control>
Control* Find(QWidget* form, const char* name) {
    auto* control = form->findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control);
    return control;
}

}  // namespace

TForm1::TForm1(PlatformShell& shell, QWidget* parent)
    : QWidget(parent), shell_(shell), title_(shell::ApplicationTitle(QCoreApplication::applicationFilePath())) {
    const LayoutMetrics metrics = MetricsFor(screen(), QApplication::font());
    setWindowTitle(QString::fromLatin1(kWindowCaption));
    setFont(metrics.font);
    designSize_ = QSize(metrics.Scaled(kClientWidth), metrics.Scaled(kClientHeight));
    resize(designSize_);
    move(kDesignLeft, kDesignTop);
    BuildControls(metrics);
    ConnectEvents();
    Guarded([this] { PlaceListsOn(WorkingFolder()); });
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls(const LayoutMetrics& metrics) {
    QList<QWidget*> tabOrder;
    for (const ControlDesign& spec : ControlTable()) {
        QWidget* control = BuildControl(spec, this, metrics);
        if (control->focusPolicy() != Qt::NoFocus && spec.kind != ControlKind::Label) tabOrder << control;
    }
    ApplyTabOrder(tabOrder);
    KeepCaptionGaps(this, metrics);
    Button9 = Find<QPushButton>(this, "Button9");
    Label17 = Find<QLabel>(this, "Label17");
    Label18 = Find<QLabel>(this, "Label18");
    Label18->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3)")
                               .arg(kProblemColour.red())
                               .arg(kProblemColour.green())
                               .arg(kProblemColour.blue()));
    for (const ControlTip& tip : TipTable()) Find<QWidget>(this, tip.name)->setToolTip(QString::fromUtf8(tip.tip));
    for (const ControlStretch& stretch : StretchTable()) {
        QWidget* control = Find<QWidget>(this, stretch.name);
        placed_.append({control, control->geometry()});
    }

    DriveComboBox1 = Find<DriveList>(this, "DriveComboBox1");
    DirectoryListBox1 = Find<FolderList>(this, "DirectoryListBox1");
    FileListBox1 = Find<FileList>(this, "FileListBox1");
    Memo1 = Find<QPlainTextEdit>(this, "Memo1");
    ProgressBar1 = Find<QProgressBar>(this, "ProgressBar1");
    Edit1 = Find<QLineEdit>(this, "Edit1");
    Edit2 = Find<QLineEdit>(this, "Edit2");
    QPushButton** buttons[] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6, &Button7, &Button8};
    for (int i = 0; i < 8; ++i) {
        *buttons[i] = Find<QPushButton>(this, qPrintable(QStringLiteral("Button%1").arg(i + 1)));
    }
    QLabel** labels[] = {&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7,  &Label8,
                         &Label9,  &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16};
    for (int i = 0; i < 16; ++i) *labels[i] = Find<QLabel>(this, qPrintable(QStringLiteral("Label%1").arg(i + 1)));
    DateEdit1 = Find<QDateEdit>(this, "DateEdit1");
    OfferArchiveDays(*DateEdit1);

    // The first control in tab order has the focus when the window first shows.
    DriveComboBox1->setFocus();
}

void TForm1::ConnectEvents() {
    const std::pair<QPushButton*, void (TForm1::*)()> clicks[] = {
        {Button1, &TForm1::Button1Click}, {Button2, &TForm1::Button2Click}, {Button3, &TForm1::Button3Click},
        {Button4, &TForm1::Button4Click}, {Button5, &TForm1::Button5Click}, {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click}, {Button8, &TForm1::Button8Click}, {Button9, &TForm1::Button9Click},
    };
    for (const auto& [button, handler] : clicks) {
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { Command(handler); });
    }
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Command(&TForm1::Edit1Change); });
    connect(DriveComboBox1, &DriveList::DriveChosen, this, [this] { Command(&TForm1::DriveComboBox1Change); });
    connect(DirectoryListBox1, &FolderList::EnterRequested, this,
            [this](const QString& folder) { Guarded([&] { GiveFolderList(folder); }); });
    connect(FileListBox1, &FileList::Changed, this, [this] { Command(&TForm1::FileListBox1Change); });
}

bool TForm1::Guarded(const std::function<void()>& work) { return RunShowingErrors(work, shell_, this, title_); }

void TForm1::Command(void (TForm1::*handler)()) {
    Guarded([this, handler] { (this->*handler)(); });
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The first activation comes with the first show. Taking whichever arrives
    // first keeps it from hanging on a window manager that withholds the focus
    // from a new window. Only the first counts: coming back from the editor, the
    // browser or an error box leaves DataFolder and SkimList as they are.
    const bool activation = event->type() == QEvent::WindowActivate || event->type() == QEvent::Show;
    if (activation && !activated_) {
        activated_ = true;
        Command(&TForm1::FormActivate);
    }
    return handled;
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    StretchControls();
}

void TForm1::StretchControls() {
    const int addedX = std::max(0, width() - designSize_.width());
    const int addedY = std::max(0, height() - designSize_.height());
    for (qsizetype i = 0; i < placed_.size(); ++i) {
        const ControlStretch& stretch = StretchTable()[static_cast<std::size_t>(i)];
        auto [control, designed] = placed_[i];
        const QPoint at(designed.x() + static_cast<int>(stretch.moveX * addedX),
                        designed.y() + static_cast<int>(stretch.moveY * addedY));
        // A label that sizes itself to its text keeps its own size.
        if (stretch.growX == 0 && stretch.growY == 0) {
            control->move(at);
            continue;
        }
        control->setGeometry(QRect(at, QSize(designed.width() + static_cast<int>(stretch.growX * addedX),
                                             designed.height() + static_cast<int>(stretch.growY * addedY))));
        if (auto* label = qobject_cast<QLabel*>(control)) ShowInOneLine(label, label->property("fullText").toString());
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Process File still uses what closing frees; the window closes once it ends.
    if (runningFile_) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::FormCreate() {
    store_ = SettingsStore::OpenForUser();
    LoadSettings();
    ReadHosts();
}

void TForm1::FormActivate() {
    // The separator is added even to a root, which then ends in two.
    DataFolder = WorkingFolder() + QDir::separator();
    for (QLabel* count : {Label2, Label6, Label7, Label10, Label12}) count->clear();
    SkimList = std::make_unique<LineList>(LineList::Order::Sorted);
    RefGrid = std::string(Trim(ToText(Edit1->text())));
    // Which folder the tables come from is fixed now: it is shown, with what they hold.
    ShowInOneLine(Label17, QStringLiteral("Data folder: ") + QDir::toNativeSeparators(DataFolder));
    ShowTableCounts();
}

void TForm1::FormClose() {
    SkimList.reset();
    // A failure is reported and the window still closes: nothing is left that
    // staying open could save.
    Guarded([this] { SaveSettings(); });
    if (Pictures) Guarded([this] { Pictures->SaveChoices(*store_); });
}

void TForm1::Edit1Change() { RefGrid = std::string(Trim(ToText(Edit1->text()))); }

void TForm1::Button1Click() {
    const std::string grid = TypedLocator(RefGrid);
    RequireSpotRunInputs(SelectedFile());
    if (!ConvertWithoutBearings()) return;
    StartRun({Label2, Label6, Label7, Label12});
    OfferSkimRebuild(grid);
    FormReporter reporter(Targets());
    const SpotRun run{ToPath(SelectedFile()), ToText(Edit2->text()), grid, ToPath(DataFolder),
                      std::filesystem::current_path() / "temp.txt"};
    auto kept = std::make_shared<ProcessedSpots>();
    TallySink<SpotTally> pictures(SpotTally(), kept->tally, tallyGuard_);
    std::filesystem::path output;
    try {
        // The reading runs on threads of its own: what it shows, it hands to this one.
        WindowThreadReporter handed(*this, reporter);
        runningFile_ = true;
        struct Ended {
            bool& running;
            ~Ended() { running = false; }
        } ended{runningFile_};
        RunWhileTheWindowWaits([&] { output = ProcessSpotFile(run, *SkimList, handed, &pictures); });
    } catch (const std::exception& error) {
        throw AppError(ToText(LogSpotFileFailure(SelectedFile(), error)));
    }
    // An earlier output is skipped, as the log says: nothing was read or written.
    if (output.empty()) return;
    KeepSpotsOf(run, std::move(kept));
    OpenInEditor(FromPath(output));
    FileListBox1->Refresh();
}

// The pictures are drawn from the sums of the spots the conversion kept, gathered in its one pass.
void TForm1::KeepSpotsOf(const SpotRun& run, std::shared_ptr<ProcessedSpots> kept) {
    if (run.spotFile.empty()) return;
    kept->beacon = run.beaconCall;
    kept->grid = run.refGrid;
    LastSpots = std::move(kept);
    if (Pictures) Pictures->ShowSpots(LastSpots);
}

void TForm1::Button9Click() {
    if (!Pictures) {
        Pictures = new PicturesWindow(shell_, title_, this);
        Pictures->LoadChoices(*store_);
        // Its readings take the folder, grid and data folder Process File takes.
        Pictures->SetMainInputs({[this] { return FileListBox1->Directory(); },
                                 [this] { return TypedLocator(RefGrid); },
                                 [this] { return ToPath(DataFolder); },
                                 [this] { return Edit2->text().trimmed(); }});
        Pictures->Live->UseSettings(store_.get());
    }
    Pictures->ShowSpots(LastSpots);
    Pictures->show();
    Pictures->raise();
}

void TForm1::Button2Click() {
    const std::filesystem::path skimmers = SkimmersFile(ToPath(DataFolder));
    // Only Notepad offers to create a missing file; other editors get one to open.
    if (!std::filesystem::exists(skimmers)) SaveLines(skimmers, {});
    OpenInEditor(FromPath(skimmers));
}

void TForm1::Button3Click() {
    if (!std::filesystem::exists(SkimmersFile(ToPath(DataFolder)))) {
        const std::string missing = "skimmers.txt is not in " + ToText(QDir::toNativeSeparators(DataFolder)) +
                                    ": use \"Open browser\" and \"Make skimmers file\" first";
        FormReporter reporter(Targets());
        reporter.ClearLog();
        reporter.LogFailure(missing);
        throw AppError(missing);
    }
    const std::string grid = TypedLocator(RefGrid);
    StartRun({Label2, Label10});
    BuildSkimTable(grid);
    ShowTableCounts();
    FileListBox1->Refresh();
}

void TForm1::Button4Click() {
    const QString address = QStringLiteral("http://") + rbnHost_ + QStringLiteral("/nodes/");
    if (shell_.OpenInBrowser(address)) return;
    FormReporter(Targets()).LogFailure(
        ToText(QStringLiteral("No browser could be started for %1: open that page in a browser by hand").arg(address)));
}

void TForm1::Button5Click() { RunDownload(ReferenceFile::Calls); }
void TForm1::Button6Click() { RunDownload(ReferenceFile::VkCalls); }
void TForm1::Button7Click() { RunDownload(ReferenceFile::Cty); }

void TForm1::RunDownload(ReferenceFile file) {
    StartRun({});
    FormReporter reporter(Targets());
    const std::filesystem::path ctyFile = ToPath(DataFolder) / "cty.dat";
    bool downloaded = false;
    try {
        downloaded = RunDownloadCommand(LinkedHttpsTransport(), file, hosts_, std::string(), ToPath(DataFolder),
                                        DownloadOptions{}, reporter);
    } catch (const std::exception& error) {
        // The conversion read no cty.dat: say which file it looked for.
        std::error_code ec;
        if (file != ReferenceFile::Cty || std::filesystem::exists(ctyFile, ec)) throw;
        const std::string missing = std::string(error.what()) + ": " + ToText(QDir::toNativeSeparators(FromPath(ctyFile)));
        reporter.LogFailure(missing);
        throw AppError(missing);
    }
    ShowTableCounts();
    FileListBox1->Refresh();
    if (downloaded) return;
    if (file == ReferenceFile::Cty && !reporter.LastFailure().empty()) {
        // The table was still rebuilt, from the cty.dat that was there.
        shell_.ShowErrorBox(this, title_,
                            FromText(WithFullStop(reporter.LastFailure())) +
                                QStringLiteral("\n\nctybasic.txt was rebuilt from the cty.dat already in %1.")
                                    .arg(QDir::toNativeSeparators(DataFolder)));
        return;
    }
    ReportDownloadFailure(reporter);
}

// The chosen day goes into the folder the file list shows, where the user
// converts it next.
void TForm1::Button8Click() {
    const Day day = AsDay(DateEdit1->date());
    // The window may have stood open past midnight (UTC).
    CheckArchiveDay(day, TodayUtc());
    FormReporter reporter(Targets());
    reporter.ClearLog();
    ProgressBar1->setValue(0);
    DayFetchSettings settings;
    settings.urlTemplate = ArchiveUrlTemplate(archiveHost_);
    settings.dataFolder = ToPath(FileListBox1->Directory());
    if (FetchArchiveDays(LinkedHttpsTransport(), {day}, settings, reporter).failed > 0) ReportDownloadFailure(reporter);
    FileListBox1->Refresh();
}

ReportTargets TForm1::Targets() const {
    return {Memo1, Label2, Label6, Label7, Label10, Label12, ProgressBar1, Label18};
}

}  // namespace tarvonel::shell
