#include "app_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tarvonel::shell {

QString ApplicationTitle(const QString& programPath) {
    // completeBaseName keeps inner dots: only the last extension goes.
    const QString name = QFileInfo(programPath).completeBaseName();
    if (name.isEmpty()) return name;
    // The first letter is raised as well: programs are built in lower case
    // ("tarvonel") where Windows names them "Tarvonel.exe", and both give one title.
    return name.left(1).toUpper() + name.mid(1).toLower();
}

void NameApplication() {
    const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvessa"));
    // No display name: some platforms would append it to the window's caption.
    QCoreApplication::setApplicationName(title);
}

}  // namespace tarvonel::shell
