// "Process File" through the window: the chosen file, the counts, the files
// written and the editor request; failures in the error box.
#include <atomic>
#include <cerrno>
#include <initializer_list>
#include <system_error>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include "file_list.h"
#include "shell_test_support.h"
#include "zip_maker.h"

namespace tarvonel::shell::test {
namespace {

using tarvonel::test::MakeZip;

// The data folder holds skim.txt and ctybasic.txt; the spot files live elsewhere.
class WindowProcessFile : public WindowTest {
protected:
    WindowProcessFile() {
        root_ = WorkingFolder().parent_path();
        data_ = root_ / "data";
        spots_ = root_ / "spots";
        CopyFixtures("shell/data", data_);
        CopyFixtures("shell/spots", spots_);
        StartIn(data_ / "start");
    }

    // Opens the window (on the data folder) and chooses spots/<name>.
    std::unique_ptr<TForm1> OpenOn(const QString& name) {
        auto form = OpenWindow();
        EnterFolderByKey(*form, root_);
        EnterFolderByKey(*form, spots_);
        ClickFile(*form, name);
        return form;
    }

    std::filesystem::path root_, data_, spots_;
};

TEST_F(WindowProcessFile, ConvertsTheChosenFileShowsCountsAndOpensTheResult) {
    auto form = OpenOn(QStringLiteral("spots.csv"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << box.message.toStdString();
    const auto output = spots_ / "spots QZ7RLM.csv";
    EXPECT_EQ(MemoLines(*form), (QStringList{QStringLiteral("File : ") + Shown(spots_ / "spots.csv"), "Done.."}));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("2"));    // skim.txt lines
    EXPECT_EQ(form->Label6->text(), QStringLiteral("16"));   // spot file lines, header included
    EXPECT_EQ(form->Label7->text(), QStringLiteral("12"));   // kept lines
    EXPECT_EQ(form->Label12->text(), QStringLiteral("2"));   // ctybasic.txt lines
    EXPECT_TRUE(form->Label10->text().isEmpty());
    EXPECT_EQ(form->ProgressBar1->value(), 100);

    const std::string expected = ReadFile(Fixture("shell/spots/expected-output.txt"));
    EXPECT_EQ(ReadFile(output), expected);
    // The checkpoint holds the first ten kept lines, in the folder the lists show,
    // while the reference files are still read from the data folder.
    std::string firstTen = expected;
    std::size_t end = 0;
    for (int i = 0; i < 10; ++i) end = firstTen.find("\r\n", end) + 2;
    firstTen.resize(end);
    EXPECT_EQ(ReadFile(spots_ / "temp.txt"), firstTen);
    EXPECT_FALSE(std::filesystem::exists(data_ / "temp.txt"));
    EXPECT_EQ(form->DataFolder, Shown(data_) + QDir::separator());

    EXPECT_EQ(shell_.editorRequests, std::vector<QString>{Shown(output)});
    ASSERT_TRUE(form->SkimList);
    EXPECT_EQ(form->SkimList->Count(), 2u);  // kept for the next run
}

// Counts the events each widget it watches gets on a thread other than the window's.
class OtherThreadEvents : public QObject {
public:
    bool eventFilter(QObject*, QEvent*) override {
        if (QThread::currentThread() != thread()) ++count;
        return false;
    }
    std::atomic<int> count{0};
};

// Widgets are the window thread's: the counts and the bar of a run are shown from
// it, though the reading runs on threads of its own (on Windows, the bar's style
// animated from a reading thread crashed when that thread ended).
TEST_F(WindowProcessFile, TheCountsAndTheBarChangeOnTheWindowsThreadOnly) {
    auto form = OpenOn(QStringLiteral("spots.csv"));
    OtherThreadEvents others;
    for (QWidget* widget : std::initializer_list<QWidget*>{form->ProgressBar1, form->Label7, form->Memo1}) {
        widget->installEventFilter(&others);
    }
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(shell_.errorBoxes.empty());
    EXPECT_EQ(form->Label7->text(), QStringLiteral("12"));
    EXPECT_EQ(form->ProgressBar1->value(), 100);
    EXPECT_EQ(others.count, 0);
}

TEST_F(WindowProcessFile, ConvertsTheCsvInsideAZipBesideTheZip) {
    MakeZip(spots_ / "20210115.zip", {{"20210115.csv", ReadFile(spots_ / "spots.csv")}});
    auto form = OpenOn(QStringLiteral("20210115.zip"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << box.message.toStdString();
    const auto output = spots_ / "20210115 QZ7RLM.csv";
    EXPECT_EQ(ReadFile(output), ReadFile(Fixture("shell/spots/expected-output.txt")));
    EXPECT_EQ(form->Label6->text(), QStringLiteral("16"));
    EXPECT_EQ(shell_.editorRequests, std::vector<QString>{Shown(output)});
}

// A zip is written whole or not at all: the log says which outputs a bad member
// held back, and the log and the error box name the bad one.
TEST_F(WindowProcessFile, AZipsOutputsHeldBackByABadMemberAreSaidInTheLog) {
    const std::string spots = ReadFile(spots_ / "spots.csv");
    MakeZip(spots_ / "later_bad.zip", {{"x.csv", spots}, {"y.csv", spots, tarvonel::test::ZipMember::Kind::File, false, true}});
    std::string bytes = ReadFile(spots_ / "later_bad.zip");
    bytes[bytes.rfind("QZ7RLM")] = 'X';  // in y.csv, stored as it is
    WriteFile(spots_ / "later_bad.zip", bytes);
    auto form = OpenOn(QStringLiteral("later_bad.zip"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    const QString zip = Shown(spots_ / "later_bad.zip");
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(shell_.errorBoxes[0].message, QStringLiteral("Cannot read zip \"") + zip + QStringLiteral("\": y.csv: CRC error."));
    EXPECT_EQ(MemoLines(*form), (QStringList{QStringLiteral("File : ") + zip,
                                             "Held back: x QZ7RLM.csv, since another member of the zip failed",
                                             QStringLiteral("Cannot read zip \"") + zip + QStringLiteral("\": y.csv: CRC error")}));
    EXPECT_FALSE(std::filesystem::exists(spots_ / "x QZ7RLM.csv"));
    EXPECT_FALSE(std::filesystem::exists(spots_ / "y QZ7RLM.csv"));
    EXPECT_TRUE(shell_.editorRequests.empty());
}

// A member whose check fails at its end was read whole: "Lines:" says what was
// read (the 16 lines of spots.csv), beside the error, not 0; "Matches:" keeps its
// last checkpoint's count of the 12 kept lines, as after any failure.
TEST_F(WindowProcessFile, AZipWithACrcErrorShowsTheCountsOfWhatWasRead) {
    MakeZip(spots_ / "crc.zip", {{"day.csv", ReadFile(spots_ / "spots.csv"), tarvonel::test::ZipMember::Kind::File, false, true}});
    std::string bytes = ReadFile(spots_ / "crc.zip");
    bytes[bytes.find("callsign")] = 'C';  // the header, stored as it is: no count changes
    WriteFile(spots_ / "crc.zip", bytes);
    auto form = OpenOn(QStringLiteral("crc.zip"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    const QString zip = Shown(spots_ / "crc.zip");
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(shell_.errorBoxes[0].message, QStringLiteral("Cannot read zip \"") + zip + QStringLiteral("\": day.csv: CRC error."));
    EXPECT_EQ(form->Label6->text(), QStringLiteral("16"));
    EXPECT_EQ(form->Label7->text(), QStringLiteral("10"));
    EXPECT_EQ(MemoLines(*form).back(), QStringLiteral("Cannot read zip \"") + zip + QStringLiteral("\": day.csv: CRC error"));
    EXPECT_FALSE(std::filesystem::exists(spots_ / "day QZ7RLM.csv"));
}

TEST_F(WindowProcessFile, AWarningGoesIntoTheMemoAndTheRunGoesOn) {
    std::string spots = ReadFile(spots_ / "spots.csv");
    spots.insert(spots.find('\n') + 3, 1, '\0');  // inside line 2: the text ends there
    WriteFile(spots_ / "spots.csv", spots);
    auto form = OpenOn(QStringLiteral("spots.csv"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    EXPECT_TRUE(shell_.errorBoxes.empty());
    EXPECT_EQ(MemoLines(*form), (QStringList{QStringLiteral("File : ") + Shown(spots_ / "spots.csv"),
                                             "warning: no spot of QZ7RLM in 1 input",
                                             QStringLiteral("warning: \"") + Shown(spots_ / "spots.csv") +
                                                 QStringLiteral("\": the text ends at a NUL character on line 2; that "
                                                                "line, cut short, and the rest of the file were not read"),
                                             // what the NUL left of the text holds no spot line
                                             "warning: no line of spots.csv looks like an RBN spot line", "Done.."}));
    EXPECT_EQ(form->Label6->text(), QStringLiteral("2"));  // the header and the line cut short
}

// Nothing to convert, or no call to keep: the run says what is missing before it
// writes, shows or opens anything.
TEST_F(WindowProcessFile, WithNoFileChosenOrNoCallTheRunStopsBeforeAnything) {
    const struct {
        const char* name;
        const char* file;  // clicked in the file list; none when empty
        const char* call;
        const char* message;
    } rows[] = {
        {"no_file_chosen", "", "QZ7RLM", "Choose a spot file first."},
        {"empty_call", "spots.csv", "", "Type the beacon call first."},
        {"call_of_blanks", "spots.csv", "  ", "Type the beacon call first."},
        {"neither", "", "", "Choose a spot file first."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto form = OpenWindow();
        EnterFolderByKey(*form, root_);
        EnterFolderByKey(*form, spots_);
        if (*row.file) ClickFile(*form, QString::fromLatin1(row.file));
        form->Edit2->setText(QString::fromLatin1(row.call));
        form->Memo1->setPlainText(QStringLiteral("earlier"));
        form->Label7->setText(QStringLiteral("12"));
        shell_.errorBoxes.clear();
        const QString skimCount = form->Label2->text();
        QTest::mouseClick(form->Button1, Qt::LeftButton);

        ASSERT_EQ(shell_.errorBoxes.size(), 1u);
        EXPECT_EQ(shell_.errorBoxes[0].message, QString::fromLatin1(row.message));
        EXPECT_EQ(MemoLines(*form), QStringList{"earlier"});
        EXPECT_EQ(form->Label7->text(), QStringLiteral("12"));
        EXPECT_EQ(form->Label2->text(), skimCount);  // skim.txt was not read again
        EXPECT_EQ(FileNames(*form), QStringList{"spots.csv"});
        EXPECT_FALSE(std::filesystem::exists(spots_ / "temp.txt"));
        EXPECT_TRUE(shell_.editorRequests.empty());
    }
}

TEST_F(WindowProcessFile, ARunStartsWithTheCountsOfTheLastRunCleared) {
    CopyFixtures("shell/spots", spots_ / "again");
    auto form = OpenOn(QStringLiteral("spots.csv"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(form->Label7->text(), QStringLiteral("12"));
    ASSERT_EQ(form->ProgressBar1->value(), 100);

    // The next run fails on its input: what shows is this run's, not the last one's.
    EnterFolderByKey(*form, spots_ / "again");
    ClickFile(*form, QStringLiteral("spots.csv"));
    std::filesystem::remove(spots_ / "again" / "spots.csv");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("2"));  // reloaded before the failure
    EXPECT_TRUE(form->Label6->text().isEmpty());
    EXPECT_TRUE(form->Label7->text().isEmpty());
    EXPECT_TRUE(form->Label12->text().isEmpty());
    EXPECT_EQ(form->ProgressBar1->value(), 0);
}

TEST_F(WindowProcessFile, TheFileListShowsTheOutputWithTheInputStillChosen) {
    auto form = OpenOn(QStringLiteral("spots.csv"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(FileNames(*form), (QStringList{"spots QZ7RLM.csv", "spots.csv"}));
    EXPECT_EQ(form->FileListBox1->SelectedFile(), Shown(spots_ / "spots.csv"));
}

TEST_F(WindowProcessFile, AnEditorThatCannotBeOpenedIsSaidInTheLogAndTheOutputStays) {
    shell_.editorFailure = QStringLiteral("no application for text/csv");
    auto form = OpenOn(QStringLiteral("spots.csv"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    const auto output = spots_ / "spots QZ7RLM.csv";
    EXPECT_TRUE(shell_.errorBoxes.empty());
    EXPECT_EQ(MemoLines(*form),
              (QStringList{QStringLiteral("File : ") + Shown(spots_ / "spots.csv"), "Done..",
                           QStringLiteral("Could not open ") + Shown(output) +
                               QStringLiteral(" in a text editor: no application for text/csv")}));
    EXPECT_EQ(LineColours(*form), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(ReadFile(output), ReadFile(Fixture("shell/spots/expected-output.txt")));
}

// Message text is UTF-8 from the core; the window shows a folder named outside
// ASCII as written, in the memo and in the error box.
TEST_F(WindowProcessFile, AFolderNamedOutsideAsciiReadsAsWritten) {
    const std::filesystem::path folder = spots_ / u8"J\u00fcrgen";
    CopyFixtures("shell/spots", folder);
    auto form = OpenOn(QStringLiteral("spots.csv"));
    EnterFolderByKey(*form, folder);
    ClickFile(*form, QStringLiteral("spots.csv"));
    std::filesystem::remove(folder / "spots.csv");
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    const QString path = Shown(spots_) + QDir::separator() + QString::fromUtf8("J\xC3\xBCrgen") + QDir::separator() +
                         QStringLiteral("spots.csv");
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_TRUE(shell_.errorBoxes[0].message.startsWith(QStringLiteral("Cannot open file \"") + path + "\"."))
        << shell_.errorBoxes[0].message.toStdString();
    // The log says it too, the box's text without its full stop.
    QString logged = shell_.errorBoxes[0].message;
    logged.chop(1);
    EXPECT_EQ(MemoLines(*form), (QStringList{QStringLiteral("File : ") + path, logged}));
}

// A grid that names no place would silently measure every bearing from a wrong
// point: the run refuses it before it writes or shows anything.
TEST_F(WindowProcessFile, AGridThatIsNoLocatorStopsTheRunBeforeAnythingIsWritten) {
    auto form = OpenOn(QStringLiteral("spots.csv"));
    form->Edit1->setText(QStringLiteral(" JN9 "));
    form->Memo1->setPlainText(QStringLiteral("earlier"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_TRUE(shell_.errorBoxes[0].message.startsWith(QStringLiteral("\"JN9\" is not a Maidenhead locator")))
        << shell_.errorBoxes[0].message.toStdString();
    EXPECT_EQ(MemoLines(*form), QStringList{"earlier"});
    EXPECT_FALSE(std::filesystem::exists(spots_ / "spots QZ7RLM.csv"));
    EXPECT_FALSE(std::filesystem::exists(spots_ / "temp.txt"));
    EXPECT_TRUE(shell_.editorRequests.empty());
}

TEST_F(WindowProcessFile, AFileThatCannotBeOpenedIsShownInTheErrorBoxAndTheWindowGoesOn) {
    CopyFixtures("shell/spots", spots_ / "again");
    auto form = OpenOn(QStringLiteral("spots.csv"));
    // Gone between choosing and converting: the list still offers it.
    std::filesystem::remove(spots_ / "spots.csv");
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    const QString path = Shown(spots_ / "spots.csv");
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(shell_.errorBoxes[0].title, form->ApplicationTitle());
    EXPECT_EQ(shell_.errorBoxes[0].message,
              QStringLiteral("Cannot open file \"") + path + QStringLiteral("\". ") +
                  QString::fromStdString(std::generic_category().message(ENOENT)) + QLatin1Char('.'));
    // What the run showed before the failure stays, and the log has the failure too;
    // nothing was written or opened.
    EXPECT_EQ(MemoLines(*form), (QStringList{QStringLiteral("File : ") + path,
                                             QStringLiteral("Cannot open file \"") + path + QStringLiteral("\". ") +
                                                 QString::fromStdString(std::generic_category().message(ENOENT))}));
    EXPECT_EQ(LineColours(*form), (std::vector<bool>{false, true}));
    EXPECT_FALSE(std::filesystem::exists(spots_ / "spots QZ7RLM.csv"));
    EXPECT_TRUE(shell_.editorRequests.empty());

    // The window still works: the next run converts a file that is there.
    EnterFolderByKey(*form, spots_ / "again");
    ClickFile(*form, QStringLiteral("spots.csv"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(MemoLines(*form).back(), QStringLiteral("Done.."));
    EXPECT_TRUE(std::filesystem::exists(spots_ / "again" / "spots QZ7RLM.csv"));
}

}  // namespace
}  // namespace tarvonel::shell::test

namespace tarvonel::shell::test {
namespace {

// An earlier output chosen by mistake is neither read nor written: the log says
// which file was skipped and why, and no editor opens.
TEST_F(WindowProcessFile, AnEarlierOutputIsSkippedWithTheReasonInTheLog) {
    const std::string converted = "HA6PX,HA,EU,14025.0,20m,DL1ABC,DL,EU,CQ,12,17/07/2017 00:00:25,22,CW,301\r\n";
    WriteFile(spots_ / "20170717 HA6PX.csv", converted);
    auto form = OpenOn(QStringLiteral("20170717 HA6PX.csv"));
    form->Edit2->setText(QStringLiteral("HA6PX"));
    const QStringList before = FileNames(*form);
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << box.message.toStdString();
    const QString shown = Shown(spots_ / "20170717 HA6PX.csv");
    EXPECT_EQ(MemoLines(*form), (QStringList{QStringLiteral("File : ") + shown,
                                             QStringLiteral("Skipped ") + shown + ": already converted for HA6PX",
                                             "Done.."}));
    EXPECT_FALSE(std::filesystem::exists(spots_ / "20170717 HA6PX HA6PX.csv"));
    EXPECT_EQ(FileNames(*form), before);
    EXPECT_EQ(ReadFile(spots_ / "20170717 HA6PX.csv"), converted);
    EXPECT_TRUE(shell_.editorRequests.empty());
}

}  // namespace
}  // namespace tarvonel::shell::test
