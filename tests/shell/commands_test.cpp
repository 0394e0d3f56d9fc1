// The buttons beside "Process File": the skimmers file, the nodes page and the
// reference-data commands.
#include <QDateEdit>
#include <QDir>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "form_reporter.h"
#include "shell_test_support.h"

namespace tarvonel::shell::test {
namespace {

class WindowCommands : public WindowTest {
protected:
    WindowCommands() : data_(WorkingFolder().parent_path()) {}
    std::filesystem::path data_;  // where the window takes DataFolder from
};

TEST_F(WindowCommands, MakeSkimmersFileCreatesAMissingFileAndOpensItInTheEditor) {
    auto form = OpenWindow();
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(data_ / "skimmers.txt"));
    EXPECT_EQ(ReadFile(data_ / "skimmers.txt"), "");

    // A file that is there is opened as it is.
    WriteFile(data_ / "skimmers.txt", "QZ1ABC 14025.0\r\n");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(ReadFile(data_ / "skimmers.txt"), "QZ1ABC 14025.0\r\n");

    const QString path = Shown(data_ / "skimmers.txt");
    EXPECT_EQ(shell_.editorRequests, (std::vector<QString>{path, path}));
    EXPECT_TRUE(shell_.errorBoxes.empty());
}

TEST_F(WindowCommands, OpenBrowserAsksForTheNodesPageOfTheRememberedHost) {
    const struct {
        const char* name;
        const char* ini;
        const char* address;
    } rows[] = {
        {"default_host", "", "http://www.reversebeacon.net/nodes/"},
        {"host_from_the_settings", "RbnHost=rbn.example.org\n", "http://rbn.example.org/nodes/"},
    };
    const auto start = WorkingFolder();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartIn(start);
        shell_.browserRequests.clear();
        WriteSettings(std::string("[General]\n") + row.ini);
        auto form = OpenWindow();
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        EXPECT_EQ(shell_.browserRequests, std::vector<QString>{QString::fromLatin1(row.address)});
    }
    EXPECT_TRUE(shell_.errorBoxes.empty());
}

TEST_F(WindowCommands, ProcessSkimmerDataWithoutSkimmersFileSaysWhereItLookedAndWhatToDo) {
    auto form = OpenWindow();
    form->Memo1->setPlainText(QStringLiteral("earlier"));
    form->Label2->setText(QStringLiteral("5"));
    QTest::mouseClick(form->Button3, Qt::LeftButton);

    const QString said = QStringLiteral("skimmers.txt is not in ") + Shown(data_) + QDir::separator() +
                         QStringLiteral(": use \"Open browser\" and \"Make skimmers file\" first");
    EXPECT_EQ(MemoLines(*form), QStringList{said});
    EXPECT_EQ(LineColours(*form), std::vector<bool>{true});
    EXPECT_EQ(form->Label2->text(), QStringLiteral("5"));
    EXPECT_FALSE(std::filesystem::exists(data_ / "skim.txt"));
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(shell_.errorBoxes[0].message, said + QLatin1Char('.'));
}

TEST_F(WindowCommands, ProcessSkimmerDataBuildsFromTheSkimmersFileOfTheDataFolder) {
    // An empty skimmers file: the build starts, then stops on its missing header.
    WriteFile(data_ / "skimmers.txt", "");
    auto form = OpenWindow();
    EnterFolderByKey(*form, data_ / "start");  // the data folder stays where it was
    QTest::mouseClick(form->Button3, Qt::LeftButton);

    EXPECT_EQ(MemoLines(*form), QStringList{"Starting skim data"});
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_TRUE(shell_.errorBoxes[0].message.contains(Shown(data_ / "skimmers.txt")))
        << shell_.errorBoxes[0].message.toStdString();
}

