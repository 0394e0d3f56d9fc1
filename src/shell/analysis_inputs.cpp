#include "analysis_inputs.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>

#include "common/text_rules.h"
#include "spotconv/earlier_output.h"
#include "text_bridge.h"

namespace tarvonel::shell {

namespace {

// What the window shows of the reading's warnings: the same colour as the main window's.
const QString kWarningStyle = QStringLiteral("color: rgb(176, 0, 0)");

// The names that are no earlier output (EarlierOutputReason, by content: the
// list knows no call), in their order. A zip is listed as it is: its members are
// judged when it is read.
QStringList SpotFilesOnly(const QString& folder, const QStringList& names) {
    QStringList kept;
    const QDir dir(folder);
    for (const QString& name : names) {
        const std::filesystem::path path = ToPath(dir.absoluteFilePath(name));
        if (!IsZipFile(path) && !EarlierOutputReason(SpotInput{path, {}, path}, {}).empty()) continue;
        kept << name;
    }
    return kept;
}

}  // namespace

AnalysisInputs::AnalysisInputs(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Spot files:")), 0, 0, Qt::AlignTop);
    Files = new QListWidget;
    Files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Files->setToolTip(QStringLiteral("Days to read together: Ctrl or Shift and click to choose several"));
    // Four rows show; more scroll.
    Files->setMaximumHeight(Files->fontMetrics().height() * 5 + 2 * Files->frameWidth());
    grid->addWidget(Files, 0, 1, 3, 1);
    grid->setColumnStretch(1, 1);

    grid->addWidget(new QLabel(QStringLiteral("Side:")), 0, 2);
    SideBox = new QComboBox;
    SideBox->addItem(QStringLiteral("Skimmer hears"), static_cast<int>(Side::Beacon));
    SideBox->addItem(QStringLiteral("Heard"), static_cast<int>(Side::Heard));
    SideBox->setToolTip(QStringLiteral("Skimmer hears: the call is a skimmer, its partners the stations it heard.\n"
                                       "Heard: the call is a station heard, its partners the skimmers."));
    grid->addWidget(SideBox, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Call:")), 1, 2);
    CallEdit = new QLineEdit;
    grid->addWidget(CallEdit, 1, 3);

    ReadButton = new QPushButton(QStringLiteral("Read"));
    ReadButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"));
    CancelButton->setEnabled(false);
    Progress = new QProgressBar;
    Progress->setRange(0, 100);
    Progress->setValue(0);
    auto* run = new QHBoxLayout;
    run->addWidget(ReadButton);
    run->addWidget(Progress, 1);
    run->addWidget(CancelButton);
    grid->addLayout(run, 2, 2, 1, 2);

    Status = new QLabel;
    Status->setWordWrap(true);
    Status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(Status, 3, 0, 1, 4);
}

void AnalysisInputs::ListFolder(const QString& folder) {
    QSet<QString> chosen;
    if (folder == folder_) {
        for (const QListWidgetItem* item : Files->selectedItems()) chosen.insert(item->text());
    }
    // Named pipes too (QDir::System): a day can be streamed in.
    const QStringList allNames = folder.isEmpty() ? QStringList()
                                               : QDir(folder).entryList({QStringLiteral("*.csv"), QStringLiteral("*.zip")},
                                                                        QDir::Files | QDir::System,
                                                                        QDir::Name | QDir::IgnoreCase);
    // Spot files and day zips only: an earlier output would be read as spots, and a
    // Shift-click range over the folder (20170710.zip to the end) would take the
    // "20170717 HA6PX.csv" that sorts between the zips.
    const QStringList names = SpotFilesOnly(folder, allNames);
    QStringList listed;
    for (int row = 0; row < Files->count(); ++row) listed << Files->item(row)->text();
    if (folder == folder_ && names == listed) return;  // as it is: the view stays where the user scrolled
    folder_ = folder;
    Files->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, Files);
        item->setSelected(chosen.contains(name));
    }
}

std::vector<std::filesystem::path> AnalysisInputs::ChosenFiles() const {
    std::vector<std::filesystem::path> files;
    const QDir folder(folder_);
    for (int row = 0; row < Files->count(); ++row) {
        const QListWidgetItem* item = Files->item(row);
        if (item->isSelected()) files.push_back(ToPath(folder.absoluteFilePath(item->text())));
    }
    return files;
}

Side AnalysisInputs::ChosenSide() const { return static_cast<Side>(SideBox->currentData().toInt()); }

std::string AnalysisInputs::ChosenCall() const { return std::string(Trim(ToText(CallEdit->text()))); }

void AnalysisInputs::ShowRunning(bool running) {
    ReadButton->setEnabled(!running);
    CancelButton->setEnabled(running);
    if (running) Progress->setValue(0);
}

void AnalysisInputs::ShowStatus(const QString& text) {
    Status->setStyleSheet(QString());
    Status->setText(text);
}

void AnalysisInputs::AddWarning(const QString& text) {
    Status->setStyleSheet(kWarningStyle);
    const QString shown = Status->text();
    Status->setText(shown.isEmpty() ? text : shown + QLatin1Char('\n') + text);
}

}  // namespace tarvonel::shell
