// Drives the window through a "Process File" and saves what it shows, for the
// screenshots in docs/ (scripts/screenshots runs it under Xvfb). It works in the
// current folder's parent, as the window does on its first start. The analysis
// shot then opens the analysis window, reads NAME and the --also files there on
// the tab and side given (calls CALL and B on Compare) and saves that window.
//
//   window_shots [--shot window|analysis] --file NAME --call CALL --grid GRID [--build-skim]
//                [--also NAME] [--tab TAB] [--side beacon|heard] [--call-b B] [--by-band] --out FILE.png
//                [--maximize] [--whole-screen] [--band LIST] [--hours H-H] [--per-skimmer]
//   window_shots --list     the pictures (--shot) it can take, one a line
//
// --maximize maximizes the window shot; --whole-screen saves the whole screen, the
// window manager's frames included, and tells on stderr where each window's
// frame lies within the screen's available area.
#include <cstdio>
#include <cstring>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <cstdlib>
#include <QTest>

#include "Unit1.h"
#include "analysis_inputs.h"
#include "check_list.h"
#include "filter_bar.h"
#include "compare_tab.h"
#include "file_list.h"
#include "hours_tab.h"
#include "live_tab.h"
#include "platform_shell.h"
#include "timeline_tab.h"

namespace {

using tarvonel::shell::PlatformShell;
using tarvonel::shell::TForm1;

// Opens nothing, asks nothing, and tells of every error box on stderr.
class QuietShell : public PlatformShell {
public:
    void OpenInTextEditor(const QString&, const EditorFailed&) override {}
    bool OpenInBrowser(const QString&) override { return true; }
    void ShowErrorBox(QWidget*, const QString&, const QString& message) override {
        std::fprintf(stderr, "window_shots: error box: %s\n", qPrintable(message));
        failed = true;
    }
    bool AskYesNo(QWidget*, const QString&, const QString& question) override {
        std::fprintf(stderr, "window_shots: answered No to: %s\n", qPrintable(question));
        return false;
    }
    bool failed = false;
};

struct Options {
    QString shot = QStringLiteral("window");
    QString file, call, grid, out;
    bool buildSkim = false;
    QStringList also;  // more files the analysis window reads
    QString tab = QStringLiteral("Compare");
    QString port;         // live: the test feed's port on 127.0.0.1
    int waitSeconds = 20;  // live: how long the feed runs before the picture
    QString side = QStringLiteral("beacon");
    QString callB;
    bool byBand = false;
    bool maximize = false;
    bool wholeScreen = false;
    QString bands, hours;  // the analysis window's filters, its filter bar shown
    bool perSkimmer = false;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--build-skim") options.buildSkim = true;
        else if (arg == "--by-band") options.byBand = true;
        else if (arg == "--maximize") options.maximize = true;
        else if (arg == "--whole-screen") options.wholeScreen = true;
        else if (arg == "--per-skimmer") options.perSkimmer = true;
        else if (arg == "--band" && hasValue) options.bands = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--hours" && hasValue) options.hours = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--also" && hasValue) options.also << QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--tab" && hasValue) options.tab = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--side" && hasValue) options.side = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--call-b" && hasValue) options.callB = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--shot" && hasValue) options.shot = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--file" && hasValue) options.file = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--call" && hasValue) options.call = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--grid" && hasValue) options.grid = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--out" && hasValue) options.out = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--port" && hasValue) options.port = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--wait" && hasValue) options.waitSeconds = std::atoi(argv[++i]);
        else return false;
    }
    if (options.shot == QStringLiteral("live")) return !options.port.isEmpty() && !options.out.isEmpty();
    const bool known = options.shot == QStringLiteral("window") || options.shot == QStringLiteral("analysis");
    return known && !options.file.isEmpty() && !options.out.isEmpty();
}

// Opens the analysis window on the options' files, side, calls and tab, reads
// them, and gives the window; null (and a message) when that fails.
tarvonel::shell::PicturesWindow* ReadInAnalysis(TForm1& form, const Options& options) {
    using tarvonel::shell::PicturesWindow;
    form.Button9->click();
    PicturesWindow* window = form.Pictures;
    if (!QTest::qWaitForWindowExposed(window)) return nullptr;
    const QStringList files = QStringList{options.file} + options.also;
    for (int row = 0; row < window->Inputs->Files->count(); ++row) {
        QListWidgetItem* item = window->Inputs->Files->item(row);
        item->setSelected(files.contains(item->text()));
    }
    const QString side = options.side == QStringLiteral("heard") ? QStringLiteral("Heard") : QStringLiteral("Skimmer hears");
    window->Inputs->SideBox->setCurrentIndex(window->Inputs->SideBox->findText(side));
    window->Inputs->CallEdit->setText(options.call);
    window->Compare->CallA->setText(options.call);
    window->Compare->CallB->setText(options.callB);
    window->Compare->SideBox->setCurrentIndex(window->Compare->SideBox->findText(side));
    window->Compare->PerSkimmerBox->setChecked(options.perSkimmer);
    if (!options.bands.isEmpty() || !options.hours.isEmpty()) {
        window->Filters->ShowButton->setChecked(true);
        window->Filters->Bands->SetText(options.bands);
        window->Filters->HoursEdit->setText(options.hours);
    }
    for (int i = 0; i < window->Tabs->count(); ++i) {
        if (window->Tabs->tabText(i) == options.tab) window->Tabs->setCurrentIndex(i);
    }
    window->ByBandBox->setChecked(options.byBand);
    window->Hours->ByBandBox->setChecked(options.byBand);
    window->Timeline->ByBandBox->setChecked(options.byBand);
    window->Inputs->ReadButton->click();
    while (window->Reading()) QTest::qWait(50);
    return window;
}

