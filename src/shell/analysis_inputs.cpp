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
#include "text_bridge.h"

namespace tarvonel::shell {

namespace {

// What the window shows of the reading's warnings: the same colour as the main window's.
const QString kWarningStyle = QStringLiteral("color: rgb(176, 0, 0)");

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
    const QStringList names = folder.isEmpty() ? QStringList()
                                               : QDir(folder).entryList({QStringLiteral("*.csv"), QStringLiteral("*.zip")},
                                                                        QDir::Files | QDir::System,
                                                                        QDir::Name | QDir::IgnoreCase);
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
