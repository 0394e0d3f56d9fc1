/*
 * Shows a running spot feed as a status line, band counts, the latest spots and two pictures.
 * Connect checks the typed values, builds a Run with everything one connection needs and starts
 * its thread, which searches the feed and sends matches through the filter into the window. The
 * widgets stay with the window's thread: a timer calls Refresh, which takes the feed's status and
 * the window's spots and redraws from them. Destroying the Run stops and joins its thread. Arrange
 * and ShowPictures refit the layout and the pictures when sizes change.
 */
#include "live_tab.h"

#include <atomic>
#include <thread>

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/rose_table.h"
#include "call_field.h"
#include "common/text_rules.h"
#include "live/feed_line.h"
#include "live/feed_recorder.h"
#include "live/feed_settings.h"
#include "live/feed_source.h"
#include "live/live_summary.h"
#include "live/live_window.h"
#include "spotconv/spot_road.h"
#include "settings_store.h"
#include "spots_tabs.h"
#include "spotconv/spot_searcher.h"

namespace tarvonel::shell {

namespace {
constexpr int kRefreshMs = 2000;
// The latest spots' table: its heading and 10 rows of 44 characters, a little more
// for two calls' names.
constexpr int kSpotRows = 11;
constexpr int kSpotRowChars = 48;
}  // namespace

// The pictures last drawn.
struct LiveTab::Pictures {
    // Kept between refreshes so that a resize can fit them again without a new tally; there are
    // none while the first call has no spot in the window.
    TabPicture rose, map;
};

namespace {

// Runs of spaces count as one separator: " A  B " gives A and B. A blank field gives an empty
// list, which Connect refuses.
std::vector<std::string> CallsOf(const QString& text) {
    std::vector<std::string> calls;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) calls.push_back(word.toStdString());
    return calls;
}

}  // namespace

// One connection's reading: the tables, the feed, its searcher on a thread.
struct LiveTab::Run {
    SpotQuery query;
    std::string grid;
    // Both tables stand before the members built from them. Members are destroyed in reverse
    // order, so these outlive the bearing tables, the searcher and the feed.
    LineList skim{LineList::Order::Sorted};
    LineList country{LineList::Order::Sorted};
    std::unique_ptr<BearingTables> tables;
    std::unique_ptr<SpotSearcher> searcher;
    std::unique_ptr<FeedSource> feed;
    std::unique_ptr<FeedRecorder> recorder;
    std::unique_ptr<LiveWindow> window;  // on the feed's clock
    SpotFilter filter;                   // before the window: what it counts
    std::unique_ptr<FilteredSink> filtered;
    std::stop_source stop;
    std::string error;  // set by the thread before `ended`
    std::atomic<bool> ended{false};
    std::thread thread;

    // The thread uses the members through a plain pointer, so it must be joined before any of them
    // goes. The stop request and the feed's Stop() come first, since join() waits for the search
    // to return. The feed is null, and the thread not joinable, when Connect failed before making
    // them.
    ~Run() {
        stop.request_stop();
        if (feed) feed->Stop();
        if (thread.joinable()) thread.join();
    }
};

