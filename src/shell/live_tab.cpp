#include "live_tab.h"

#include <atomic>
#include <thread>

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "analysis/spot_tally.h"
#include "common/text_rules.h"
#include "drawing/picture_file.h"
#include "drawing/rose_picture.h"
#include "live/feed_line.h"
#include "live/feed_recorder.h"
#include "live/feed_source.h"
#include "live/live_summary.h"
#include "live/live_window.h"
#include "spotconv/spot_road.h"
#include "settings_store.h"
#include "spotconv/spot_searcher.h"

namespace tarvonel::shell {

namespace {
constexpr int kRefreshMs = 2000;
}  // namespace

// Named, not anonymous: LiveTab::Run holds one.
namespace livetab {
class WindowSink : public SpotSink {
public:
    explicit WindowSink(LiveWindow& window) : window_(window) {}
    void Keep(const KeptSpot& spot) override { window_.Keep(spot); }

private:
    LiveWindow& window_;
};
}  // namespace livetab

namespace {

std::vector<std::string> CallsOf(const QString& text) {
    std::vector<std::string> calls;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) calls.push_back(word.toStdString());
    return calls;
}

}  // namespace

// One connection's reading: the tables, the feed, its searcher on a thread.
struct LiveTab::Run {
    explicit Run(int minutes) : window(minutes) {}
    SpotQuery query;
    std::string grid;
    LineList skim{LineList::Order::Sorted};
    LineList country{LineList::Order::Sorted};
    std::unique_ptr<BearingTables> tables;
    std::unique_ptr<SpotSearcher> searcher;
    std::unique_ptr<FeedSource> feed;
    std::unique_ptr<FeedRecorder> recorder;
    LiveWindow window;
    livetab::WindowSink sink{window};
    SpotFilter filter;  // before the window: what it counts
    std::unique_ptr<FilteredSink> filtered;
    std::stop_source stop;
    std::string error;  // set by the thread before `ended`
    std::atomic<bool> ended{false};
    std::thread thread;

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
    LoginEdit = new QLineEdit;
    LoginEdit->setPlaceholderText(QStringLiteral("your own call"));
    HostEdit = new QLineEdit(QStringLiteral("telnet.reversebeacon.net"));
    PortEdit = new QLineEdit(QStringLiteral("7000"));
    MinutesEdit = new QLineEdit(QString::number(kDefaultWindowMinutes));
    ConnectButton = new QPushButton(QStringLiteral("Connect"));
    RecordButton = new QPushButton(QStringLiteral("Record to folder"));
    StatusLabel = new QLabel(QStringLiteral("not connected"));
    RoseView = new QLabel;
    // As the other tabs' views: the rose follows the view's size and never sets the
    // window's least size.
    RoseView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    RoseView->setMinimumSize(160, 120);
    RoseView->setAlignment(Qt::AlignCenter);
    BandsLabel = new QLabel;
    BandsLabel->setFont(QFont(QStringLiteral("monospace")));
    SpotList = new QListWidget;
    SpotList->setFont(QFont(QStringLiteral("monospace")));

