// The log: it always shows its newest line, warnings and failures stand out, and
// what the desktop could not do is said there.
#include <cstdlib>

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "form_reporter.h"
#include "shell_test_support.h"

namespace tarvonel::shell::test {
namespace {

// Drives the reporter directly on the widgets of an open window, so the log is tested without a
// download or a conversion behind it.
class WindowLog : public WindowTest {
protected:
    void SetUp() override { form_ = OpenWindow(); }

    // The reporter works on widgets that belong to form_, so it must not be used after form_ is
    // gone. The tests keep it as a local, which ends before the fixture does.
    FormReporter Reporter() const {
        return FormReporter({form_->Memo1, form_->Label2, form_->Label6, form_->Label7, form_->Label10,
                             form_->Label12, form_->ProgressBar1});
    }
    // True when the memo shows the line that holds the text's end.
    bool ShowsLastLine() const {
        // A cursor of its own on the document, so that neither the memo's cursor nor its scroll
        // position is moved by looking. cursorRect is given in viewport coordinates and therefore
        // changes with scrolling; the whole rectangle must lie inside, so a line cut off at the
        // edge does not count.
        QTextCursor end(form_->Memo1->document());
        end.movePosition(QTextCursor::End);
        return form_->Memo1->viewport()->rect().contains(form_->Memo1->cursorRect(end));
    }
    bool ShowsFirstLine() const {
        // A new cursor on a document stands at its start, so it needs no move.
        QTextCursor start(form_->Memo1->document());
        return form_->Memo1->viewport()->rect().contains(form_->Memo1->cursorRect(start));
    }