LiveTab::LiveTab(QWidget* parent) : QWidget(parent) {
    SideBox = new QComboBox;
    SideBox->addItems({QStringLiteral("heard"), QStringLiteral("beacon")});
    CallEdit = new QLineEdit;
    CallEdit->setPlaceholderText(QStringLiteral("CALL, or A B to compare"));
    CallEdit->setMinimumWidth(CallFieldWidth(*CallEdit, 2));  // A and B show whole
    LoginEdit = new QLineEdit;
    LoginEdit->setPlaceholderText(QStringLiteral("your own call"));
    HostEdit = new QLineEdit(QStringLiteral("telnet.reversebeacon.net"));
    PortEdit = new QLineEdit(QStringLiteral("7000"));
    MinutesEdit = new QLineEdit(QString::number(kDefaultWindowMinutes));
    // Five digits wide: a port, or minutes up to a day.
    for (QLineEdit* number : {PortEdit, MinutesEdit})
        number->setMaximumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    ConnectButton = new QPushButton(QStringLiteral("Connect"));
    RecordButton = new QPushButton(QStringLiteral("Record to folder"));
    StatusLabel = new QLabel(QStringLiteral("not connected"));
    // As the other tabs' views: each picture follows its area's size and never sets
    // the window's least size, and scrolls where its text needs more room.
    rose_ = MakePictureView(this);
    map_ = MakePictureView(this);
    RoseView = rose_.view;
    MapView = map_.view;
    BandsLabel = new QLabel;
    BandsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BandsLabel->setFont(QFont(QStringLiteral("monospace")));
    SpotList = new QListWidget;
    SpotList->setFont(QFont(QStringLiteral("monospace")));

    auto* form = new QFormLayout;
    auto* sideRow = new QHBoxLayout;
    sideRow->addWidget(SideBox);
    sideRow->addWidget(CallEdit, 1);
    form->addRow(QStringLiteral("Call"), sideRow);
    // The connection in one row, to leave the pictures the height.
    auto* hostRow = new QHBoxLayout;
    hostRow->addWidget(LoginEdit, 1);
    hostRow->addWidget(new QLabel(QStringLiteral("Host, port")));
    hostRow->addWidget(HostEdit, 2);
    hostRow->addWidget(PortEdit);
    hostRow->addWidget(new QLabel(QStringLiteral("Minutes")));
    hostRow->addWidget(MinutesEdit);
    form->addRow(QStringLiteral("Login"), hostRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ConnectButton);
    buttons->addWidget(RecordButton);
    buttons->addStretch(1);
    pictureRow_ = new QHBoxLayout;
    pictureRow_->addWidget(rose_.scroll, 1);
    pictureRow_->addWidget(map_.scroll, 1);
    listsBox_ = new QWidget;
    lists_ = new QBoxLayout(QBoxLayout::TopToBottom, listsBox_);
    lists_->setContentsMargins(0, 0, 0, 0);
    lists_->addWidget(BandsLabel);
    lists_->addWidget(SpotList, 1);
    // The pictures and the lists in an area of their own that scrolls where the tab
    // is lower than they need (a small screen, a large scale factor): the controls
    // above keep their size and stay in view, and the tab never sets the window a
    // least height its screen has no room for.
    lowerBox_ = new QWidget;
    lower_ = new QBoxLayout(QBoxLayout::TopToBottom, lowerBox_);
    lower_->setContentsMargins(0, 0, 0, 0);
    lower_->addLayout(pictureRow_, 1);
    lower_->addWidget(listsBox_);
    lower_->setAlignment(pictureRow_, Qt::AlignTop);  // where the lists beside them are the higher
    lowerScroll_ = new QScrollArea;
    lowerScroll_->setWidget(lowerBox_);
    lowerScroll_->setWidgetResizable(true);
    lowerScroll_->setFrameShape(QFrame::NoFrame);
    // The tab's own background shows through, as where nothing scrolls.
    lowerScroll_->viewport()->setAutoFillBackground(false);
    // setWidget() switches this on for the box it is given, so it is cleared after that call.
    lowerBox_->setAutoFillBackground(false);
    // The split between pictures and lists depends on this area's size, so eventFilter() calls
    // Arrange() whenever it is resized.
    lowerScroll_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(StatusLabel);
    layout->addWidget(lowerScroll_, 1);

    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] { Refresh(); });
    connect(ConnectButton, &QPushButton::clicked, this, [this] {
        try {
            // One button does both: a run_ that is set means connected. An exception must not pass
            // into Qt's event loop, so it ends here as red status text.
            run_ ? Disconnect() : Connect();
        } catch (const std::exception& e) {
            run_.reset();
            StatusLabel->setStyleSheet(QStringLiteral("color: red"));
            StatusLabel->setText(QString::fromStdString(e.what()));
        }
    });
    connect(RecordButton, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Record to folder"));
        if (!folder.isEmpty()) recordFolder_ = folder.toStdString();
        RecordButton->setText(recordFolder_.empty() ? QStringLiteral("Record to folder")
                                                    : QStringLiteral("Recording to ") + folder);
    });
}

// Defaulted here, where Run and Pictures are complete types, so that the pointers owning them can
// delete them. Deleting a live Run waits for its thread.
LiveTab::~LiveTab() = default;

bool LiveTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lowerScroll_ && event->type() == QEvent::Resize) Arrange();
    // A picture's area changed, not its data: the pictures already held are fitted again and no
    // spot is read.
    if ((watched == rose_.scroll->viewport() || watched == map_.scroll->viewport()) && event->type() == QEvent::Resize)
        ShowPictures();
    return QWidget::eventFilter(watched, event);
}

