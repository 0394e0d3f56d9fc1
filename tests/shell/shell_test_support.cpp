/*
 * Runs the real main window inside a private temporary folder and lets tests act on it and read it
 * back. The fixture's constructor redirects the settings store and the working folder, and its
 * destructor puts them back. Both belong to the whole process, so two such tests cannot run at
 * once in one process. A test prepares the start folder and settings first, then opens a window,
 * since the window reads them as it starts. The free functions send key and mouse events to the
 * window's lists, or turn its memo and file list into plain values to compare.
 */
#include "shell_test_support.h"

#ifdef _WIN32
#include <windows.h>
#undef CreateWindow  // the fixture's, not the Windows API's
#endif

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "drawing/gui_application.h"
#include "file_list.h"
#include "folder_list.h"
#include "text_bridge.h"

namespace tarvonel::shell::test {

namespace {

// Finds the line by its exact shown path. A missing folder records a failure and returns -1, which
// callers must check before using the row.
int RowOf(const FolderList& list, const std::filesystem::path& folder) {
    const int row = static_cast<int>(list.LinePaths().indexOf(Shown(folder)));
    if (row < 0) ADD_FAILURE() << "no folder line for " << folder << " in " << list.LinePaths().join(' ').toStdString();
    return row;
}

}  // namespace

void EnsureTestApplication() {
    if (QApplication::instance()) return;
    // Wine passes no QT_ variable of the environment on: under wine this is the choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", HeadlessPlatform());
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than locals of this function.
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

WindowTest::WindowTest() {
    EnsureTestApplication();
    workingFolderBefore_ = std::filesystem::current_path();
    configHomeBefore_ = qgetenv("XDG_CONFIG_HOME");
    // The configuration folder stays out of the folders the tests look at.
    const auto base = std::filesystem::canonical(temp_.path());
    // The base path is canonical because the working folder may be reported with links resolved;
    // otherwise equal folders could compare as different.
    config_ = base / "config";
    std::filesystem::create_directories(config_);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Shown(config_)));
#ifdef _WIN32
    MapCurrentUser(true);
#endif
    // Two levels deep, so that a window moving to the parent lands in "home", which does not hold
    // the configuration folder.
    StartIn(base / "home" / "start");
}

WindowTest::~WindowTest() {
    // The temporary folder is removed after this body, when temp_ is destroyed. Windows will not
    // remove a folder that is still the working folder.
    std::filesystem::current_path(workingFolderBefore_);
    qputenv("XDG_CONFIG_HOME", configHomeBefore_);
#ifdef _WIN32
    // The mapping has to go first: userKey_ is a path below the real HKEY_CURRENT_USER and would
    // otherwise be looked up inside the mapped key.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, userKey_.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Tarvonel tests");  // once no other test's key is left
#endif
}

#ifdef _WIN32
void WindowTest::MapCurrentUser(bool writable) {
    // The name is made once per test from process id and counter, for example "4120-2" for the
    // second test of process 4120. A later call thus maps the same key again with its values kept.
    if (userKey_.empty()) {
        static int made = 0;
        userKey_ = L"Software\\Tarvonel tests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++made);
    }
    // Drops an earlier mapping, or the key would be created inside itself.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, userKey_.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    // The handle from the creation allows writing, so a read-only mapping needs the key opened
    // again with KEY_READ alone.
    if (!writable) {
        RegCloseKey(key);
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, userKey_.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    }
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, key), ERROR_SUCCESS);
    // The system holds its own reference to the mapped key, so closing this handle does not end
    // the mapping.
    RegCloseKey(key);
}
#endif

std::unique_ptr<QSettings> WindowTest::StoredSettings() const {
#ifdef _WIN32
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Korvessa"), QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(Shown(SettingsFile()), QSettings::IniFormat);
#endif
}

void WindowTest::RefuseSettingsWrites() {
#ifdef _WIN32
    MapCurrentUser(false);
#else
    // A configuration folder below a plain file can never be created.
    const auto blocker = temp_.path() / "blocker";
    WriteFile(blocker, "");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Shown(blocker / "config")));
