#include "platform_shell.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#if defined(Q_OS_WIN)
#include <QDir>
#include <string>
#include <windows.h>
#include <shellapi.h>
#endif

namespace tarvonel::shell {

namespace {

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// xdg-open finds the desktop's handler for the file. It says on its output and in
// its exit status when there is none (no desktop, no editor): that is the reason
// given, since the user would never see its output.
void StartXdgOpen(const QString& path, const PlatformShell::EditorFailed& failed) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        failed(QStringLiteral("xdg-open was not found (Debian: apt-get install xdg-utils)"));
        return;
    }
    // Without a parent: a handler that runs in the foreground keeps xdg-open
    // running, and a process object destroyed with the window would kill it.
    auto* process = new QProcess();
    process->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        failed(QStringLiteral("xdg-open could not be started: ") + process->errorString());
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         const QStringList said =
                             QString::fromLocal8Bit(process->readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                         if (status == QProcess::CrashExit) {
                             failed(QStringLiteral("xdg-open stopped unexpectedly"));
                         } else if (exitCode != 0) {
                             failed(said.isEmpty() ? QStringLiteral("xdg-open ended with exit status %1").arg(exitCode)
                                                   : said.back().trimmed());
                         }
                         process->deleteLater();
                     });
    process->start(opener, {path});
}
#endif

}  // namespace

void DesktopShell::OpenInTextEditor(const QString& path, const EditorFailed& failed) {
#if defined(Q_OS_WIN)
    // The shell's "open" request starts the program associated with the file's type.
    if (!path.isEmpty()) {
        const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
        const auto opened = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        if (opened > 32) return;  // larger than 32: success
    }
    // Where none is (or no file is named): Notepad, which takes the path as its one
    // argument and offers to create a missing file.
    if (!QProcess::startDetached(QStringLiteral("notepad.exe"), path.isEmpty() ? QStringList() : QStringList{path})) {
        failed(QStringLiteral("notepad.exe could not be started"));
    }
#else
    // The desktop has no request for "an empty document in the default editor",
    // so an empty path opens nothing here.
    if (path.isEmpty()) return;
#if defined(Q_OS_MACOS)
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) failed(QStringLiteral("the system has no editor for it"));
#else
    StartXdgOpen(path, failed);
#endif
#endif
}

bool DesktopShell::OpenInBrowser(const QString& address) { return QDesktopServices::openUrl(QUrl(address)); }

void DesktopShell::ShowErrorBox(QWidget* owner, const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, owner);
    box.exec();
}

bool DesktopShell::AskYesNo(QWidget* owner, const QString& title, const QString& question) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace tarvonel::shell