TEST_F(WindowCommands, ProcessSkimmerDataRefusesAGridThatIsNoLocatorAndKeepsSkimTxt) {
    WriteFile(data_ / "skimmers.txt", "callsign\tband\tgrid\nDL1AAA\t20m\tJO62qm\n");
    WriteFile(data_ / "skim.txt", "earlier table\r\n");
    auto form = OpenWindow();
    form->Edit1->setText(QStringLiteral("ZZ99"));
    form->Memo1->setPlainText(QStringLiteral("earlier"));
    QTest::mouseClick(form->Button3, Qt::LeftButton);

    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_TRUE(shell_.errorBoxes[0].message.startsWith(QStringLiteral("\"ZZ99\" is not a Maidenhead locator")))
        << shell_.errorBoxes[0].message.toStdString();
    EXPECT_EQ(MemoLines(*form), QStringList{"earlier"});
    EXPECT_EQ(ReadFile(data_ / "skim.txt"), "earlier table\r\n");
}

TEST_F(WindowCommands, DownloadButtonsRunTheirCommandIntoTheMemoAndShowAFailure) {
    // No maker's host is set, so nothing goes to the network: the command says so
    // in the memo, in red, and in an error box.
    const struct {
        const char* name;
        QPushButton* TForm1::*button;
        const char* start;
        const char* failure;
    } rows[] = {
        {"calls", &TForm1::Button5, "Starting calls.txt download", "Download failed: no server is set for calls.txt"},
        {"vk_calls", &TForm1::Button6, "Starting basicVKinfo.txt download",
         "Download failed: no server is set for basicVKinfo.txt"},
    };
    auto form = OpenWindow();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        shell_.errorBoxes.clear();
        form->Memo1->setPlainText(QStringLiteral("earlier"));
        form->ProgressBar1->setValue(100);
        QTest::mouseClick((*form).*row.button, Qt::LeftButton);
        EXPECT_EQ(MemoLines(*form), (QStringList{row.start, row.failure}));
        EXPECT_EQ(LineColours(*form), (std::vector<bool>{false, true}));
        ASSERT_EQ(shell_.errorBoxes.size(), 1u);
        EXPECT_EQ(shell_.errorBoxes[0].message, QString::fromLatin1(row.failure) + QLatin1Char('.'));
        EXPECT_EQ(form->ProgressBar1->value(), 0);
    }
}

TEST_F(WindowCommands, CtybasicFetchesFromTheRememberedHostThenConverts) {
    // Nothing listens on port 1: the fetch fails at once and the conversion of the
    // missing cty.dat then fails into the error box, after the memo has shown both.
    WriteSettings("[General]\nCountryHost=127.0.0.1:1\n");
    auto form = OpenWindow();
    QTest::mouseClick(form->Button7, Qt::LeftButton);

    const QStringList memo = MemoLines(*form);
    ASSERT_GE(memo.size(), 4);
    EXPECT_EQ(memo.front(), QStringLiteral("Starting cty.dat download"));
    EXPECT_EQ(memo[memo.size() - 2], QStringLiteral("Starting ctybasic.txt conversion"));
    // The failure names the file it looked for, in the log and in the box.
    const QString missing = QStringLiteral("File not found: ") + Shown(data_ / "cty.dat");
    EXPECT_EQ(memo.back(), missing);
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(shell_.errorBoxes[0].title, form->ApplicationTitle());
    EXPECT_EQ(shell_.errorBoxes[0].message, missing + QLatin1Char('.'));
}

TEST_F(WindowCommands, CtybasicAfterAFailedDownloadSaysBothTheFailureAndTheRebuild) {
    WriteSettings("[General]\nCountryHost=127.0.0.1:1\n");
    WriteFile(data_ / "cty.dat", "Testland:                 14:  27:  EU:   50.00:    10.00:    -1.0:  QZ:\n"
                                 "    QZ,QZ1;\n");
    auto form = OpenWindow();
    QTest::mouseClick(form->Button7, Qt::LeftButton);

    EXPECT_EQ(MemoLines(*form).back(), QStringLiteral("Done.."));
    EXPECT_TRUE(std::filesystem::exists(data_ / "ctybasic.txt"));
    EXPECT_EQ(form->Label12->text(), QStringLiteral("2"));  // the table's count after the build
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    const QString& message = shell_.errorBoxes[0].message;
    EXPECT_TRUE(message.startsWith(QStringLiteral("Download failed: "))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("ctybasic.txt was rebuilt from the cty.dat already in ") + Shown(data_) +
                                 QDir::separator() + QLatin1Char('.')))
        << message.toStdString();
}

