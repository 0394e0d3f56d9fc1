/*
 * Shows the analysis tabs over shared inputs and filters, and reads spot files for them in the
 * background. A click on Read, or a choice changed after the first click, leads to StartReading,
 * which gathers the choices into a RoadSetup and hands it to the reading thread with the tab's
 * reader. ReadingEnded then stores the key of what was read and redraws. ReadAgainIfChanged
 * compares that key, kept per read group in lastRead_, with a fresh ReadKey to decide whether a
 * new reading is due. The Live tab takes no part in this, as it is no AnalysisTab.
 */
#include "pictures_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/tally_reading.h"
#include "analysis_inputs.h"
#include "filter_bar.h"
#include "common/app_error.h"
#include "compare_tab.h"
#include "error_box.h"
#include "hours_tab.h"
#include "live_tab.h"
#include "reading_thread.h"
#include "spotconv/earlier_output.h"
#include "settings_store.h"
#include "text_bridge.h"
#include "timeline_tab.h"

namespace tarvonel::shell {

namespace {

constexpr int kGap = 8;  // between the main window and this one, and the step of the fallback offset

QString AskSaveName(QWidget* owner, const QString& suggested) {
    return QFileDialog::getSaveFileName(owner, QStringLiteral("Save image"), suggested,
                                        QStringLiteral("PNG image (*.png);;SVG image (*.svg)"));
}

}  // namespace

QPoint PlaceBeside(const QRect& main, const QSize& own, const QRect& screen) {
    QPoint at;
    // A QRect's right() is its last column inside, hence the 1 added below. On a screen 1920 wide,
    // a main window 800 wide at x 0 ends at 799, and one of 760 fits beside it at 808; with the
    // main window at x 900 the right has no room, and it goes left to 132.
    if (main.right() + kGap + own.width() <= screen.right()) {
        at = QPoint(main.right() + 1 + kGap, main.top());
    } else if (main.left() - kGap - own.width() >= screen.left()) {
        at = QPoint(main.left() - kGap - own.width(), main.top());
    } else {
        at = main.topLeft() + QPoint(4 * kGap, 4 * kGap);
    }
    // On the screen, its top left corner first where it is larger than the screen.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - own.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - own.height())));
    return at;
}

PicturesWindow::PicturesWindow(PlatformShell& shell, QString title, QWidget* parent)
    : QWidget(parent, Qt::Window),
      shell_(shell),
      title_(std::move(title)),
      context_{shell, this, title_, AskSaveName, [this] { ReadAgainIfChanged(); }},
      reading_(std::make_unique<ReadingThread>()) {
    setWindowTitle(title_ + QStringLiteral(" - analysis"));
    resize(760, 860);

    Inputs = new AnalysisInputs;
    // The rose and the map both get spots_ and this callback, so spots that either hands over
    // become the shared ones and refill the map's band choice.
    const auto keep = [this](SpotsHolder spots) { TakeSpots(std::move(spots)); };
    Rose = new RoseTab(context_, spots_, keep);
    Map = new MapTab(context_, spots_, keep);
    Compare = new CompareTab(context_);
    Hours = new HoursTab(context_);
    Timeline = new TimelineTab(context_);
    Tabs = new QTabWidget;
    Tabs->addTab(Rose, QStringLiteral("Rose"));
    Tabs->addTab(Map, QStringLiteral("Map"));
    Tabs->addTab(Compare, QStringLiteral("Compare"));
    Tabs->addTab(Hours, QStringLiteral("Hours"));
    Tabs->addTab(Timeline, QStringLiteral("Timeline"));
    Live = new LiveTab;
    Tabs->addTab(Live, QStringLiteral("Live"));
    auto* layout = new QVBoxLayout(this);
    Filters = new FilterBar;
    layout->addWidget(Inputs);
    layout->addWidget(Filters);
    layout->addWidget(Tabs, 1);

    SectorBox = Rose->SectorBox;
    ByBandBox = Rose->ByBandBox;
    SameScaleBox = Rose->SameScaleBox;
    SaveRoseButton = Rose->SaveButton;
    RoseView = Rose->View;
    MapBandBox = Map->BandBox;
    MapSectorBox = Map->SectorBox;
    SaveMapButton = Map->SaveButton;
    MapView = Map->View;

    // The tab is redrawn at once from what it holds; a reading follows only where its choices
    // differ from the last one of its group.
    connect(Tabs, &QTabWidget::currentChanged, this, [this] {
        if (Tabs->currentWidget() != Live) Filters->ShowSummary(SideOf(CurrentTab()));
        RedrawCurrent();
        ReadAgainIfChanged();
    });
    connect(Inputs->SideBox, &QComboBox::currentIndexChanged, this, [this] {
        Hours->FollowSide(Inputs->ChosenSide());
        if (Tabs->currentWidget() != Live) Filters->ShowSummary(SideOf(CurrentTab()));
    });
    connect(Compare->SideBox, &QComboBox::currentIndexChanged, this, [this] {
        if (Tabs->currentWidget() == Compare) Filters->ShowSummary(SideOf(*Compare));
    });
    // A filter changed reads the tab shown again, as any other choice its reading depends on.
    connect(Filters, &FilterBar::changed, this, [this] { ReadAgainIfChanged(); });
    connect(Inputs->ReadButton, &QPushButton::clicked, this,
            [this] { RunShowingErrors([this] { ReadClick(); }, shell_, this, title_); });
    connect(Inputs->CallEdit, &QLineEdit::returnPressed, Inputs->ReadButton, &QPushButton::click);
    connect(Compare->CallA, &QLineEdit::returnPressed, Inputs->ReadButton, &QPushButton::click);
    connect(Compare->CallB, &QLineEdit::returnPressed, Inputs->ReadButton, &QPushButton::click);
    connect(Inputs->CancelButton, &QPushButton::clicked, this, [this] { reading_->Cancel(); });
}

PicturesWindow::~PicturesWindow() {
    // The reading stops before the tabs it reads for go.
    reading_.reset();
}

void PicturesWindow::SetMainInputs(MainWindowInputs inputs) {
    main_ = std::move(inputs);
    // main_ is looked up at each call, so the feed follows inputs set later; without a source it
    // gets the current folder and an empty grid.
    Live->SetSources([this] { return main_.dataFolder ? main_.dataFolder().string() : std::string("."); },
                     [this] { return main_.grid ? main_.grid() : std::string(); });
    Live->SetFilter([this](Side side) { return Filters->Filter(side); });
    ListInputs();
}

void PicturesWindow::ListInputs() {
    if (main_.folder) Inputs->ListFolder(main_.folder());
}

bool PicturesWindow::Reading() const { return reading_->Busy(); }

Side PicturesWindow::SideOf(const AnalysisTab& tab) const { return tab.OwnSide().value_or(Inputs->ChosenSide()); }

void PicturesWindow::LoadChoices(const SettingsStore& store) {
    for (const auto& [name, edit, box, tabs] : RememberedChoices()) {
        // One bad value costs only itself.
        try {
            const QString text = store.ReadString(name, QString());
            if (text.isEmpty()) continue;
            if (edit) edit->setText(text);
            // An index beyond the list, 7 where there are 5 entries, leaves the box as it is. A
            // changed index fires the same signals as a user's choice, but no reading starts
            // before readOnce_ is set.
            const int index = text.toInt();
            if (box && index >= 0 && index < box->count()) box->setCurrentIndex(index);
            if (tabs && index >= 0 && index < tabs->count()) tabs->setCurrentIndex(index);
        } catch (const std::exception&) {
        }
    }
    Filters->LoadChoices(store);
    if (Tabs->currentWidget() != Live) Filters->ShowSummary(SideOf(CurrentTab()));
}

void PicturesWindow::SaveChoices(SettingsStore& store) const {
    for (const auto& [name, edit, box, tabs] : RememberedChoices()) {
        if (edit) store.WriteString(name, edit->text());
        if (box) store.WriteInteger(name, box->currentIndex());
        if (tabs) store.WriteInteger(name, tabs->currentIndex());
    }
    Filters->SaveChoices(store);
}

std::vector<PicturesWindow::Choice> PicturesWindow::RememberedChoices() const {
    // Each row sets exactly one of the three pointers, and LoadChoices and SaveChoices act on the
    // one that is set, so a new choice needs a row here and nothing in either of them.
    return {
        {setting::kAnalysisCall, Inputs->CallEdit, nullptr, nullptr},
        {setting::kAnalysisSide, nullptr, Inputs->SideBox, nullptr},
        {setting::kAnalysisTab, nullptr, nullptr, Tabs},
        {setting::kCompareA, Compare->CallA, nullptr, nullptr},
        {setting::kCompareB, Compare->CallB, nullptr, nullptr},
        {setting::kCompareSide, nullptr, Compare->SideBox, nullptr},
        {setting::kCompareSlot, nullptr, Compare->SlotBox, nullptr},
        {setting::kCompareMethod, nullptr, Compare->MethodBox, nullptr},
        {setting::kCompareTurn, nullptr, Compare->TurnBox, nullptr},
        {setting::kCompareFirst, nullptr, Compare->FirstBox, nullptr},
        {setting::kCompareNames, Compare->NamesEdit, nullptr, nullptr},
        {setting::kCompareStart, Compare->StartEdit, nullptr, nullptr},
        {setting::kCompareEnd, Compare->EndEdit, nullptr, nullptr},
        {setting::kRoseSector, nullptr, Rose->SectorBox, nullptr},
    };
}

// The cast is unchecked: valid only while Live is not the current page.
AnalysisTab& PicturesWindow::CurrentTab() const { return *static_cast<AnalysisTab*>(Tabs->currentWidget()); }

// Without its key the group counts as unread, so once Read has been clicked the next
// ReadAgainIfChanged for it starts a reading.
void PicturesWindow::ShowSpots(std::shared_ptr<const ProcessedSpots> spots) {
    lastRead_.erase(Rose->ReadGroup());  // the rose and the map no longer show the window's own reading
    TakeSpots(std::move(spots));
}

void PicturesWindow::TakeSpots(std::shared_ptr<const ProcessedSpots> spots) {
    spots_ = std::move(spots);
    // Filled before the redraw, so that the map is drawn with a band choice that belongs to the
    // new spots.
    Map->FillBandChoice();
    RedrawCurrent();
}

void PicturesWindow::RedrawCurrent() {
    if (Tabs->currentWidget() == Live) return;
    RunShowingErrors([this] { CurrentTab().Redraw(); }, shell_, this, title_);
}

// A choice that alters a reading must be part of this text, or changing it leaves the old result
// on show. Choosing a second file adds a line, so the key differs and the files are read again.
// Files count by path, not content: one rewritten under the same name gives the same key, and only
// a click on Read, which skips the comparison, is sure to take it in.
std::string PicturesWindow::ReadKey(const AnalysisTab& tab) const {
    std::string key = tab.ReadGroup() + '\n' + tab.ReadChoices() + '\n' + std::string(SideName(SideOf(tab)));
    for (const std::string& call : tab.Calls(Inputs->ChosenCall())) key += '\n' + call;
    if (main_.grid) key += '\n' + main_.grid();
    if (main_.dataFolder) key += '\n' + main_.dataFolder().string();
    for (const std::filesystem::path& file : Inputs->ChosenFiles()) key += '\n' + file.string();
    return key + Filters->Key();
}

void PicturesWindow::ReadClick() {
    if (Tabs->currentWidget() == Live) return;
    // Set before the reading is tried, so even a first click refused for want of files or a call
    // turns on the automatic readings.
    readOnce_ = true;
    StartReading(CurrentTab());
}

void PicturesWindow::StartReading(AnalysisTab& tab) {
    // The folder stands for all the main window's inputs: grid and dataFolder are called below
    // without a test of their own.
    if (!main_.folder) throw AppError("The analysis window has no main window to take its folder and grid from");
    const std::vector<std::filesystem::path> files = Inputs->ChosenFiles();
    if (files.empty()) throw AppError("Choose one or more spot files first");
    RoadSetup setup;
    setup.query.side = SideOf(tab);
    setup.query.calls = tab.Calls(Inputs->ChosenCall());
    // front() needs an entry, so a tab's Calls must return at least one call, if only an empty
    // one, or raise.
    if (setup.query.calls.front().empty()) throw AppError("Type the call first");
    setup.refGrid = main_.grid();
    setup.dataFolder = main_.dataFolder();
    setup.jobs = DefaultJobs();
    if (SpotFilter filter = Filters->Filter(setup.query.side); !filter.Empty()) {
        setup.filter = std::make_shared<const SpotFilter>(std::move(filter));
    }
    // Taken now and not at the end, as the choices can change during the reading: the key stored
    // must name what was read, not what is chosen by then.
    const std::string key = ReadKey(tab);

    AnalysisTab::Reader reader = tab.MakeReader();
    // The checks and the key, which may raise, come before this, so a refused reading leaves the
    // inputs as they were.
    Inputs->ShowRunning(true);
    Inputs->ShowStatus(QString());
    // These touch widgets, which Qt allows only on the window's thread, so ReadingThread has to
    // deliver them there. The tab is held by reference and must outlive the reading.
    ReadingThread::Callbacks callbacks;
    callbacks.progress = [this](int percent) { Inputs->Progress->setValue(percent); };
    callbacks.warn = [this](const std::string& text) { Inputs->AddWarning(FromText(text)); };
    callbacks.finished = [this, &tab, key, count = files.size()](std::exception_ptr error) {
        ReadingEnded(tab, key, count, error);
    };
    // The work holds its own copy of the file list and the tab's reader, and neither this nor a
    // widget, so choices made meanwhile do not reach it through the window.
    reading_->Start(
        std::move(setup),
        [files, reader = std::move(reader)](const RoadSetup& road) {
            // An earlier output is never read as spots: it is left out, and the warning says which and why.
            return reader(WithoutEarlierOutputs(ExpandSpotInputs(files), road.query.calls,
                                                [&road](const std::string& line) {
                                                    if (road.warn) road.warn(line);
                                                }),
                          road);
        },
        std::move(callbacks));
}

void PicturesWindow::ReadingEnded(AnalysisTab& tab, const std::string& key, std::size_t files,
                                  std::exception_ptr error) {
    Inputs->ShowRunning(false);
    // StartReading emptied the status, so text found here came during the reading and must not be
    // replaced by the count of files.
    const bool warned = !Inputs->Status->text().isEmpty();
    if (!error) {
        Inputs->Progress->setValue(100);
        // Stored on success only: after a failure or a cancel the group keeps its earlier key, if
        // any, and the new choices still count as unread.
        lastRead_[tab.ReadGroup()] = key;
        if (!warned) Inputs->ShowStatus(files == 1 ? QStringLiteral("Read 1 file.") : QStringLiteral("Read %1 files.").arg(files));
        RedrawCurrent();
        // Choices changed while the reading was busy started nothing, and the user may have moved
        // to another tab; this catches up with both. A cancelled reading does not come here, or it
        // would start again at once.
        ReadAgainIfChanged();
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const RunCancelled&) {
        Inputs->ShowStatus(QStringLiteral("Cancelled"));
    } catch (...) {
        RunShowingErrors([error] { std::rethrow_exception(error); }, shell_, this, title_);
    }
}

void PicturesWindow::ReadAgainIfChanged() {
    if (!readOnce_ || reading_->Busy() || Tabs->currentWidget() == Live) return;
    AnalysisTab& tab = CurrentTab();
    std::string key;
    try {
        key = ReadKey(tab);
    } catch (const std::exception&) {
        return;  // not readable as it stands (no calls A and B, a bad grid): the user's Read says why
    }
    const auto read = lastRead_.find(tab.ReadGroup());
    if (read != lastRead_.end() && read->second == key) return;
    RunShowingErrors([this, &tab] { StartReading(tab); }, shell_, this, title_);
}

void PicturesWindow::BoundMinimum() {
    const QScreen* shown = screen();
    if (!placed_ || shown == nullptr) return;
    // A layout asking for 700 x 900 on a screen with 1280 x 800 free and a border of 16 x 39 gets
    // a least size of 700 x 761.
    setMinimumSize(minimumSizeHint().boundedTo(shown->availableGeometry().size() - border_));
}

bool PicturesWindow::event(QEvent* event) {
    const bool done = QWidget::event(event);
    // The layout no longer sets the window's least size once placed, so it is worked out again
    // whenever the contents ask for a new layout.
    if (event->type() == QEvent::LayoutRequest) BoundMinimum();
    return done;
}

void PicturesWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ListInputs();
    // Only an empty field is filled, so a remembered call stays. Call A below copies this field
    // and so has to come after it.
    if (Inputs->CallEdit->text().isEmpty() && main_.call) Inputs->CallEdit->setText(main_.call());
    if (Compare->CallA->text().isEmpty()) Compare->CallA->setText(Inputs->CallEdit->text());
    // Beside the main window the first time; after that where the user puts it.
    if (placed_ || parentWidget() == nullptr) return;
    // Set before BoundMinimum is called below, which does nothing until then.
    placed_ = true;
    const QWidget* main = parentWidget()->window();
    const QRect frame = main->frameGeometry();
    const QSize border = frame.size() - main->geometry().size();  // its frame's width and height, ours alike
    const QScreen* screen = main->screen();
    const QRect area = screen ? screen->availableGeometry() : frame;
    const QSize room = area.size() - border;
    // On a small screen, or at a large scale factor, the window fits the screen
    // rather than its content's least size: the pictures then scroll or shrink.
    // The least size is the window's own from here on, not the layout's, which
    // would grow the window past the screen when the filter rows open.
    border_ = border;
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    BoundMinimum();
    resize(size().boundedTo(room));
    // Placed by its client area, as the main window's frame lies around its own: a
    // window not framed yet would otherwise be placed by an unframed corner, and
    // its title bar pushed off the top of the screen.
    const QPoint clientOffset = main->geometry().topLeft() - frame.topLeft();
    // With the main window's frame at (100, 100), 816 wide, and its client area at (108, 131), the
    // offset is (8, 31). Where the right side has room, PlaceBeside puts our frame at (924, 100),
    // and so our client area goes to (932, 131).
    setGeometry(QRect(PlaceBeside(frame, size() + border, area) + clientOffset, size()));
}

}  // namespace tarvonel::shell
