#pragma once

#include <QString>

namespace tarvonel::shell {

// The process working folder and the drives and folders around it. Folder texts
// use the platform's own separators; a folder has no trailing separator except at
// a root.

QString WorkingFolder();

// Makes folder the working folder. Raises "File not found", "Invalid filename",
// "File access denied" or "I/O error %d" and leaves the working folder as it was.
void EnterWorkingFolder(const QString& folder);

// Raises the same errors as EnterWorkingFolder when folder cannot be entered, and
// changes nothing either way.
void CheckFolderEnterable(const QString& folder);

// Windows: the drive letter of the folder ("C"). Elsewhere drives are the mounted
// volumes: the root of the volume that holds the folder ("/", "/media/usb").
QString DriveOf(const QString& folder);

// What entering a drive means: its current folder ("C:") on Windows, its root elsewhere.
QString DriveEntry(const QString& drive);

// The drive part of a folder text, the default of the remembered drive: "C:" or
// "\\server\share" on Windows, the volume root elsewhere.
QString DrivePart(const QString& folder);

// The folder that contains folder: C:\Tools for C:\Tools\X, a root for itself.
QString ContainingFolder(const QString& folder);

// Folder names compare ignoring case where the file system does.
bool SameFolder(const QString& a, const QString& b);
bool SameDrive(const QString& a, const QString& b);

// The folder and name joined by one separator.
QString JoinPath(const QString& folder, const QString& name);

}  // namespace tarvonel::shell
