// What the window does around its commands: checks before a run, the reset of the
// last run's counts, the offer to rebuild skim.txt, and reporting what would
// otherwise go unseen (an editor that did not open, a failed download).
#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>

#include "Unit1.h"
#include "common/app_error.h"
#include "common/text_rules.h"
#include "form_reporter.h"
#include "platform_shell.h"
#include "refdata/skim_build.h"
#include "spotconv/road_warnings.h"
#include "spotconv/skim_grid_check.h"
#include "text_bridge.h"

namespace tarvonel::shell {

namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

// The counts and the bar of an earlier run would read as this run's.
void TForm1::StartRun(std::initializer_list<QLabel*> counts) {
    for (QLabel* count : counts) {
        count->clear();
        count->repaint();
    }
    ProgressBar1->setValue(0);
    ProgressBar1->repaint();
}

// Without a file there is nothing to convert, and without a call every line with
// an empty first field would be kept into "<name> .csv".
void TForm1::RequireSpotRunInputs(const QString& spotFile) const {
    if (spotFile.isEmpty()) throw AppError("Choose a spot file first");
    if (Trim(ToText(Edit2->text())).empty()) throw AppError("Type the beacon call first");
}

// The warning stands in the log while the question is asked. The conversion then
// clears the log as it always does and gives its own warning if skim.txt still
// does not fit the grid, so the warning is never shown twice.
void TForm1::OfferSkimRebuild(const std::string& grid) {
    const fs::path dataFolder = ToPath(DataFolder);
    const fs::path skimFile = dataFolder / "skim.txt";
    if (!IsFile(skimFile)) return;
    LineList table(LineList::Order::Unsorted);
    table.LoadFromFile(skimFile);
    const std::string warning = SkimGridWarning(table, grid);
    if (warning.empty()) return;

    FormReporter reporter(Targets());
    reporter.ClearLog();
    reporter.Warn(warning);
    // Without skimmers.txt there is nothing to rebuild from.
    if (!IsFile(SkimmersFile(dataFolder))) return;
    const QString question = FromText(WithFullStop(warning)) + QStringLiteral("\n\nRebuild skim.txt now?");
    if (shell_.AskYesNo(this, title_, question)) BuildSkimTable(grid);
}

void TForm1::BuildSkimTable(const std::string& grid) {
    FormReporter reporter(Targets());
    BuildSkimFile(ToPath(DataFolder), ToText(Edit2->text()), grid, reporter);
}

// The editor may fail after the command has ended: the line then joins the log
// of whatever it shows, as long as the window is there.
void TForm1::OpenInEditor(const QString& path) {
    const QPointer<TForm1> form(this);
    shell_.OpenInTextEditor(path, [form, path](const QString& reason) {
        if (!form) return;
        FormReporter(form->Targets())
            .LogFailure(ToText(QStringLiteral("Could not open %1 in a text editor: %2")
                                   .arg(QDir::toNativeSeparators(path), reason)));
    });
}

// Without either table every bearing would be left out, which the user may not
// want: the warning stands in the log while the question is asked, as for a
// skim.txt of another grid.
bool TForm1::ConvertWithoutBearings() {
    const std::string warning = NoBearingsWarning(ToPath(DataFolder));
    if (warning.empty()) return true;
    FormReporter reporter(Targets());
    reporter.ClearLog();
    reporter.Warn(warning);
    const QString question = FromText(WithFullStop(warning)) +
                             QStringLiteral("\n\nConvert anyway, without bearings? (No: nothing is written; "
                                            "\"Process skimmer data\" or \"ctybasic.txt\" builds a table.)");
    if (shell_.AskYesNo(this, title_, question)) return true;
    reporter.Log("Stopped: nothing was converted");
    return false;
}

QString TForm1::LogSpotFileFailure(const QString& spotFile, const std::exception& error) {
    QString text = FromText(error.what());
    const QString name = QFileInfo(spotFile).fileName();
    // A zip cut short has lost its directory, which stands at its end.
    if (text.contains(QStringLiteral("Not a zip archive"), Qt::CaseInsensitive)) {
        text += QStringLiteral(": the file is incomplete (or no zip); download it again");
    }
    const QString line = text.contains(name) ? text : QDir::toNativeSeparators(spotFile) + QStringLiteral(": ") + text;
    FormReporter(Targets()).LogFailure(ToText(line));
    return line;
}

void TForm1::ShowTableCounts() {
    const fs::path dataFolder = ToPath(DataFolder);
    const std::pair<QLabel*, const char*> tables[] = {
        {Label2, "skim.txt"}, {Label10, "basicVKinfo.txt"}, {Label12, "ctybasic.txt"}};
    // A table that is not there leaves its label as the commands left it (empty at
    // the start, 0 for basicVKinfo.txt after a skim build without it).
    for (const auto& [label, name] : tables) {
        if (!IsFile(dataFolder / name)) continue;
        try {
            // Counted as the commands count them: sorted, repeated lines once.
            LineList table(LineList::Order::Sorted);
            table.LoadFromFile(dataFolder / name);
            label->setText(QString::number(table.Count()));
            label->adjustSize();
        } catch (const std::exception&) {
            // Unreadable now: the command that reads it will say why.
        }
    }
}

void TForm1::ReportDownloadFailure(const FormReporter& reporter) {
    if (reporter.LastFailure().empty()) return;
    shell_.ShowErrorBox(this, title_, FromText(WithFullStop(reporter.LastFailure())));
}

}  // namespace tarvonel::shell