// The height the lists need when they stand below the pictures. With lines of 15 pixels, a frame
// of 1 and a scroll bar of 14, the spot list needs 11 * 15 + 2 + 14 = 181; a taller band label
// raises that.
int LiveTab::ListsHeight() const {
    const QFontMetrics metrics(SpotList->font());
    const int edges = 2 * SpotList->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return std::max(metrics.lineSpacing() * kSpotRows + edges, BandsLabel->sizeHint().height());
}

// Puts the lists beside the pictures or below them, whichever leaves the two square pictures
// larger. Each branch sets the direction and also lifts the size limits the other one set, so the
// layout can switch back and forth.
void LiveTab::Arrange() {
    // The room as if no scroll bar showed: what it is laid out for does not turn on
    // the bars its layout shows.
    const QSize room = lowerScroll_->maximumViewportSize();
    // An area this small has not been laid out yet or has no room to share; a later resize calls
    // again.
    if (room.width() < 2 || room.height() < 2) return;
    const QFontMetrics metrics(SpotList->font());
    const int edges = 2 * SpotList->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int listsWide = metrics.horizontalAdvance(QString(kSpotRowChars, QLatin1Char('0'))) + edges;
    const int listsHigh = ListsHeight();
    // A style may report -1 for a spacing it leaves open, which must not count as extra room.
    const int gap = std::max(0, lower_->spacing());
    // The pictures' height with the lists below them, as the other tabs fit a
    // picture above what scrolls under it.
    const int picturesHigh = PictureRoom(room, listsHigh + gap).height();
    // The side of the two square pictures either way.
    const int beside = std::min((room.width() - listsWide - gap) / 2, room.height());
    const int below = std::min(room.width() / 2, picturesHigh);
    if (beside > below) {
        lower_->setDirection(QBoxLayout::LeftToRight);
        lists_->setDirection(QBoxLayout::TopToBottom);
        // Lifts the fixed height of the stacked layout, which would otherwise keep the lists short
        // beside the pictures.
        listsBox_->setMinimumHeight(0);
        listsBox_->setMaximumHeight(QWIDGETSIZE_MAX);
        listsBox_->setFixedWidth(listsWide);
        // The pictures as high as the area: lists that need more scroll beside them.
        for (QScrollArea* picture : {rose_.scroll, map_.scroll})
            picture->setMaximumHeight(std::max(room.height(), picture->minimumHeight()));
        lowerBox_->setMinimumHeight(0);
    } else {
        lower_->setDirection(QBoxLayout::TopToBottom);
        lists_->setDirection(QBoxLayout::LeftToRight);
        listsBox_->setMinimumWidth(0);
        listsBox_->setMaximumWidth(QWIDGETSIZE_MAX);
        listsBox_->setFixedHeight(listsHigh);
        for (QScrollArea* picture : {rose_.scroll, map_.scroll}) picture->setMaximumHeight(QWIDGETSIZE_MAX);
        // This least height is what makes the area scroll: with pictures of 400, a gap of 6 and
        // lists of 181 the box needs 587, and a lower area shows a scroll bar instead of squeezing
        // them.
        lowerBox_->setMinimumHeight(std::max(picturesHigh, rose_.scroll->minimumHeight()) + gap + listsHigh);
    }
}

// Fits the held pictures to their areas as they are now; called for new pictures and for a resize,
// which may come before there are any.
void LiveTab::ShowPictures() {
    if (!pictures_) return;
    ShowFitted(rose_, pictures_->rose.draw, pictures_->rose.fit);
    ShowFitted(map_, pictures_->map.draw, pictures_->map.fit);
}

void LiveTab::SetSources(std::function<std::string()> dataFolder, std::function<std::string()> grid) {
    dataFolder_ = std::move(dataFolder);
    grid_ = std::move(grid);
}

// The host and port already in the fields serve as defaults, so a store without them leaves the
// constructor's values. A null store is allowed: nothing is loaded, and Connect then saves
// nothing.
void LiveTab::UseSettings(SettingsStore* store) {
    store_ = store;
    if (!store_) return;
    LoginEdit->setText(store_->ReadString(setting::kLiveLogin, QString()));
    HostEdit->setText(store_->ReadString(setting::kLiveHost, HostEdit->text()));
    PortEdit->setText(store_->ReadString(setting::kLivePort, PortEdit->text()));
    MinutesEdit->setText(QString::number(store_->ReadInteger(setting::kLiveMinutes, kDefaultWindowMinutes)));
}

