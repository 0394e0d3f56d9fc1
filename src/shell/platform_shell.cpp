#include "platform_shell.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace tarvonel::shell {

void DesktopShell::OpenInTextEditor(const QString& path) {
#ifdef Q_OS_WIN
    // Notepad takes the path as its one argument and offers to create a missing file.
    QProcess::startDetached(QStringLiteral("notepad.exe"), path.isEmpty() ? QStringList() : QStringList{path});
#else
    // The desktop has no request for "an empty document in the default editor",
    // so an empty path opens nothing here.
    if (!path.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

void DesktopShell::OpenInBrowser(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

void DesktopShell::ShowErrorBox(QWidget* owner, const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, owner);
    box.exec();
}

}  // namespace tarvonel::shell
