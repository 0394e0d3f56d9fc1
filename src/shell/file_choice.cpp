// The drive, folder and file lists, linked in that order. The process working
// folder always equals the folder the lists show: a file named without a folder
// (the checkpoint temp.txt) lands where the user is looking.
#include "drive_list.h"
#include "file_list.h"
#include "folder_list.h"
#include "Unit1.h"
#include "working_folder.h"

namespace tarvonel::shell {

void TForm1::PlaceListsOn(const QString& folder) {
    DriveComboBox1->ShowDrive(DriveOf(folder));
    DirectoryListBox1->ShowFolder(folder);
    FileListBox1->SetDirectory(folder);
}

void TForm1::GiveDriveList(const QString& drive) {
    if (SameDrive(drive, DriveComboBox1->Drive())) return;
    DriveComboBox1->ShowDrive(drive);
    DriveComboBox1Change();
}

void TForm1::GiveFolderList(const QString& folder) {
    if (folder.isEmpty() || SameFolder(folder, DirectoryListBox1->Directory())) return;
    // A folder that cannot be entered fails here, before anything moves.
    CheckFolderEnterable(folder);
    EnterWorkingFolder(folder);
    const QString entered = WorkingFolder();
    DriveComboBox1->ShowDrive(DriveOf(entered));
    DirectoryListBox1->ShowFolder(entered);
    FileListBox1->SetDirectory(entered);
    DirectoryListBox1Change();
}

void TForm1::DriveComboBox1Change() {
    const QString drive = DriveComboBox1->Drive();
    // The chosen drive shows at once; if it cannot be entered the other lists stay.
    if (!SameDrive(drive, DriveOf(DirectoryListBox1->Directory()))) GiveFolderList(DriveEntry(drive));
}

void TForm1::DirectoryListBox1Change() {
    // The file list follows the folder list; given the folder it already shows,
    // it changes nothing.
    FileListBox1->SetDirectory(DirectoryListBox1->Directory());
}

void TForm1::FileListBox1Change() {
    SavedFolder = FileListBox1->Directory();
    SavedDrive = DriveOf(SavedFolder);
    // The analysis window reads the folder this list shows, as it shows it now.
    if (Pictures) Pictures->ListInputs();
}

QString TForm1::SelectedFile() const { return FileListBox1->SelectedFile(); }

}  // namespace tarvonel::shell