    auto* form = new QFormLayout;
    auto* sideRow = new QHBoxLayout;
    sideRow->addWidget(SideBox);
    sideRow->addWidget(CallEdit, 1);
    form->addRow(QStringLiteral("Call"), sideRow);
    form->addRow(QStringLiteral("Login"), LoginEdit);
    auto* hostRow = new QHBoxLayout;
    hostRow->addWidget(HostEdit, 1);
    hostRow->addWidget(PortEdit);
    form->addRow(QStringLiteral("Host, port"), hostRow);
    form->addRow(QStringLiteral("Minutes"), MinutesEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ConnectButton);
    buttons->addWidget(RecordButton);
    buttons->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(RoseView, 3);
    auto* lists = new QVBoxLayout;
    lists->addWidget(BandsLabel);
    lists->addWidget(SpotList, 1);
    lower->addLayout(lists, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(StatusLabel);
    layout->addLayout(lower, 1);

    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] { Refresh(); });
    connect(ConnectButton, &QPushButton::clicked, this, [this] {
        try {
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

LiveTab::~LiveTab() = default;

void LiveTab::SetSources(std::function<std::string()> dataFolder, std::function<std::string()> grid) {
    dataFolder_ = std::move(dataFolder);
    grid_ = std::move(grid);
}

void LiveTab::UseSettings(SettingsStore* store) {
    store_ = store;
    if (!store_) return;
    LoginEdit->setText(store_->ReadString(setting::kLiveLogin, QString()));
    HostEdit->setText(store_->ReadString(setting::kLiveHost, HostEdit->text()));
    PortEdit->setText(store_->ReadString(setting::kLivePort, PortEdit->text()));
    MinutesEdit->setText(QString::number(store_->ReadInteger(setting::kLiveMinutes, kDefaultWindowMinutes)));
}

void LiveTab::Connect() {
    const int minutes = MinutesEdit->text().toInt();
    if (minutes < 1 || minutes > 1440) {
        StatusLabel->setText(QStringLiteral("The window's minutes must be a whole number from 1 to 1440"));
        return;
    }
    auto run = std::make_unique<Run>(minutes);
    run->query.side = SideBox->currentIndex() == 0 ? Side::Heard : Side::Beacon;
    run->query.calls = CallsOf(CallEdit->text());
    const std::string login(Trim(LoginEdit->text().toStdString()));
    if (run->query.calls.empty() || run->query.calls.size() > 2 || login.empty()) {
        StatusLabel->setText(QStringLiteral("Give a call (or two) and your own call to log in"));
        return;
    }
    try {
        if (filter_) run->filter = filter_(run->query.side);
    } catch (const std::exception& error) {
        StatusLabel->setText(QString::fromUtf8(error.what()));
        return;
    }
    run->filtered = std::make_unique<FilteredSink>(run->sink, run->filter, run->query.calls.size());
    if (store_) {
        store_->WriteString(setting::kLiveLogin, QString::fromStdString(login));
        store_->WriteString(setting::kLiveHost, HostEdit->text().trimmed());
        store_->WriteString(setting::kLivePort, PortEdit->text().trimmed());
        store_->WriteInteger(setting::kLiveMinutes, minutes);
    }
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
    settings.ports = PortEdit->text().trimmed() == QStringLiteral("both")
                         ? std::vector<unsigned short>{7000, 7001}
                         : std::vector<unsigned short>{static_cast<unsigned short>(PortEdit->text().toUInt())};
    run->feed = std::make_unique<FeedSource>(settings, run->country);
    if (!recordFolder_.empty()) {
        run->recorder = std::make_unique<FeedRecorder>(recordFolder_);
        run->feed->SetLineObserver([r = run.get()](std::string_view line) {
            if (line != kArchiveHeader) r->recorder->Write(line);
        });
    }
    run->feed->Start();
    Run* r = run.get();
    r->thread = std::thread([r] {
        try {
            r->searcher->Search(*r->feed, *r->filtered, r->stop.get_token(), [](std::uintmax_t) {});
        } catch (const SearchCancelled&) {
        } catch (const std::exception& e) {
            r->error = e.what();
        }
        r->ended = true;
    });
    run_ = std::move(run);
    ConnectButton->setText(QStringLiteral("Disconnect"));
    timer_->start();
    Refresh();
}

void LiveTab::Disconnect() {
    timer_->stop();
    run_.reset();
    ConnectButton->setText(QStringLiteral("Connect"));
    StatusLabel->setStyleSheet({});
    StatusLabel->setText(QStringLiteral("not connected"));
}

void LiveTab::Refresh() {
    if (!run_) return;
    const FeedStatus status = run_->feed->Status();
    const std::vector<WindowSpot> spots = run_->window.Spots();
    if (run_->ended) {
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
    std::string bands = "band    spots partners median dB\n";
    for (const LiveBand& band : LiveBands(spots)) {
        char line[96];
        std::snprintf(line, sizeof line, "%-7s %5zu %8zu %9s\n", band.band.c_str(), band.spots, band.partners,
                      band.medianDb ? std::to_string(static_cast<int>(*band.medianDb)).c_str() : "-");
        bands += line;
    }
    BandsLabel->setText(QString::fromStdString(bands));
    SpotList->clear();
    LiveView view{run_->query, run_->grid, MinutesEdit->text().toInt(), status, 0};
    const std::string screen = LiveScreenText(view, spots);
    const std::size_t table = screen.find("time  partner");
    if (table != std::string::npos)
        for (const QString& row : QString::fromStdString(screen.substr(table)).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            SpotList->addItem(row);
    if (spots.empty()) return;
    SpotTally tally;
    KeepWindowSpots(spots, tally);
    const std::vector<RoseRow> rows = BuildRoseTable(tally, kDefaultSectorDegrees, false);
    PictureCaption caption = CaptionOf(tally, run_->query.calls.front(), run_->grid, run_->query.side);
    caption.filters = run_->filter.Description();
    const QSize size = RoseView->size().expandedTo(QSize(160, 120));
    const QImage image = RenderPicture(size, [&](QPainter& painter, const QRectF& area) {
        DrawRose(painter, area, rows, kDefaultSectorDegrees, caption);
    });
    RoseView->setPixmap(QPixmap::fromImage(image));
}

}  // namespace tarvonel::shell
