/*
 * Fills a list widget with one folder's ancestors and its direct subfolders. ShowFolder rebuilds
 * the lines and stores a path and a depth in each item's data. The delegate indents by that depth,
 * and activating a line sends its path out through EnterRequested while the list itself stays as
 * it was.
 */
#include "folder_list.h"

#include <QDir>

#include "list_row_delegate.h"

namespace tarvonel::shell {

namespace {

constexpr int kPathRole = Qt::UserRole;

QListWidgetItem* AddLine(QListWidget* list, const QString& path, const QString& text, int depth) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(kPathRole, QDir::toNativeSeparators(path));
    item->setData(kDepthRole, depth);
    return item;
}

// The folder and every folder above it, the root first.
QStringList PathFromRoot(const QString& folder) {
    QStringList chain;
    QDir dir(folder);
    // The body runs before the first cdUp(), so even a root gives one entry; /home/ann gives /,
    // /home and /home/ann.
    do {
        chain.prepend(dir.absolutePath());
    } while (dir.cdUp());
    return chain;
}

}  // namespace

FolderList::FolderList(QWidget* parent, int rowHeight, int indentStep) : QListWidget(parent) {
    setItemDelegate(new ListRowDelegate(rowHeight, indentStep, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit EnterRequested(item->data(kPathRole).toString()); });
}

void FolderList::ShowFolder(const QString& folder) {
    directory_ = folder;
    clear();
    const QStringList chain = PathFromRoot(folder);
    int depth = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& path : chain) {
        // dirName() of a root is empty, so the first line shows its whole path.
        const QString name = depth == 0 ? QDir::toNativeSeparators(path) : QDir(path).dirName();
        // After the loop depth is one past the folder's own: three path lines take 0, 1 and 2, and
        // the subfolders 3.
        current = AddLine(this, path, name, depth++);
    }
    // Hidden and system folders stay out, as "." and ".." do.
    const QDir here(folder);
    for (const QFileInfo& sub : here.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        AddLine(this, sub.absoluteFilePath(), sub.fileName(), depth);
    }
    setCurrentItem(current);
    scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

QStringList FolderList::LinePaths() const {
    QStringList paths;
    for (int i = 0; i < count(); ++i) paths << item(i)->data(kPathRole).toString();
    return paths;
}

}  // namespace tarvonel::shell
