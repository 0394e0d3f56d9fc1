#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvonel {

// The one failure type of the program. Its text is what the user reads, word for
// word; front ends catch it in one place and show it.
class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string& message) : std::runtime_error(message) {}
};

// Message builders for the texts the program shows.
AppError CannotOpenFile(std::string_view path, std::string_view systemText);
AppError CannotCreateFile(std::string_view path, std::string_view systemText);
AppError NotAFloat(std::string_view text);
AppError ListIndexOutOfBounds(long long index);
AppError FileNotFound();
AppError FileAccessDenied();
AppError IoError(int code);
AppError DivisionByZero();
AppError InvalidFloatOperation();
AppError FloatOverflow();

// The system's description of the last failed file call (errno).
std::string LastSystemErrorText();

// Text-file errors of line-by-line reading, chosen from the system error number.
AppError TextFileError(int errnum);

// The error of a failed change of the working folder. Compared by meaning
// (std::errc), not by number: the same failure has a different number in each
// run-time library.
AppError FolderChangeError(const std::error_code& error);

// The message as an error box shows it: a full stop is added when the code of the
// last character is greater than that of ".".
std::string WithFullStop(std::string message);

}  // namespace tarvonel
