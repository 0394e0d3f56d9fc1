// Process File with a skim.txt built from another grid than the one typed: the
// window says so and offers to rebuild it before the conversion.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "shell_test_support.h"

namespace tarvonel::shell::test {
namespace {

// Bearings to JN88 (48N 16E), from the corners of JN97 (47N 18E) and FN42 (42N 72W),
// worked out with the atan2 form of the great-circle course: 307.24 and 51.25.
constexpr const char* kSkimForJn97 = "OE3DIA,JN88,307\r\n";
constexpr const char* kSkimForFn42 = "OE3DIA,JN88,51\r\n";
constexpr const char* kSkimmers = "callsign\tband\tgrid\r\nOE3DIA\t20m\tJN88\r\n";
constexpr const char* kSpots =
    "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\r\n"
    "QZ7RLM,QZ,EU,14025.0,20m,OE3DIA,OE,EU,CW,10,2021-01-15 07:08:00,22,CQ\r\n";
constexpr const char* kConverted = "QZ7RLM,QZ,EU,14025.0,20m,OE3DIA,OE,EU,CW,10,15/01/2021 07:08:00,22,CQ,";

const char* const kWarningFn42 =
    "skim.txt was built from another grid than FN42; rebuild it with \"Process skimmer data\" (or tarvonel-cli "
    "skim --grid FN42) for bearings from FN42";

// The window opens on the data folder, which holds the spot file too.
class WindowSkimOffer : public WindowTest {
protected:
    WindowSkimOffer() : data_(WorkingFolder().parent_path()) {
        WriteFile(data_ / "skim.txt", kSkimForJn97);
        WriteFile(data_ / "spots.csv", kSpots);
    }

    std::unique_ptr<TForm1> OpenAt(const char* grid) {
        StartIn(data_ / "start");  // an earlier window moved the working folder
        auto form = OpenWindow();
        form->Edit1->setText(QString::fromLatin1(grid));
        ClickFile(*form, QStringLiteral("spots.csv"));
        return form;
    }
    std::string Output() const { return ReadFile(data_ / "spots QZ7RLM.csv"); }

    std::filesystem::path data_;
};

TEST_F(WindowSkimOffer, OffersARebuildAndConvertsWithWhatTheUserChose) {
    WriteFile(data_ / "skimmers.txt", kSkimmers);
    const struct {
        const char* name;
        bool yes;
        const char* skimAfter;
        const char* bearing;
    } rows[] = {
        {"yes_rebuilds_then_converts_from_the_new_table", true, kSkimForFn42, "51"},
        {"no_converts_with_the_table_as_it_is", false, kSkimForJn97, "307"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFile(data_ / "skim.txt", kSkimForJn97);
        shell_.questions.clear();
        QStringList memoWhileAsked;
        std::vector<bool> coloursWhileAsked;
        auto form = OpenAt("FN42");
        form->Memo1->setPlainText(QStringLiteral("earlier"));
        shell_.answer = [&](const QString&) {
            memoWhileAsked = MemoLines(*form);
            coloursWhileAsked = LineColours(*form);
            return row.yes;
        };
        QTest::mouseClick(form->Button1, Qt::LeftButton);

        for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << box.message.toStdString();
        ASSERT_EQ(shell_.questions.size(), 1u);
        EXPECT_EQ(shell_.questions[0].title, form->ApplicationTitle());
        EXPECT_EQ(shell_.questions[0].message,
                  QString::fromLatin1(kWarningFn42) + QStringLiteral(".\n\nRebuild skim.txt now?"));
        EXPECT_EQ(memoWhileAsked, QStringList{QStringLiteral("warning: ") + QString::fromLatin1(kWarningFn42)});
        EXPECT_EQ(coloursWhileAsked, std::vector<bool>{true});

        EXPECT_EQ(ReadFile(data_ / "skim.txt"), row.skimAfter);
        EXPECT_EQ(Output(), std::string(kConverted) + row.bearing + "\r\n");
        EXPECT_EQ(MemoLines(*form).back(), QStringLiteral("Done.."));
        EXPECT_EQ(form->Label2->text(), QStringLiteral("1"));
        EXPECT_EQ(form->Label10->text(), row.yes ? QStringLiteral("0") : QString());  // the build's count
    }
}

TEST_F(WindowSkimOffer, AsksNothingWhenTheTableFitsTheGridOrCannotBeRebuilt) {
    const struct {
        const char* name;
        const char* grid;
        bool skimmersFile;
        const char* bearing;
    } rows[] = {
        {"table_built_for_the_grid_in_use", "JN97", true, "307"},
        {"same_corner_named_by_a_subsquare", "JN97AA", true, "307"},
        // Without skimmers.txt a rebuild has nothing to work from.
        {"no_skimmers_file", "FN42", false, "307"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(data_ / "skimmers.txt");
        if (row.skimmersFile) WriteFile(data_ / "skimmers.txt", kSkimmers);
        shell_.questions.clear();
        auto form = OpenAt(row.grid);
        QTest::mouseClick(form->Button1, Qt::LeftButton);

        for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << box.message.toStdString();
        EXPECT_TRUE(shell_.questions.empty());
        EXPECT_EQ(ReadFile(data_ / "skim.txt"), kSkimForJn97);
        EXPECT_EQ(Output(), std::string(kConverted) + row.bearing + "\r\n");
    }
}

// A rebuild that fails stops there: no conversion from a table the user wanted
// replaced.
TEST_F(WindowSkimOffer, ARebuildThatFailsStopsTheRun) {
    WriteFile(data_ / "skimmers.txt", "no header here\r\n");
    shell_.answer = [](const QString&) { return true; };
    auto form = OpenAt("FN42");
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    ASSERT_EQ(shell_.questions.size(), 1u);
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(MemoLines(*form), QStringList{"Starting skim data"});
    EXPECT_EQ(ReadFile(data_ / "skim.txt"), kSkimForJn97);
    EXPECT_FALSE(std::filesystem::exists(data_ / "spots QZ7RLM.csv"));
    EXPECT_TRUE(shell_.editorRequests.empty());
}

}  // namespace
}  // namespace tarvonel::shell::test