TEST_F(WindowCommands, OpenBrowserWithoutABrowserSaysSoInTheLog) {
    shell_.browserWorks = false;
    auto form = OpenWindow();
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    const QStringList memo = MemoLines(*form);
    EXPECT_EQ(memo.back(), QStringLiteral("No browser could be started for http://www.reversebeacon.net/nodes/: open "
                                          "that page in a browser by hand"));
    EXPECT_EQ(LineColours(*form).back(), true);
    EXPECT_EQ(form->Label18->property("fullText").toString(), memo.back());
}

TEST_F(WindowCommands, FetchDayOffersTheDaysTheArchiveHolds) {
    auto form = OpenWindow();
    const QDate yesterday = QDateTime::currentDateTimeUtc().date().addDays(-1);
    EXPECT_EQ(form->DateEdit1->date(), yesterday);
    EXPECT_EQ(form->DateEdit1->maximumDate(), yesterday);
    EXPECT_EQ(form->DateEdit1->minimumDate(), QDate(2009, 2, 21));
    EXPECT_EQ(form->Button8->text(), QStringLiteral("Fetch day"));
}

TEST_F(WindowCommands, FetchDayGoesToTheRememberedArchiveHostForTheFileListsFolder) {
    // Nothing listens on port 1: the fetch fails at once, says so in the memo, and
    // leaves no file behind in the folder the file list shows.
    WriteSettings("[General]\nRbnArchiveHost=127.0.0.1:1\n");
    const std::filesystem::path shown = data_ / "days";
    std::filesystem::create_directories(shown);
    auto form = OpenWindow();
    EnterFolderByKey(*form, shown);
    form->Memo1->setPlainText(QStringLiteral("earlier"));
    form->DateEdit1->setDate(QDate(2017, 7, 17));
    QTest::mouseClick(form->Button8, Qt::LeftButton);

    const QStringList memo = MemoLines(*form);
    ASSERT_EQ(memo.size(), 2);
    EXPECT_EQ(memo[0], QStringLiteral("Starting 20170717.zip download"));
    EXPECT_TRUE(memo[1].startsWith(QStringLiteral("Download failed: "))) << memo[1].toStdString();
    EXPECT_EQ(LineColours(*form), (std::vector<bool>{false, true}));
    EXPECT_TRUE(std::filesystem::is_empty(shown));
    // The failure is not left to the log alone.
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(shell_.errorBoxes[0].message, memo[1] + QLatin1Char('.'));
    shell_.errorBoxes.clear();

    // A day already in that folder is left as it is, without a request.
    WriteFile(shown / "20170717.zip", "PK\x03\x04 kept");
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    EXPECT_EQ(MemoLines(*form), QStringList{"20170717.zip is already there: not fetched again"});
    EXPECT_EQ(ReadFile(shown / "20170717.zip"), "PK\x03\x04 kept");
    EXPECT_TRUE(shell_.errorBoxes.empty());
    // The file list shows the day, as any file written into its folder.
    EXPECT_EQ(FileNames(*form), QStringList{"20170717.zip"});
}

TEST_F(WindowCommands, TheProgressBarFollowsADownloadOfKnownSize) {
    QProgressBar bar;
    bar.setRange(0, 100);
    FormReporter reporter({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &bar});
    reporter.ShowTransfer("20170717.zip", 50, 200);
    EXPECT_EQ(bar.value(), 25);
    reporter.ShowTransfer("20170717.zip", 300, 0);  // no size announced: the bar stays
    EXPECT_EQ(bar.value(), 25);
    reporter.ShowTransfer("20170717.zip", 250, 200);
    EXPECT_EQ(bar.value(), 100);
}

}  // namespace
}  // namespace tarvonel::shell::test
