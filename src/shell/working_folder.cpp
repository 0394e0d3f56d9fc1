/*
 * Reads and changes the process's current directory, and splits or joins folder texts. Most
 * functions only work on text; VolumeRoot asks the system about volumes, and EnterWorkingFolder
 * changes a state the whole process shares, so relative paths follow it everywhere. On Windows the
 * drive functions look at the form of the text first; elsewhere they rely on VolumeRoot.
 */
#include "working_folder.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QStorageInfo>

#include "common/app_error.h"
#include "text_bridge.h"

namespace tarvonel::shell {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kFolderCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFolderCase = Qt::CaseSensitive;
#endif

bool IsSeparator(QChar c) { return c == QDir::separator() || c == QLatin1Char('/'); }

#ifdef Q_OS_WIN
bool HasDriveLetter(const QString& folder) {
    return folder.size() >= 2 && folder[0].isLetter() && folder[1] == QLatin1Char(':');
}
#endif

// When no valid volume is found for the folder, the file system's root stands in.
QString VolumeRoot(const QString& folder) {
    const QStorageInfo volume(folder);
    return QDir::toNativeSeparators(volume.isValid() ? volume.rootPath() : QDir::rootPath());
}

}  // namespace

QString WorkingFolder() { return QDir::toNativeSeparators(QDir::currentPath()); }

void EnterWorkingFolder(const QString& folder) {
    std::error_code error;
    // With an error_code the call reports a failed change instead of throwing, so it can be raised
    // as FolderChangeError.
    std::filesystem::current_path(ToPath(folder), error);
    if (error) throw FolderChangeError(error);
}

// Tests the folder by really entering it and going back. In between, the whole process has the
// other working folder, so no other thread should resolve a relative path meanwhile.
void CheckFolderEnterable(const QString& folder) {
    const QString before = WorkingFolder();
    EnterWorkingFolder(folder);
    EnterWorkingFolder(before);
}

QString DriveOf(const QString& folder) {
#ifdef Q_OS_WIN
    if (HasDriveLetter(folder)) return folder.left(1);
#endif
    return VolumeRoot(folder);
}

QString DriveEntry(const QString& drive) {
#ifdef Q_OS_WIN
    // "C" becomes "C:" with no separator, since "C:\" would mean the drive's root instead of its
    // current folder.
    if (drive.size() == 1 && drive[0].isLetter()) return drive + QLatin1Char(':');
#endif
    return drive;
}

QString DrivePart(const QString& folder) {
#ifdef Q_OS_WIN
    if (HasDriveLetter(folder)) return folder.left(2);
    if (folder.startsWith(QStringLiteral("\\\\"))) {
        // \\server\share: up to the separator that ends the share name.
        const qsizetype server = folder.indexOf(QLatin1Char('\\'), 2);
        if (server < 0) return folder;
        const qsizetype share = folder.indexOf(QLatin1Char('\\'), server + 1);
        // In \\server\share\docs the separators are at 8 and 14, so left(14) gives \\server\share.
        // A text that ends with the share name is returned whole.
        return share < 0 ? folder : folder.left(share);
    }
    return QString();
#else
    return VolumeRoot(folder);
#endif
}

// Scans back to the last separator or colon: C:\Tools\X is cut at 8 to C:\Tools, and C:\Tools
// keeps the separator at 2 and gives C:\. With neither in the text, it comes back unchanged.
QString ContainingFolder(const QString& folder) {
    for (qsizetype i = folder.size() - 1; i >= 0; --i) {
        const QChar c = folder[i];
        if (c == QLatin1Char(':')) return folder.left(i + 1);
        if (!IsSeparator(c)) continue;
        // A root keeps its separator: "C:\", "/", "\\".
        const bool root = i == 0 || folder[i - 1] == QLatin1Char(':') || IsSeparator(folder[i - 1]);
        return folder.left(root ? i + 1 : i);
    }
    return folder;
}

// Only the texts are compared, so two spellings of one folder, say through a link, count as
// different.
bool SameFolder(const QString& a, const QString& b) { return a.compare(b, kFolderCase) == 0; }

bool SameDrive(const QString& a, const QString& b) { return a.compare(b, kFolderCase) == 0; }

QString JoinPath(const QString& folder, const QString& name) {
    if (!folder.isEmpty() && IsSeparator(folder.back())) return folder + name;
    return folder + QDir::separator() + name;
}

}  // namespace tarvonel::shell