void LiveTab::Connect() {
    // toInt() gives 0 for empty text or text that is no number, so the range check below refuses
    // those too.
    const int minutes = MinutesEdit->text().toInt();
    if (minutes < 1 || minutes > 1440) {
        StatusLabel->setText(QStringLiteral("The window's minutes must be a whole number from 1 to 1440"));
        return;
    }
    // Built apart from run_, which is set only once the thread runs: a return or an exception on
    // the way discards the half-built Run and leaves the tab unconnected.
    auto run = std::make_unique<Run>();
    run->query.side = SideBox->currentIndex() == 0 ? Side::Heard : Side::Beacon;
    run->query.calls = CallsOf(CallEdit->text());
    const std::string login(Trim(LoginEdit->text().toStdString()));
    if (run->query.calls.empty() || run->query.calls.size() > 2 || login.empty()) {
        StatusLabel->setText(QStringLiteral("Give a call (or two) and your own call to log in"));
        return;
    }
    const std::string portText(Trim(PortEdit->text().toStdString()));
    const std::optional<std::vector<unsigned short>> ports = FeedPortsOf(portText);
    if (!ports) {
        StatusLabel->setText(QString::fromStdString("The port must be 7000, 7001, both or a port number (got " +
                                                    portText + ")"));
        return;
    }
    // A filter value that names nothing raises an error; its message goes to the status line and
    // no connection is made.
    try {
        if (filter_) run->filter = filter_(run->query.side);
    } catch (const std::exception& error) {
        StatusLabel->setText(QString::fromUtf8(error.what()));
        return;
    }
    // Saved only after the checks above have passed, so refused input never replaces the stored
    // values.
    if (store_) {
        store_->WriteString(setting::kLiveLogin, QString::fromStdString(login));
        store_->WriteString(setting::kLiveHost, HostEdit->text().trimmed());
        store_->WriteString(setting::kLivePort, PortEdit->text().trimmed());
        store_->WriteInteger(setting::kLiveMinutes, minutes);
    }
    // Where SetSources gave no functions, the grid is JN97 and the tables are looked for in the
    // current folder.
    run->grid = grid_ ? grid_() : std::string("JN97");
    const std::filesystem::path data = dataFolder_ ? std::filesystem::path(dataFolder_()) : std::filesystem::path(".");
    LoadTableIfPresent(run->skim, data / "skim.txt");
    LoadTableIfPresent(run->country, data / "ctybasic.txt");
    run->skim.Count();
    run->country.Count();
    run->tables = std::make_unique<BearingTables>(run->query.calls, run->grid, run->skim, run->country);
    run->searcher = std::make_unique<SpotSearcher>(run->query, *run->tables);
    FeedSettings settings;
    settings.login = login;
    settings.host = HostEdit->text().trimmed().toStdString();
    settings.ports = *ports;
    run->feed = std::make_unique<FeedSource>(settings, run->country);
    run->window = std::make_unique<LiveWindow>(run->feed->FeedTime(), minutes);
    run->filtered = std::make_unique<FilteredSink>(*run->window, run->filter, run->query.calls.size());
    // The recorder belongs to this connection: a folder chosen while connected is used from the
    // next Connect.
    if (!recordFolder_.empty()) {
        run->recorder = std::make_unique<FeedRecorder>(recordFolder_);
        // Set before Start(), so that the first lines are recorded too. The archive's header line
        // is left out of what goes to the recorder.
        run->feed->SetLineObserver([r = run.get()](std::string_view line) {
            if (line != kArchiveHeader) r->recorder->Write(line);
        });
    }
    run->feed->Start();
    // The pointer stays good after run is moved into run_ below: the move hands over ownership,
    // and the Run itself keeps its address.
    Run* r = run.get();
    r->thread = std::thread([r] {
        // An exception leaving a thread's function would end the program. A cancelled search is
        // the normal end and leaves error empty; any other failure leaves its message for Refresh.
        try {
            r->searcher->Search(*r->feed, *r->filtered, r->stop.get_token(), [](std::uintmax_t) {});
        } catch (const SearchCancelled&) {
        } catch (const std::exception& e) {
            r->error = e.what();
        }
        // Set last: the atomic store makes the text in error visible to the thread that sees ended
        // as true, so error needs no lock.
        r->ended = true;
    });
    run_ = std::move(run);
    ConnectButton->setText(QStringLiteral("Disconnect"));
    timer_->start();
    // Shows the connection's state at once instead of after the first 2 seconds.
    Refresh();
}

