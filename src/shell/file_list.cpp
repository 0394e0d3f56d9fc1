#include "file_list.h"

#include <QDir>

#include "list_row_delegate.h"
#include "working_folder.h"

namespace tarvonel::shell {

FileList::FileList(QWidget* parent, int rowHeight, const QString& mask) : QListWidget(parent), mask_(mask) {
    setItemDelegate(new ListRowDelegate(rowHeight, 0, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemSelectionChanged, this, &FileList::Changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& folder) {
        if (folder != directory_) return;
        // A folder that went away is said by the next command that needs it.
        try {
            Refresh();
        } catch (const std::exception&) {
        }
    });
}

void FileList::Watch() {
    if (watcher_.directories() == QStringList{directory_}) return;
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    watcher_.addPath(directory_);
}

void FileList::SetDirectory(const QString& folder) {
    if (!directory_.isEmpty() && SameFolder(folder, directory_)) return;
    EnterWorkingFolder(folder);
    directory_ = WorkingFolder();
    Reread();
}

void FileList::Reread() {
    EnterWorkingFolder(directory_);
    {
        const QSignalBlocker quiet(this);
        clear();
        // The mask matches ignoring case, as it does on Windows; hidden and system
        // files are left out. A mask may hold several patterns, split by ";".
        const QDir dir(directory_, mask_, QDir::Name | QDir::IgnoreCase, QDir::Files);
        addItems(dir.entryList());
        setCurrentRow(-1);
    }
    Watch();
    emit Changed();
}

void FileList::Refresh() {
    const QList<QListWidgetItem*> selected = selectedItems();
    const QString name = selected.isEmpty() ? QString() : selected.front()->text();
    Reread();
    if (name.isEmpty()) return;
    const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) setCurrentItem(found.front());
}

QString FileList::SelectedFile() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : JoinPath(directory_, selected.front()->text());
}

}  // namespace tarvonel::shell
