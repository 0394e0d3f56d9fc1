// Drives the window through a "Process File" and saves what it shows, for the
// screenshots in docs/ (scripts/screenshots runs it under Xvfb). It works in the
// current folder's parent, as the window does on its first start.
//
//   window_shots [--shot window] --file NAME --call CALL --grid GRID [--build-skim] --out FILE.png
//   window_shots --list     the pictures (--shot) it can take, one a line
#include <cstdio>
#include <cstring>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "Unit1.h"
#include "file_list.h"
#include "platform_shell.h"

namespace {

using tarvonel::shell::PlatformShell;
using tarvonel::shell::TForm1;

// Opens nothing, asks nothing, and tells of every error box on stderr.
class QuietShell : public PlatformShell {
public:
    void OpenInTextEditor(const QString&, const EditorFailed&) override {}
    void OpenInBrowser(const QString&) override {}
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
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--build-skim") options.buildSkim = true;
        else if (arg == "--shot" && hasValue) options.shot = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--file" && hasValue) options.file = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--call" && hasValue) options.call = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--grid" && hasValue) options.grid = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--out" && hasValue) options.out = QString::fromLocal8Bit(argv[++i]);
        else return false;
    }
    return options.shot == QStringLiteral("window") && !options.file.isEmpty() && !options.out.isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        // Each picture this driver can take, one a line.
        std::puts("window");
        return 0;
    }
    QApplication app(argc, argv);
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs("usage: window_shots [--shot window] --file NAME --call CALL --grid GRID [--build-skim] --out FILE.png\n", stderr);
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
    const QList<QListWidgetItem*> found = form.FileListBox1->findItems(options.file, Qt::MatchExactly);
    if (found.isEmpty()) {
        std::fprintf(stderr, "window_shots: %s is not in the file list\n", qPrintable(options.file));
        return 1;
    }
    form.FileListBox1->setCurrentItem(found.front());
    form.Button1->click();
    QTest::qWait(300);  // lets the window settle before the picture is taken

    if (!form.grab().save(options.out)) {
        std::fprintf(stderr, "window_shots: cannot write %s\n", qPrintable(options.out));
        return 1;
    }
    return shell.failed ? 1 : 0;
}
