#pragma once

#include <QString>

namespace tarvonel::shell {

// The program file's name without folder and extension, the first letter in upper
// case and every later one in lower case: "tarvonel" and "C:\Tools\TARVONEL.EXE"
// both give "Tarvonel".
QString ApplicationTitle(const QString& programPath);

// Names the application and its maker for Qt.
void NameApplication();

}  // namespace tarvonel::shell
