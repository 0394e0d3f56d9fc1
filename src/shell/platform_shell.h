#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace tarvonel::shell {

// What the window asks of the desktop. Nothing waits for the editor or the
// browser; the editor request tells when it could not be carried out. Tests put a
// recording double in place of the desktop.
class PlatformShell {
public:
    // Why a file could not be opened in a text editor, in the user's words.
    using EditorFailed = std::function<void(const QString& reason)>;

    virtual ~PlatformShell() = default;

    // Opens the file in the text editor; an empty path asks for an empty document.
    // `failed` is called at most once, now or later from the event loop, when no
    // editor could be started for it.
    virtual void OpenInTextEditor(const QString& path, const EditorFailed& failed) = 0;

    // Shows the web page in the default browser; false when no browser could be started.
    virtual bool OpenInBrowser(const QString& address) = 0;

    // A modal error box with the error icon and an OK button.
    virtual void ShowErrorBox(QWidget* owner, const QString& title, const QString& message) = 0;

    // A modal question with Yes and No buttons; true for Yes.
    virtual bool AskYesNo(QWidget* owner, const QString& title, const QString& question) = 0;
};

// The real desktop: Notepad on Windows, xdg-open on Linux and other Unix
// desktops, the system's default handler on macOS.
class DesktopShell : public PlatformShell {
public:
    void OpenInTextEditor(const QString& path, const EditorFailed& failed) override;
    bool OpenInBrowser(const QString& address) override;
    void ShowErrorBox(QWidget* owner, const QString& title, const QString& message) override;
    bool AskYesNo(QWidget* owner, const QString& title, const QString& question) override;
};

}  // namespace tarvonel::shell