void LiveTab::Disconnect() {
    timer_->stop();
    // Waits for the search thread to finish, so nothing of the old connection is running when the
    // button offers Connect again.
    run_.reset();
    ConnectButton->setText(QStringLiteral("Connect"));
    StatusLabel->setStyleSheet({});
    StatusLabel->setText(QStringLiteral("not connected"));
}

void LiveTab::Refresh() {
    if (!run_) return;
    const FeedStatus status = run_->feed->Status();
    const std::vector<WindowSpot> spots = run_->window->Spots();
    if (run_->ended) {
        // Copied before Disconnect(), which destroys the Run holding the text. The status is set
        // after it, because Disconnect() writes its own "not connected" there.
        const QString error = QString::fromStdString(run_->error.empty() ? std::string("stopped") : run_->error);
        Disconnect();
        StatusLabel->setStyleSheet(QStringLiteral("color: red"));
        StatusLabel->setText(error);
        return;
    }
    const bool reconnecting = status.state == FeedStatus::State::Reconnecting;
    StatusLabel->setStyleSheet(reconnecting ? QStringLiteral("color: red") : QString());
    StatusLabel->setText(QString::fromStdString(FeedStateText(status) + ", " + std::to_string(spots.size()) +
                                                " spots in the window, last line " +
                                                (status.lastSpotTime.empty() ? "-" : status.lastSpotTime) +
                                                (run_->filter.Empty() ? std::string() : " · " + run_->filter.Description())));
    // The per-band counts and the latest spots are the command line's screen, as it prints them.
    LiveView view{run_->query, run_->grid, MinutesEdit->text().toInt(), status, 0};
    const std::string screen = LiveScreenText(view, spots);
    // The two headings mark where the screen text is cut: the band counts run from the first up to
    // the second, and the spots from the second to the end. They must match the headings
    // LiveScreenText prints; without both, the band label keeps its earlier text.
    const std::size_t bandsAt = screen.find("band    spots");
    const std::size_t table = screen.find("time  partner");
    if (bandsAt != std::string::npos && table != std::string::npos) {
        BandsLabel->setText(QString::fromStdString(screen.substr(bandsAt, table - bandsAt)).trimmed());
        Arrange();  // more bands may need more height below the pictures
    }
    // Rebuilt whole at each refresh, with the table's heading as its first row.
    SpotList->clear();
    if (table != std::string::npos)
        for (const QString& row : QString::fromStdString(screen.substr(table)).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            SpotList->addItem(row);
    // The rose and the map of the (first) call's spots, by the same tally and
    // drawing as the Rose and Map tabs and the command line's rose and map.
    std::vector<WindowSpot> first;
    // With two calls typed, the status line and the lists are given the spots of both, while the
    // pictures take those of call 0 alone.
    for (const WindowSpot& s : spots)
        if (s.call == 0) first.push_back(s);
    if (first.empty()) {
        // Dropped so that a later resize does not bring back pictures of spots that have left the
        // window.
        pictures_.reset();
        for (QLabel* label : {RoseView, MapView}) {
            label->setPixmap(QPixmap());
            label->setText(QStringLiteral("No spot in the window yet"));
            // The label may still have the size of its last picture; at its parent's size the text
            // fits the visible area.
            label->resize(label->parentWidget()->size());
        }
        return;
    }
    ProcessedSpots shown;
    KeepWindowSpots(first, shown.tally);
    shown.beacon = run_->query.calls.front();
    shown.grid = run_->grid;
    shown.side = run_->query.side;
    shown.filters = run_->filter.Description();
    PictureStyle style;
    // QFontInfo gives the size in pixels even where the font was set in points, for which QFont
    // itself would report -1.
    style.minFontPixels = QFontInfo(font()).pixelSize();
    pictures_ = std::make_unique<Pictures>(Pictures{RosePictureOf(shown, kDefaultSectorDegrees, false, style),
                                                    MapPictureOf(shown, std::string(), 0, style)});
    ShowPictures();
}

}  // namespace tarvonel::shell
