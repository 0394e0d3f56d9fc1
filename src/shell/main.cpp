// Tarvonel: RBN spot files with day/month/year dates and bearings, from one window.
#include <QApplication>

#include "app_title.h"
#include "platform_shell.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tarvonel::shell::NameApplication();
    tarvonel::shell::DesktopShell desktop;
    tarvonel::shell::TForm1 form(desktop);
    form.show();
    form.activateWindow();
    return app.exec();
}
