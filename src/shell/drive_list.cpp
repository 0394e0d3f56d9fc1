/*
 * Fills a combo box with the machine's drives and keeps each drive's name as item data beside the
 * text shown. Drive and ShowDrive work on that data, so labels never take part in comparisons. The
 * drives are read once, at construction.
 */
#include "drive_list.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "working_folder.h"

namespace tarvonel::shell {

namespace {

struct DriveRow {
    QString drive;
    QString text;
};

QString VolumeLabel(const QStorageInfo& volume) {
    // The name is asked only of a ready volume; without one, no empty brackets appear.
    const QString name = volume.isReady() ? volume.name() : QString();
    return name.isEmpty() ? QString() : QStringLiteral(" [") + name.toLower() + QLatin1Char(']');
}

QList<DriveRow> ReadDrives() {
    QList<DriveRow> drives;
#ifdef Q_OS_WIN
    for (const QFileInfo& root : QDir::drives()) {
        const QString letter = root.absoluteFilePath().left(1);
        drives.push_back({letter, letter.toLower() + QLatin1Char(':') + VolumeLabel(QStorageInfo(root.absoluteFilePath()))});
    }
#else
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Single files bind-mounted into containers are volumes too, but no drive.
        if (!volume.isValid() || !QFileInfo(volume.rootPath()).isDir()) continue;
        const QString root = QDir::toNativeSeparators(volume.rootPath());
        drives.push_back({root, root + VolumeLabel(volume)});
    }
    // The root wins when exactly one side is the root; otherwise paths compare as text. The sort
    // also brings equal roots together, which std::unique needs, as it drops only adjacent
    // duplicates.
    std::sort(drives.begin(), drives.end(), [](const DriveRow& a, const DriveRow& b) {
        if ((a.drive == QDir::rootPath()) != (b.drive == QDir::rootPath())) return a.drive == QDir::rootPath();
        return a.drive < b.drive;
    });
    drives.erase(std::unique(drives.begin(), drives.end(),
                             [](const DriveRow& a, const DriveRow& b) { return a.drive == b.drive; }),
                 drives.end());
#endif
    return drives;
}

}  // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    Fill();
    // Qt emits activated for the user's choice only, not for setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this] { emit DriveChosen(); });
}

void DriveList::Fill() {
    for (const DriveRow& entry : ReadDrives()) addItem(entry.text, entry.drive);
}

QString DriveList::Drive() const { return currentData().toString(); }

void DriveList::ShowDrive(const QString& drive) {
    const QSignalBlocker quiet(this);
    for (int i = 0; i < count(); ++i) {
        if (SameDrive(itemData(i).toString(), drive)) {
            setCurrentIndex(i);
            return;
        }
    }
    // A drive added here shows its bare name, without a volume label.
    addItem(drive, drive);
    setCurrentIndex(count() - 1);
}

}  // namespace tarvonel::shell