    std::unique_ptr<TForm1> form_;
};

TEST_F(WindowLog, ShowsItsLastLineAfterEveryAdditionWithAScrollBarOnceItOverflows) {
    FormReporter reporter = Reporter();
    // Drops whatever opening the window has logged, so that the lines counted below are the only
    // ones.
    reporter.ClearLog();
    reporter.Log("Starting cty.dat download");
    EXPECT_FALSE(form_->Memo1->verticalScrollBar()->isVisible());
    for (int i = 1; i <= 12; ++i) {
        reporter.Log("line " + std::to_string(i));
        // Checked after each line and not just at the end, so a failure names the first line that
        // was not scrolled into view.
        EXPECT_TRUE(ShowsLastLine()) << "after line " << i;
    }
    // Thirteen lines are in the log now. That the first is out of view shows the memo did
    // overflow, without which the checks in the loop would hold by themselves.
    EXPECT_FALSE(ShowsFirstLine());
    EXPECT_TRUE(form_->Memo1->verticalScrollBar()->isVisible());

    // Scrolled back by the user, the log still jumps to a line added after.
    form_->Memo1->verticalScrollBar()->setValue(0);
    // Makes sure the memo really is at its top; if the last line were still in view, the next
    // check would pass without any scrolling.
    ASSERT_TRUE(ShowsFirstLine());
    reporter.Warn("the newest line");
    EXPECT_TRUE(ShowsLastLine());
    EXPECT_EQ(MemoLines(*form_).back(), QStringLiteral("warning: the newest line"));
}

TEST_F(WindowLog, WarningsAndFailuresAreRedAndTheLinesAfterThemAreNot) {
    FormReporter reporter = Reporter();
    reporter.ClearLog();
    reporter.Log("Starting cty.dat download");
    // Sent through plain Log and yet expected in red: here the opening words of the line decide,
    // not the method called.
    reporter.Log("Download failed: could not connect to the server");
    reporter.Log("Starting ctybasic.txt conversion");
    reporter.Warn("a data folder without skim.txt and ctybasic.txt");
    reporter.LogFailure("Could not open x.csv in a text editor: no editor");
    reporter.Log("Done..");
    EXPECT_EQ(MemoLines(*form_), (QStringList{"Starting cty.dat download",
                                              "Download failed: could not connect to the server",
                                              "Starting ctybasic.txt conversion",
                                              "warning: a data folder without skim.txt and ctybasic.txt",
                                              "Could not open x.csv in a text editor: no editor", "Done.."}));
    EXPECT_EQ(LineColours(*form_), (std::vector<bool>{false, true, false, true, true, false}));
    // The plain line logged after the failure does not clear it.
    EXPECT_EQ(reporter.LastFailure(), "Could not open x.csv in a text editor: no editor");

    // A line that only mentions a failure is an ordinary line.
    reporter.ClearLog();
    // The same words as the red line above, but in the middle of the line.
    reporter.Log("Starting Download failed: .csv download");
    EXPECT_EQ(LineColours(*form_), std::vector<bool>{false});
}

TEST_F(WindowLog, AnEditorThatCannotBeOpenedIsSaidInTheLog) {
    shell_.editorFailure = QStringLiteral("xdg-open: no method available for opening it");
    // Replaces the memo's text with one known line, so the test also shows that the message is
    // added and does not overwrite the log.
    form_->Memo1->setPlainText(QStringLiteral("earlier"));
    QTest::mouseClick(form_->Button2, Qt::LeftButton);

    const QString skimmers = Shown(WorkingFolder() / "skimmers.txt");
    EXPECT_EQ(MemoLines(*form_), (QStringList{"earlier", QStringLiteral("Could not open ") + skimmers +
                                                             " in a text editor: xdg-open: no method available "
                                                             "for opening it"}));
    EXPECT_EQ(LineColours(*form_), (std::vector<bool>{false, true}));
    // The file is there although no editor could show it, and the failure goes to the log alone,
    // without an error box.
    EXPECT_TRUE(std::filesystem::exists(WorkingFolder() / "skimmers.txt"));
    EXPECT_TRUE(shell_.errorBoxes.empty());
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// The desktop itself: xdg-open is a script here, found on PATH as the real one is.
class DesktopEditor : public ::testing::Test {
protected:
    // PATH is replaced, not extended, so that an xdg-open installed on the machine cannot be
    // found. The scripts get by with this because /bin/sh is named by its full path and echo and
    // exit are built into the shell.
    DesktopEditor() : pathBefore_(qgetenv("PATH")) {
        EnsureTestApplication();
        qputenv("PATH", QFile::encodeName(Shown(bin_.path())));
    }
    // The environment belongs to the whole process, so tests that run later need the old PATH
    // back. This body runs before bin_ is destroyed.
    ~DesktopEditor() override { qputenv("PATH", pathBefore_); }

    void InstallOpener(const std::string& script) {
        const auto opener = bin_ / "xdg-open";
        WriteFile(opener, "#!/bin/sh\n" + script);
        // Without the right to execute, the script could not be started as a program.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    // The reason given, once xdg-open has ended.
    QString ReasonFor(const QString& path) {
        QString reason;
        bool told = false;
        // The reason comes through a callback that may run later, from the event loop. A separate
        // flag marks its arrival, so that an empty reason is not taken for none; the wait below
        // keeps events running until then.
        desktop_.OpenInTextEditor(path, [&](const QString& why) {
            reason = why;
            told = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return told; }));
        return reason;
    }

    TempDir bin_;
    QByteArray pathBefore_;
    DesktopShell desktop_;
};

TEST_F(DesktopEditor, ReportsWhatXdgOpenSaidWhenItFound) {
    // With text on the error output the reason is that text, and the status 3 is not mentioned.
    // The blank in the path shows that it reaches the script as one argument, $1.
    InstallOpener("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    EXPECT_EQ(ReasonFor(QStringLiteral("/tmp/a b.csv")),
              QStringLiteral("xdg-open: no method available for opening '/tmp/a b.csv'"));
}

TEST_F(DesktopEditor, ReportsTheExitStatusOfASilentFailure) {
    InstallOpener("exit 4\n");
    EXPECT_EQ(ReasonFor(QStringLiteral("/tmp/x.csv")), QStringLiteral("xdg-open ended with exit status 4"));
}

// No opener is installed here, so PATH names an empty folder.
TEST_F(DesktopEditor, SaysSoWhenThereIsNoXdgOpen) {
    EXPECT_EQ(ReasonFor(QStringLiteral("/tmp/x.csv")),
              QStringLiteral("xdg-open was not found (Debian: apt-get install xdg-utils)"));
}

#endif

}  // namespace
}  // namespace tarvonel::shell::test
