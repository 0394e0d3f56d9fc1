// The six remembered values: written at close, read at the next start.
#include <optional>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>

#include "settings_store.h"
#include "shell_test_support.h"
#include "working_folder.h"

namespace tarvonel::shell::test {
namespace {

using WindowSettings = WindowTest;

// The inner block destroys the first window before the store is read, so what the second window
// shows can only come from what the close wrote.
TEST_F(WindowSettings, ValuesWrittenAtCloseAreReadBackByTheNextWindow) {
    const auto root = WorkingFolder().parent_path();
    // With no folder stored, a window moves to the parent of its start folder, here root. A folder
    // made directly below it therefore gets the line that EnterFolderByKey looks for.
    std::filesystem::create_directories(root / "spots");
    {
        auto form = OpenWindow();
        form->move(123, 77);
        // The uneven spaces show that the field's text is stored untouched, while RefGrid is
        // trimmed to "JO22AB" when the next window reads it.
        form->Edit1->setText(QStringLiteral(" JO22AB  "));
        form->Edit2->setText(QStringLiteral("QZ1XYZ"));
        EnterFolderByKey(*form, root / "spots");
        CloseWindow(*form);
    }
    EXPECT_TRUE(shell_.errorBoxes.empty());

    // Every value is stored as text, under the names other programs of the maker share.
    const std::unique_ptr<QSettings> storedSettings = StoredSettings();
    QSettings& stored = *storedSettings;
    const std::pair<const char*, QString> expected[] = {
        {"Tarvonelleft", "123"},
        {"Tarvoneltop", "77"},
        {"TarvonelDrv", DriveOf(Shown(root / "spots"))},
        {"TarvonelDir", Shown(root / "spots")},
        {"TarvonelGrid", " JO22AB  "},
        {"TarvonelCall", "QZ1XYZ"},
    };
    for (const auto& [name, text] : expected) {
        const QVariant value = stored.value(QString::fromLatin1(name));
        // An INI file gives numbers back as text anyway. The check matters for the registry, where
        // a value stored as a number would come back as one.
        EXPECT_EQ(value.typeId(), QMetaType::QString) << name;
        EXPECT_EQ(value.toString(), text) << name;
    }

    // The next start, from anywhere, comes back to the same place.
    StartIn(root / "elsewhere" / "deeper");
    auto again = OpenWindow();
    EXPECT_TRUE(shell_.errorBoxes.empty());
    EXPECT_EQ(again->pos(), QPoint(123, 77));
    EXPECT_EQ(again->Edit1->text(), QStringLiteral(" JO22AB  "));
    EXPECT_EQ(again->RefGrid, "JO22AB");
    EXPECT_EQ(again->Edit2->text(), QStringLiteral("QZ1XYZ"));
    EXPECT_EQ(again->DirectoryListBox1->Directory(), Shown(root / "spots"));
    EXPECT_EQ(WorkingFolder(), root / "spots");
    EXPECT_EQ(again->DataFolder, Shown(root / "spots") + QDir::separator());
}

TEST_F(WindowSettings, StoredTextsAreReadByTheirRules) {
    struct Row {
        const char* name;
        const char* ini;
        QPoint place;
        QString grid;
        QString call;
        std::string refGrid;
        // False expects the move to the parent of the start folder, which a missing TarvonelDir
        // brings about. An empty one leaves the working folder alone.
        bool listsStayOnStartFolder = false;
    };
    // A missing coordinate, or a text that is no integer, gives 30. The quotes in the INI text
    // keep the space of " 40", which is not trimmed away, so that left is 30 too. Grid and call
    // differ: missing gives the default, but present and empty stays empty.
    const Row rows[] = {
        {"nothing_stored", "", {30, 30}, "QF55HJ", "QZ7RLM", "QF55HJ"},
        {"left_not_a_number", "Tarvonelleft=abc\n", {30, 30}, "QF55HJ", "QZ7RLM", "QF55HJ"},
        {"left_empty", "Tarvonelleft=\n", {30, 30}, "QF55HJ", "QZ7RLM", "QF55HJ"},
        {"left_with_a_space", "Tarvonelleft=\" 40\"\n", {30, 30}, "QF55HJ", "QZ7RLM", "QF55HJ"},
        {"left_negative", "Tarvonelleft=-1200\nTarvoneltop=+45\n", {-1200, 45}, "QF55HJ", "QZ7RLM", "QF55HJ"},
        {"grid_empty_stays_empty", "TarvonelGrid=\n", {30, 30}, "", "QZ7RLM", ""},
        {"grid_with_spaces", "TarvonelGrid=\"  JO22AB \"\n", {30, 30}, "  JO22AB ", "QZ7RLM", "JO22AB"},
        {"call_empty_stays_empty", "TarvonelCall=\n", {30, 30}, "QF55HJ", "", "QF55HJ"},
        {"folder_empty_moves_nothing", "TarvonelDir=\n", {30, 30}, "QF55HJ", "QZ7RLM", "QF55HJ", true},
    };
    const auto start = WorkingFolder();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The window of the row before may have moved the working folder to the parent. Without
        // this reset the next row would start one level too high.
        StartIn(start);
        // All rows share one recording shell, so boxes left from an earlier row would count
        // against this one.
        shell_.errorBoxes.clear();
        WriteSettings(std::string("[General]\n") + row.ini);
        auto form = OpenWindow();
        EXPECT_TRUE(shell_.errorBoxes.empty());
        EXPECT_EQ(form->pos(), row.place);
        EXPECT_EQ(form->Edit1->text(), row.grid);
        EXPECT_EQ(form->Edit2->text(), row.call);
        EXPECT_EQ(form->RefGrid, row.refGrid);
        EXPECT_EQ(WorkingFolder(), row.listsStayOnStartFolder ? start : start.parent_path());
    }
}

TEST_F(WindowSettings, AFailedStepIsReportedAndTheLaterStepsStillRun) {
    const auto start = WorkingFolder();
    const auto gone = start.parent_path() / "gone";
    // An unquoted comma makes QSettings read "1, 2" as a list, not a text. That is reported as an
    // error, unlike "abc" in the test above, which quietly becomes 30.
    WriteSettings("[General]\nTarvonelleft=1, 2\nTarvoneltop=50\nTarvonelDir=" +
                  Shown(gone).toStdString() + "\nTarvonelGrid=JO22AB\nTarvonelCall=QZ1XYZ\n");
    auto form = OpenWindow();

    // "'" comes before "." in the code table: no full stop is added after it.
    ASSERT_EQ(shell_.errorBoxes.size(), 2u);
    EXPECT_EQ(shell_.errorBoxes[0].message, QStringLiteral("Invalid data type for 'Tarvonelleft'"));
    EXPECT_EQ(shell_.errorBoxes[1].message, QStringLiteral("File not found."));
    EXPECT_EQ(shell_.errorBoxes[1].title, form->ApplicationTitle());
    // The left keeps its design value; the failed folder moved nothing; the rest applied.
    EXPECT_EQ(form->pos(), QPoint(192, 50));
    // A folder that is stored but missing keeps the window on its start folder; it does not fall
    // back to the parent as an absent value does.
    EXPECT_EQ(WorkingFolder(), start);
    EXPECT_EQ(form->DataFolder, Shown(start) + QDir::separator());
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("JO22AB"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("QZ1XYZ"));
}

TEST_F(WindowSettings, AFailedSaveIsReportedAndTheWindowStillCloses) {
    if (UnderWine()) GTEST_SKIP() << "wine writes through a registry key opened for reading only";
    RefuseSettingsWrites();
    auto form = OpenWindow();
    CloseWindow(*form);

    // Six values are saved at close, yet one box appears: the first failure, at the left position,
    // is the only one reported.
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(shell_.errorBoxes[0].message, QStringLiteral("Failed to set data for 'Tarvonelleft'"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->SkimList);
}

TEST(WindowSettingsInteger, TakesAnOptionalSignAndDecimalDigitsOnly) {
    struct Row {
        const char* text;
        std::optional<int> value;
    };
    // An empty optional means the text was refused. 2147483648 is one above the largest 32-bit int
    // and must be refused, not wrapped. The smallest is spelled -2147483647 - 1 because
    // 2147483648, before its minus sign, does not fit an int.
    const Row rows[] = {
        {"30", 30},           {"-1200", -1200},     {"+7", 7},
        {"007", 7},           {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},   {"", {}},             {"-", {}},
        {" 30", {}},          {"30 ", {}},          {"3O", {}},
        {"0x1F", {}},         {"1.5", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(ParseInteger(QString::fromLatin1(row.text)), row.value) << row.text;
}

}  // namespace
}  // namespace tarvonel::shell::test