// The Live tab connected to the test feed on 127.0.0.1 for `waitSeconds`.
QWidget* ShowLive(TForm1& form, const Options& options) {
    using tarvonel::shell::PicturesWindow;
    form.Button9->click();
    PicturesWindow* window = form.Pictures;
    if (!QTest::qWaitForWindowExposed(window)) return nullptr;
    window->Tabs->setCurrentWidget(window->Live);
    window->Live->SideBox->setCurrentIndex(options.side == QStringLiteral("beacon") ? 1 : 0);
    window->Live->CallEdit->setText(options.callB.isEmpty() ? options.call : options.call + ' ' + options.callB);
    window->Live->LoginEdit->setText(QStringLiteral("N0CALL"));
    window->Live->HostEdit->setText(QStringLiteral("127.0.0.1"));
    window->Live->PortEdit->setText(options.port);
    window->Live->ConnectButton->click();
    QTest::qWait(options.waitSeconds * 1000);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        // Each picture this driver can take, one a line.
        std::puts("window");
        std::puts("analysis");
        std::puts("live");
        return 0;
    }
    QApplication app(argc, argv);
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs("usage: window_shots [--shot window|analysis] --file NAME --call CALL --grid GRID [--build-skim]\n"
                   "                    [--also NAME] [--tab TAB] [--side beacon|heard] [--call-b B] [--by-band]\n"
                   "                    [--maximize] [--whole-screen] --out FILE.png\n"
                   "       window_shots --shot live --port PORT --call CALL [--call-b B] --grid GRID [--side beacon|heard]\n"
                   "                    [--build-skim] [--wait SECONDS] [--maximize] --out FILE.png\n",
                   stderr);
        return 2;
    }
    QuietShell shell;
    TForm1 form(shell);
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;

    form.Edit1->setText(options.grid);
    form.Edit2->setText(options.call);
    if (options.buildSkim) form.Button3->click();
    if (options.shot == QStringLiteral("live")) {
        QWidget* live = ShowLive(form, options);
        if (live == nullptr) return 1;
        if (options.maximize) {
            live->showMaximized();
            QTest::qWait(2500);  // maximized, laid out, and one more refresh of the feed drawn at the new size
        }
        if (!live->grab().save(options.out)) return 1;
        return shell.failed ? 1 : 0;
    }
    const QList<QListWidgetItem*> found = form.FileListBox1->findItems(options.file, Qt::MatchExactly);
    if (found.isEmpty()) {
        std::fprintf(stderr, "window_shots: %s is not in the file list\n", qPrintable(options.file));
        return 1;
    }
    form.FileListBox1->setCurrentItem(found.front());
    form.Button1->click();
    QTest::qWait(300);  // lets the window settle before the picture is taken

    QWidget* shot = &form;
    if (options.shot == QStringLiteral("analysis")) {
        shot = ReadInAnalysis(form, options);
        if (shot == nullptr) return 1;
        QTest::qWait(300);
    }
    if (options.maximize) {
        shot->showMaximized();
        QTest::qWait(800);  // the window manager maximizes it, then the window lays itself out
    }
    const QImage image = options.wholeScreen ? shot->screen()->grabWindow(0).toImage() : shot->grab().toImage();
    if (options.wholeScreen) {
        for (const QWidget* window : {static_cast<const QWidget*>(&form), static_cast<const QWidget*>(form.Pictures)}) {
            if (window == nullptr || !window->isVisible()) continue;
            const QRect frame = window->frameGeometry();
            const QRect area = window->screen()->availableGeometry();
            std::fprintf(stderr, "window_shots: %s frame %d,%d %dx%d in available %d,%d %dx%d: %s\n",
                         qPrintable(window->windowTitle()), frame.x(), frame.y(), frame.width(), frame.height(),
                         area.x(), area.y(), area.width(), area.height(),
                         area.contains(frame) ? "inside" : "NOT inside");
        }
    }
    if (!image.save(options.out)) {
        std::fprintf(stderr, "window_shots: cannot write %s\n", qPrintable(options.out));
        return 1;
    }
    return shell.failed ? 1 : 0;
}
