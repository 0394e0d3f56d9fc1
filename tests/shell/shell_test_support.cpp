#include "shell_test_support.h"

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
    config_ = base / "config";
    std::filesystem::create_directories(config_);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Shown(config_)));
    StartIn(base / "home" / "start");
}

WindowTest::~WindowTest() {
    std::filesystem::current_path(workingFolderBefore_);
    qputenv("XDG_CONFIG_HOME", configHomeBefore_);
}

std::unique_ptr<TForm1> WindowTest::CreateWindow() { return std::make_unique<TForm1>(shell_); }

std::unique_ptr<TForm1> WindowTest::OpenWindow() {
    auto form = CreateWindow();
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

void WindowTest::CloseWindow(TForm1& form) { EXPECT_TRUE(form.close()); }

void WindowTest::StartIn(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
}

void WindowTest::WriteSettings(const std::string& iniText) { WriteFile(SettingsFile(), iniText); }

void WindowTest::CopyFixtures(const std::string& fixtureFolder, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(Fixture(fixtureFolder))) {
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    }
}

QStringList MemoLines(const TForm1& form) { return form.Memo1->toPlainText().split(QLatin1Char('\n')); }

std::vector<bool> LineColours(const TForm1& form) {
    std::vector<bool> red;
    for (QTextBlock block = form.Memo1->document()->begin(); block.isValid(); block = block.next()) {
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
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list.scrollToItem(found.front());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(found.front()).center());
}

QString Shown(const std::filesystem::path& path) { return QDir::toNativeSeparators(FromPath(path)); }

std::filesystem::path WorkingFolder() { return std::filesystem::current_path(); }

}  // namespace tarvonel::shell::test