#endif
}

std::unique_ptr<TForm1> WindowTest::CreateWindow() { return std::make_unique<TForm1>(shell_); }

std::unique_ptr<TForm1> WindowTest::OpenWindow() {
    auto form = CreateWindow();
    form->show();
    form->activateWindow();
    // A window that never becomes active fails the test but is still returned, so callers need no
    // null check.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

void WindowTest::CloseWindow(TForm1& form) { EXPECT_TRUE(form.close()); }

void WindowTest::StartIn(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
}

void WindowTest::WriteSettings(const std::string& iniText) {
#ifdef _WIN32
    // Each value goes into the registry as the INI file gives it (a text, or a list);
    // a backslash (in Windows' paths) stands for itself, not for an INI escape.
    QString text = QString::fromStdString(iniText);
    // For example, C:\a is written as C:\\a, which the INI reader turns back into C:\a.
    WriteFile(SettingsFile(), text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).toStdString());
    const QSettings ini(Shown(SettingsFile()), QSettings::IniFormat);
    const std::unique_ptr<QSettings> stored = StoredSettings();
    stored->clear();
    // QSettings gives the keys of the [General] section without a prefix, so they arrive under the
    // bare names the window uses.
    for (const QString& name : ini.allKeys()) stored->setValue(name, ini.value(name));
    stored->sync();
#else
    WriteFile(SettingsFile(), iniText);
#endif
}


void WindowTest::CopyFixtures(const std::string& fixtureFolder, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(Fixture(fixtureFolder))) {
        // copy_file throws when the target exists, so a folder can take the same fixture only
        // once.
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    }
}

// An empty memo gives one empty line, not an empty list.
QStringList MemoLines(const TForm1& form) { return form.Memo1->toPlainText().split(QLatin1Char('\n')); }

std::vector<bool> LineColours(const TForm1& form) {
    std::vector<bool> red;
    for (QTextBlock block = form.Memo1->document()->begin(); block.isValid(); block = block.next()) {
        // The first fragment's colour stands for the whole line. An empty line has no fragment, so
        // its block format is used and the result keeps one entry per line.
        const QTextCharFormat format = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
        red.push_back(format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().color() == QColor(176, 0, 0));
    }
    return red;
}

QStringList FileNames(const TForm1& form) {
    QStringList names;
    for (int i = 0; i < form.FileListBox1->count(); ++i) names << form.FileListBox1->item(i)->text();
    return names;
}

// Reaches only folders the list shows at that moment; a deeper one takes a call for each level.
void EnterFolderByKey(TForm1& form, const std::filesystem::path& folder) {
    FolderList& list = *form.DirectoryListBox1;
    const int row = RowOf(list, folder);
    if (row < 0) return;
    list.setCurrentRow(row);
    QTest::keyClick(&list, Qt::Key_Return);
}

void EnterFolderByDoubleClick(TForm1& form, const std::filesystem::path& folder) {
    FolderList& list = *form.DirectoryListBox1;
    const int row = RowOf(list, folder);
    if (row < 0) return;
    // visualItemRect is relative to the visible area, so the line must be scrolled into view
    // before its centre can be clicked.
    list.scrollToItem(list.item(row));
    const QPoint at = list.visualItemRect(list.item(row)).center();
    // What a platform delivers for a double-click: press, double-click, release.
    // (QTest's own double-click brings no double-click event to the offscreen platform.)
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), list.viewport()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &twice);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void ClickFile(TForm1& form, const QString& name) {
    FileList& list = *form.FileListBox1;
    const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    // This ends only ClickFile; the calling test runs on with no file clicked.
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list.scrollToItem(found.front());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(found.front()).center());
}

QString Shown(const std::filesystem::path& path) { return QDir::toNativeSeparators(FromPath(path)); }

std::filesystem::path WorkingFolder() { return std::filesystem::current_path(); }

}  // namespace tarvonel::shell::test
