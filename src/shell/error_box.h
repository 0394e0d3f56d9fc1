#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace tarvonel::shell {

class PlatformShell;

// The window's general error handler: every command and every event runs through
// it. A failure ends what was running and is shown in an error box titled with the
// application title; the window then goes on. Returns false after a failure.
bool RunShowingErrors(const std::function<void()>& command, PlatformShell& shell, QWidget* owner,
                      const QString& title);

}  // namespace tarvonel::shell
