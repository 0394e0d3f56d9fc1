// The drive, folder and file lists, and the working folder that follows them.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "drive_list.h"
#include "file_list.h"
#include "folder_list.h"
#include "list_row_delegate.h"
#include "shell_test_support.h"
#include "working_folder.h"

namespace tarvonel::shell::test {
namespace {

// Started in <root>/start, so the lists open on <root>.
class WindowFileChoice : public WindowTest {
protected:
    // Read once, at construction: the tests move the working folder, so asking for its parent
    // later would give another folder.
    WindowFileChoice() : root_(WorkingFolder().parent_path()) {}
    std::filesystem::path root_;
};

TEST_F(WindowFileChoice, EnteringFoldersMovesTheWorkingFolderWhileDataFolderStays) {
    // The whole chain is made before the window opens, so that "a" is there when the folder list
    // is first filled.
    std::filesystem::create_directories(root_ / "a" / "b");
    WriteFile(root_ / "a" / "b" / "x.csv", "");
    auto form = OpenWindow();
    // Copied before the first step, so each step is compared with the value at opening and not
    // with that of the step before.
    const QString dataFolder = form->DataFolder;

    // The steps build on one another and must keep their order: down into a, from there into a/b,
    // then two levels up at once through a line above the current folder. Between them they cover
    // both ways of entering, by mouse and by key.
    const struct {
        const char* name;
        std::filesystem::path folder;
        bool byKey;
    } steps[] = {
        {"subfolder_by_double_click", root_ / "a", false},
        {"subfolder_by_enter", root_ / "a" / "b", true},
        {"ancestor_line", root_, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.byKey) EnterFolderByKey(*form, step.folder);
        else EnterFolderByDoubleClick(*form, step.folder);
        // After each step the process's own working folder, both lists, the saved folder and drive
        // and the drive list must agree. Only DataFolder keeps its old value.
        EXPECT_EQ(WorkingFolder(), step.folder);
        EXPECT_EQ(form->DirectoryListBox1->Directory(), Shown(step.folder));
        EXPECT_EQ(form->FileListBox1->Directory(), Shown(step.folder));
        EXPECT_EQ(form->SavedFolder, Shown(step.folder));
        // The drive is worked out from the folder instead of being written down, so the check
        // holds with drive letters as well as with mounted volumes.
        EXPECT_EQ(form->SavedDrive, DriveOf(Shown(step.folder)));
        EXPECT_EQ(form->DriveComboBox1->Drive(), DriveOf(Shown(step.folder)));
        EXPECT_EQ(form->DataFolder, dataFolder);
    }
    EXPECT_TRUE(shell_.errorBoxes.empty());
}

TEST_F(WindowFileChoice, FolderLinesRunFromTheRootDownThenTheSubfoldersIndentedByDepth) {
    // Mixed case and a dotted name: the expected lines sort without regard to case, so Alpha comes
    // before beta, and leave .hidden out.
    for (const char* sub : {"beta", "Alpha", "gamma", ".hidden"}) std::filesystem::create_directories(root_ / sub);
    auto form = OpenWindow();
    const FolderList& list = *form->DirectoryListBox1;

    QStringList expected;
    // Climbs from root_ and prepends each folder, stopping at the one that is its own parent. The
    // prepend comes before that test, so the top folder gets its line too: for /tmp/t the list
    // becomes /, /tmp, /tmp/t.
    for (auto at = root_;; at = at.parent_path()) {
        expected.prepend(Shown(at));
        if (at == at.parent_path()) break;
    }
    // Must be taken before the subfolders are appended: it counts only the lines from the top
    // folder down to root_, 3 for /tmp/t.
    const qsizetype depth = expected.size();
    expected << Shown(root_ / "Alpha") << Shown(root_ / "beta") << Shown(root_ / "gamma") << Shown(root_ / "start");
    EXPECT_EQ(list.LinePaths(), expected);
    for (int row = 0; row < list.count(); ++row) {
        // Each line of the path is one step deeper than the line above it, and the subfolders all
        // share the next depth. With a depth of 3, rows 0 to 6 carry 0, 1, 2, 3, 3, 3, 3.
        EXPECT_EQ(list.item(row)->data(kDepthRole).toInt(), std::min<qsizetype>(row, depth)) << row;
    }
    // Rows count from 0, so the last line of the path, the open folder itself, is depth - 1.
    EXPECT_EQ(list.currentRow(), depth - 1);
    EXPECT_TRUE(list.item(static_cast<int>(depth - 1))->isSelected());
}

TEST_F(WindowFileChoice, FileListShowsCsvFilesIgnoringCaseWithNoneSelectedAfterEachRead) {
    for (const char* name : {"b.csv", "A.CSV", "c.Csv", "notes.txt", ".hidden.csv"}) WriteFile(root_ / name, "");
    // A folder whose name matches the pattern must still stay out of the file list.
    std::filesystem::create_directories(root_ / "folder.csv");
    auto form = OpenWindow();
    EXPECT_EQ(FileNames(*form), (QStringList{"A.CSV", "b.csv", "c.Csv"}));
    // Written while the window is open. Going to start and back makes the list read the folder
    // again; d.zip.txt stays out because only its last ending counts.
    for (const char* name : {"b.zip", "A.ZIP", "d.zip.txt"}) WriteFile(root_ / name, "");
    EnterFolderByKey(*form, root_ / "start");
    EnterFolderByKey(*form, root_);
    EXPECT_EQ(FileNames(*form), (QStringList{"A.CSV", "A.ZIP", "b.csv", "b.zip", "c.Csv"})) << "zips in the same list";
    EXPECT_TRUE(form->FileListBox1->SelectedFile().isEmpty());

    ClickFile(*form, QStringLiteral("b.csv"));
    EXPECT_EQ(form->FileListBox1->SelectedFile(), Shown(root_ / "b.csv"));
    EXPECT_EQ(form->SavedFolder, Shown(root_));

    // Entering the folder already shown is no change and keeps the choice.
    EnterFolderByDoubleClick(*form, root_);
    EXPECT_EQ(form->FileListBox1->SelectedFile(), Shown(root_ / "b.csv"));

    // Really leaving the folder and coming back is a new read, which drops the choice even though
    // b.csv is still there.
    EnterFolderByKey(*form, root_ / "start");
    EnterFolderByKey(*form, root_);
    EXPECT_TRUE(form->FileListBox1->SelectedFile().isEmpty());
}

TEST_F(WindowFileChoice, AFolderThatVanishedIsReportedAndNothingMoves) {
    std::filesystem::create_directories(root_ / "gone");
    auto form = OpenWindow();
    // Removed only after the window has filled its lists, so the folder list was read while the
    // folder still existed.
    std::filesystem::remove(root_ / "gone");
    EnterFolderByKey(*form, root_ / "gone");

    // An assertion that ends the test, because the next line reads the first box.
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(shell_.errorBoxes[0].message, QStringLiteral("File not found."));
    EXPECT_EQ(WorkingFolder(), root_);
    EXPECT_EQ(form->DirectoryListBox1->Directory(), Shown(root_));
}

TEST_F(WindowFileChoice, DriveListHoldsTheDriveOfTheFolderAndChoosingADriveEntersIt) {
    auto form = OpenWindow();
    DriveList& drives = *form->DriveComboBox1;
    EXPECT_EQ(drives.Drive(), DriveOf(Shown(root_)));
#ifndef Q_OS_WIN
    ASSERT_GT(drives.count(), 0);
    EXPECT_EQ(drives.itemData(0).toString(), QStringLiteral("/"));
    // Choosing the root volume takes every list and the working folder there.
    if (drives.Drive() != QStringLiteral("/")) {
        drives.setCurrentIndex(0);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test has to emit it itself after setting the index.
        emit drives.activated(0);
        EXPECT_EQ(WorkingFolder(), std::filesystem::path("/"));
        EXPECT_EQ(form->DirectoryListBox1->Directory(), QStringLiteral("/"));
        EXPECT_EQ(form->SavedDrive, QStringLiteral("/"));
    }
#endif
    EXPECT_TRUE(shell_.errorBoxes.empty());
}

TEST_F(WindowFileChoice, TheActivationEventRunsOnlyOnce) {
    if (QGuiApplication::platformName() == QLatin1String("minimal")) {
        GTEST_SKIP() << "Qt's minimal platform (the Windows build's headless one) never gives the focus back";
    }
    auto form = OpenWindow();
    const QString dataFolder = form->DataFolder;
    // Kept to compare by identity: a list built anew would be another object even with the same
    // contents.
    const LineList* skimList = form->SkimList.get();
    form->Label6->setText(QStringLiteral("7"));
    // Moves the working folder away from where the window opened, so that a second run taking its
    // data folder from there would show.
    EnterFolderByKey(*form, root_ / "start");

    // Another window takes the focus and gives it back.
    QWidget other;
    other.show();
    other.activateWindow();
    // The focus must really have left the form first; otherwise activating it again would bring no
    // new activation and the test would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    EXPECT_EQ(form->DataFolder, dataFolder);
    EXPECT_EQ(form->SkimList.get(), skimList);
    EXPECT_EQ(form->Label6->text(), QStringLiteral("7"));
}

}  // namespace
}  // namespace tarvonel::shell::test
