#pragma once

#include <QFileSystemWatcher>
#include <QListWidget>

namespace tarvonel::shell {

// The file list: the names of the folder's files that match the mask, in
// case-insensitive order. At most one is selected; none after a re-read. Files
// that appear or vanish in the folder, made by whatever program, show at once.
class FileList : public QListWidget {
    Q_OBJECT
public:
    FileList(QWidget* parent, int rowHeight, const QString& mask);

    QString Directory() const { return directory_; }

    // A folder other than its own becomes the working folder and is read.
    // Raises the working folder's errors.
    void SetDirectory(const QString& folder);

    // Reads the folder again, making it the working folder first.
    void Reread();

    // Reads the folder again after a command wrote into it, so that new files
    // show; the selected entry stays selected while it is still there.
    void Refresh();

    // The selected file's full path; empty when none is selected.
    QString SelectedFile() const;

signals:
    // After every re-read and every change of the selected entry.
    void Changed();

private:
    void Watch();

    QString directory_;
    QString mask_;
    QFileSystemWatcher watcher_;
};

}  // namespace tarvonel::shell
