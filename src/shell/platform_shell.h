#pragma once

#include <QString>

class QWidget;

namespace tarvonel::shell {

// What the window asks of the desktop. Requests are fire-and-forget: nothing
// waits for them and their outcome is never checked. Tests put a recording
// double in place of the desktop.
class PlatformShell {
public:
    virtual ~PlatformShell() = default;

    // Opens the file in the text editor; an empty path asks for an empty document.
    virtual void OpenInTextEditor(const QString& path) = 0;

    // Shows the web page in the default browser.
    virtual void OpenInBrowser(const QString& address) = 0;

    // A modal error box with the error icon and an OK button.
    virtual void ShowErrorBox(QWidget* owner, const QString& title, const QString& message) = 0;
};

// The real desktop: Notepad on Windows, the desktop's default handler elsewhere.
class DesktopShell : public PlatformShell {
public:
    void OpenInTextEditor(const QString& path) override;
    void OpenInBrowser(const QString& address) override;
    void ShowErrorBox(QWidget* owner, const QString& title, const QString& message) override;
};

}  // namespace tarvonel::shell
