#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QWidget>

#include "spotconv/spot_query.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tarvonel::shell {

// The analysis window's own inputs above its tabs: the spot files and zips of a
// folder (several at once, a week of days), the side, the call; "Read", its
// progress and "Cancel"; and a line for what the reading warns of.
class AnalysisInputs : public QWidget {
public:
    explicit AnalysisInputs(QWidget* parent = nullptr);

    // Lists the spot files and zips of `folder`; the chosen ones stay chosen while
    // they are still there.
    void ListFolder(const QString& folder);
    // The chosen files, full paths, in the list's order.
    std::vector<std::filesystem::path> ChosenFiles() const;
    Side ChosenSide() const;
    std::string ChosenCall() const;  // trimmed

    // While a reading runs: "Read" waits, "Cancel" is there, the bar moves.
    void ShowRunning(bool running);
    void ShowStatus(const QString& text);
    void AddWarning(const QString& text);

    QListWidget* Files = nullptr;
    QComboBox* SideBox = nullptr;
    QLineEdit* CallEdit = nullptr;
    QPushButton* ReadButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* Status = nullptr;

private:
    QString folder_;
};

}  // namespace tarvonel::shell
