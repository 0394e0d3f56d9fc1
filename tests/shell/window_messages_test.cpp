// What the main window tells of its data folder, its tables and a run's troubles:
// the folder and the tables' counts in view from the start, a question before a
// run that could add no bearing, warnings repeated in the status line, and zip
// failures in the log with their file.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "shell_test_support.h"
#include "zip_maker.h"

namespace tarvonel::shell::test {
namespace {

using tarvonel::test::ZipBytes;

// Checks the window's messages by driving a real TForm1 with key presses and mouse clicks and
// reading back its labels, its log and the questions and error boxes gathered in shell_. The
// constructor lays out sibling folders for tables and spot files before a window exists. A test
// adds tables or files first, opens the window, and then presses Button1 to run. That order
// matters, because the table counts are read as the window opens.
class WindowMessages : public WindowTest {
protected:
    // The start-up folder is one level below data_, because the window takes the parent of the
    // folder it starts in as its data folder. data_ stays without tables until a test copies them
    // in.
    WindowMessages() {
        root_ = WorkingFolder().parent_path();
        data_ = root_ / "data";
        spots_ = root_ / "spots";
        CopyFixtures("shell/spots", spots_);
        std::filesystem::create_directories(data_);
        StartIn(data_ / "start");
    }

    // The lists open on data_, and spots_ is its sibling, so the way there goes up through root_
    // first. The file is only selected; the caller starts the run.
    std::unique_ptr<TForm1> OpenOn(const QString& name) {
        auto form = OpenWindow();
        EnterFolderByKey(*form, root_);
        EnterFolderByKey(*form, spots_);
        ClickFile(*form, name);
        return form;
    }

    // Reads the fullText property rather than text(), so a comparison does not depend on how the
    // label displays the message.
    static QString StatusOf(const TForm1& form) { return form.Label18->property("fullText").toString(); }

    std::filesystem::path root_, data_, spots_;
};

TEST_F(WindowMessages, TheDataFolderAndTheCountsOfItsTablesShowFromTheStart) {
    CopyFixtures("shell/data", data_);
    WriteFile(data_ / "basicVKinfo.txt", "VK1AA,QF44\r\nVK2BB,QF56\r\nVK3CC,QF22\r\n");
    auto form = OpenWindow();
    EXPECT_EQ(form->Label17->property("fullText").toString(),
              QStringLiteral("Data folder: ") + Shown(data_) + QDir::separator());
    EXPECT_EQ(form->Label2->text(), QStringLiteral("2"));   // skim.txt
    EXPECT_EQ(form->Label10->text(), QStringLiteral("3"));  // basicVKinfo.txt
    EXPECT_EQ(form->Label12->text(), QStringLiteral("2"));  // ctybasic.txt
    // The folder stays the one it was, wherever the lists go.
    EnterFolderByKey(*form, root_);
    EXPECT_EQ(form->Label17->property("fullText").toString(),
              QStringLiteral("Data folder: ") + Shown(data_) + QDir::separator());
}

TEST_F(WindowMessages, ARunThatCouldAddNoBearingAsksFirst) {
    // No tables are copied in this test, which is what brings up the question. The output name is
    // the input's base name, a space and the default call in Edit2.
    const std::filesystem::path output = spots_ / "spots QZ7RLM.csv";
    // Stopping comes first because both passes share one folder: a file left by a finished
    // conversion would fail the check that stopping writes none.
    for (const bool convert : {false, true}) {
        SCOPED_TRACE(convert ? "convert anyway" : "stop");
        shell_.questions.clear();
        // The answer is captured by value, since the stored function outlives this pass of the
        // loop.
        shell_.answer = [convert](const QString&) { return convert; };
        auto form = OpenOn(QStringLiteral("spots.csv"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);

        ASSERT_EQ(shell_.questions.size(), 1u);
        EXPECT_TRUE(shell_.questions[0].message.contains(QStringLiteral("holds neither skim.txt nor ctybasic.txt")))
            << shell_.questions[0].message.toStdString();
        EXPECT_TRUE(shell_.questions[0].message.contains(QStringLiteral("Convert anyway")));
        EXPECT_EQ(std::filesystem::exists(output), convert);
        if (!convert) {
            EXPECT_EQ(MemoLines(*form).back(), QStringLiteral("Stopped: nothing was converted"));
            EXPECT_TRUE(shell_.editorRequests.empty());
        } else {
            EXPECT_EQ(MemoLines(*form).back(), QStringLiteral("Done.."));
        }
        EXPECT_TRUE(shell_.errorBoxes.empty());
    }
}

TEST_F(WindowMessages, ACallWithNoSpotIsWarnedInTheLogAndInTheStatusLine) {
    CopyFixtures("shell/data", data_);
    auto form = OpenOn(QStringLiteral("spots.csv"));
    form->Edit2->setText(QStringLiteral("ZZ9ZZZ"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    EXPECT_TRUE(MemoLines(*form).contains(QStringLiteral("warning: no spot of ZZ9ZZZ in 1 input")));
    EXPECT_EQ(StatusOf(*form), QStringLiteral("warning: no spot of ZZ9ZZZ in 1 input"));
    // The next run clears it with the log.
    form->Edit2->setText(QStringLiteral("QZ7RLM"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(StatusOf(*form), QString());
    EXPECT_TRUE(form->Label18->text().isEmpty());
}

TEST_F(WindowMessages, AZipCutShortIsSaidInTheLogWithItsFileAndWhatToDo) {
    CopyFixtures("shell/data", data_);
    std::string zip = ZipBytes({{"day.csv", ReadFile(spots_ / "spots.csv")}});
    // A zip keeps its central directory at the end, so cutting off the second half loses it.
    zip.resize(zip.size() / 2);
    WriteFile(spots_ / "20170717.zip", zip);
    auto form = OpenOn(QStringLiteral("20170717.zip"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    const QString logged = MemoLines(*form).back();
    EXPECT_TRUE(logged.contains(QStringLiteral("20170717.zip"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("incomplete"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("download it again"))) << logged.toStdString();
    EXPECT_EQ(LineColours(*form).back(), true);
    // The status line repeats errors as well as warnings, word for word.
    EXPECT_EQ(StatusOf(*form), logged);
}

}  // namespace
}  // namespace tarvonel::shell::test
