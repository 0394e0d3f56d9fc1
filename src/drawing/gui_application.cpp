#include "gui_application.h"

#include <cstdio>
#include <memory>

#include <QGuiApplication>

namespace tarvonel {

namespace {

// Drawing needs no screen. The Windows build's Qt has no FreeType, which Qt's
// offscreen platform needs: there the minimal platform draws, with Windows' fonts.
#ifdef _WIN32
constexpr char kHeadlessPlatform[] = "minimal:enable_fonts";
#else
constexpr char kHeadlessPlatform[] = "offscreen";
#endif

}  // namespace

const char* HeadlessPlatform() { return kHeadlessPlatform; }

void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    // Qt's own notes (no XDG_RUNTIME_DIR, fonts...) are not the command line's
    // messages: its output stays the table and, on failure, one error line.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", HeadlessPlatform());
    static int argc = 1;
    static char name[] = "tarvonel-cli";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace tarvonel
