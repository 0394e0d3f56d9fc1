#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QSettings>
#include <QString>
#include <QStringList>
#include <ostream>

#include "drive_list.h"
#include "file_list.h"
#include "folder_list.h"
#include "platform_shell.h"
#include "test_support.h"
#include "Unit1.h"

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tarvonel::shell::test {

using tarvonel::test::Fixture;
using tarvonel::test::ReadFile;
using tarvonel::test::TempDir;
using tarvonel::test::UnderWine;
using tarvonel::test::WriteFile;

// Records what the window asks of the desktop instead of doing it.
class RecordingShell : public PlatformShell {
public:
    struct ErrorBox {
        QString title;
        QString message;
    };

    void OpenInTextEditor(const QString& path, const EditorFailed& failed) override {
        editorRequests.push_back(path);
        if (!editorFailure.isEmpty()) failed(editorFailure);
    }
    bool OpenInBrowser(const QString& address) override {
        browserRequests.push_back(address);
        return browserWorks;
    }
    void ShowErrorBox(QWidget*, const QString& title, const QString& message) override {
        errorBoxes.push_back({title, message});
    }
    bool AskYesNo(QWidget*, const QString& title, const QString& question) override {
        questions.push_back({title, question});
        return answer ? answer(question) : false;
    }

    std::vector<QString> editorRequests;
    std::vector<QString> browserRequests;
    std::vector<ErrorBox> errorBoxes;
    std::vector<ErrorBox> questions;
    // False: no browser can be started.
    bool browserWorks = true;
    // When set, every editor request fails with this reason.
    QString editorFailure;
    // Answers the questions (No when unset); sees the window as it is while asked.
    std::function<bool(const QString& question)> answer;
};

// One application for the whole test program, never destroyed: Qt objects must
// not outlive it at exit. On the headless platform (see drawing/gui_application.h)
// unless QT_QPA_PLATFORM says otherwise.
void EnsureTestApplication();

// Every window test runs in a fresh temporary folder with its own settings store
// (XDG_CONFIG_HOME) and gives back the working folder it found.
class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    // Creates the window as the program does, shows it and waits for its first
    // activation.
    std::unique_ptr<TForm1> OpenWindow();
    // Creates the window without showing it.
    std::unique_ptr<TForm1> CreateWindow();
    void CloseWindow(TForm1& form);

    // Starts the next window in folder (created when missing).
    void StartIn(const std::filesystem::path& folder);

    std::filesystem::path SettingsFile() const { return config_ / "Korvessa.ini"; }
    // Writes the settings as given (INI text), before the window reads them: into the
    // settings file, or on Windows into this test's own registry (see below).
    void WriteSettings(const std::string& iniText);
    // The settings as the window stored them.
    std::unique_ptr<QSettings> StoredSettings() const;
    // The next window's settings can be read but not written.
    void RefuseSettingsWrites();

    // Copies the files of a fixture folder into folder.
    static void CopyFixtures(const std::string& fixtureFolder, const std::filesystem::path& folder);

    TempDir temp_;
    RecordingShell shell_;

private:
    std::filesystem::path config_;
#ifdef _WIN32
    // The window's settings live under HKEY_CURRENT_USER, which each test maps to a
    // key of its own (removed after it), so no test sees another's or the user's.
    void MapCurrentUser(bool writable);
    std::wstring userKey_;
#endif
    std::filesystem::path workingFolderBefore_;
    QByteArray configHomeBefore_;
};

// What the user does and sees.
QStringList MemoLines(const TForm1& form);
// For each line of the memo: shown in red, the colour of warnings and failures.
std::vector<bool> LineColours(const TForm1& form);
QStringList FileNames(const TForm1& form);
void EnterFolderByKey(TForm1& form, const std::filesystem::path& folder);
void EnterFolderByDoubleClick(TForm1& form, const std::filesystem::path& folder);
void ClickFile(TForm1& form, const QString& name);

// Paths as the window shows them.
QString Shown(const std::filesystem::path& path);
std::filesystem::path WorkingFolder();

}  // namespace tarvonel::shell::test
