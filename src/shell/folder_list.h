#pragma once

#include <QListWidget>

namespace tarvonel::shell {

// The folder list: the path from the root down to its folder, the folder itself
// selected, then its subfolders, each line indented by its depth. Entering a line
// (double-click or Enter) is a request; the window decides what moves.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    FolderList(QWidget* parent, int rowHeight, int indentStep);

    QString Directory() const { return directory_; }

    // Takes folder as its own and rebuilds its lines.
    void ShowFolder(const QString& folder);

    // The full path of each line, top to bottom.
    QStringList LinePaths() const;

signals:
    void EnterRequested(const QString& folder);

private:
    QString directory_;
};

}  // namespace tarvonel::shell
