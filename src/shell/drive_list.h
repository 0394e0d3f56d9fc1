#pragma once

#include <QComboBox>

namespace tarvonel::shell {

// The drive list. On Windows one entry per drive letter ("c: [system]"); elsewhere
// one per mounted volume, the root "/" first. A drive is named by its letter on
// Windows and by its volume root elsewhere.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent);

    QString Drive() const;

    // Shows the drive without reporting a change; a drive missing from the list
    // (a volume mounted since) is added.
    void ShowDrive(const QString& drive);

signals:
    // The user chose an entry, the one already shown included.
    void DriveChosen();

private:
    void Fill();
};

}  // namespace tarvonel::shell
