// Remembering the window's place, the chosen folder, the grid and the call.
#include <QLineEdit>

#include "Unit1.h"
#include "common/defaults.h"
#include "settings_store.h"
#include "text_bridge.h"
#include "working_folder.h"

namespace tarvonel::shell {

namespace {

constexpr int kDefaultLeft = 30;
constexpr int kDefaultTop = 30;

// The drive list takes a letter on Windows ("C" of "C:"), a volume root elsewhere.
QString DriveFromSetting(const QString& stored) {
#ifdef Q_OS_WIN
    return stored.left(1);
#else
    return stored;
#endif
}

}  // namespace

void TForm1::LoadSettings() {
    // Each step stands alone: a failed one is reported and the next still runs,
    // so one bad value never costs the others (nor overwrites them at close).
    const QString start = WorkingFolder();
    Guarded([&] { move(store_->ReadInteger(setting::kLeft, kDefaultLeft), y()); });
    Guarded([&] { move(x(), store_->ReadInteger(setting::kTop, kDefaultTop)); });
    Guarded([&] {
        SavedDrive = store_->ReadString(setting::kDrive, DrivePart(start));
        // An empty drive text has no drive to give; the lists stay where they are.
        if (!SavedDrive.isEmpty()) GiveDriveList(DriveFromSetting(SavedDrive));
    });
    Guarded([&] {
        StartFolder = store_->ReadString(setting::kFolder, ContainingFolder(start));
        GiveFolderList(StartFolder);
    });
    Guarded([&] { Edit1->setText(store_->ReadString(setting::kGrid, QString::fromLatin1(defaults::kGrid))); });
    Guarded([&] { Edit2->setText(store_->ReadString(setting::kCall, QString::fromLatin1(defaults::kBeaconCall))); });
}

void TForm1::SaveSettings() {
    // pos() is the frame's place; a minimised window keeps its restored place there.
    store_->WriteInteger(setting::kLeft, x());
    store_->WriteInteger(setting::kTop, y());
    store_->WriteString(setting::kDrive, SavedDrive);
    store_->WriteString(setting::kFolder, SavedFolder);
    store_->WriteString(setting::kGrid, Edit1->text());
    store_->WriteString(setting::kCall, Edit2->text());
}

void TForm1::ReadHosts() {
    // Unset, the download hosts stay as the reference data knows them.
    const ReferenceHosts known;
    Guarded([&] { hosts_.countryHost = ToText(store_->ReadString(setting::kCountryHost, FromText(known.countryHost))); });
    Guarded([&] { hosts_.makerHost = ToText(store_->ReadString(setting::kMakerHost, FromText(known.makerHost))); });
    Guarded([&] { rbnHost_ = store_->ReadString(setting::kRbnHost, QString::fromLatin1(defaults::kRbnHost)); });
    archiveHost_ = defaults::kRbnArchiveHost;
    Guarded([&] { archiveHost_ = ToText(store_->ReadString(setting::kRbnArchiveHost, FromText(archiveHost_))); });
}

}  // namespace tarvonel::shell
