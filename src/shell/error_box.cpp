#include "error_box.h"

#include <exception>

#include "common/app_error.h"
#include "platform_shell.h"
#include "text_bridge.h"

namespace tarvonel::shell {

bool RunShowingErrors(const std::function<void()>& command, PlatformShell& shell, QWidget* owner,
                      const QString& title) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        // AppError included: its text is already the user's message.
        shell.ShowErrorBox(owner, title, FromText(WithFullStop(error.what())));
        return false;
    }
}

}  // namespace tarvonel::shell
