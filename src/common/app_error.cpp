#include "app_error.h"

#include <cerrno>
#include <system_error>

namespace tarvonel {

namespace {
std::string Quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }
}  // namespace

AppError CannotOpenFile(std::string_view path, std::string_view systemText) {
    return AppError("Cannot open file " + Quoted(path) + ". " + std::string(systemText));
}

AppError CannotCreateFile(std::string_view path, std::string_view systemText) {
    return AppError("Cannot create file " + Quoted(path) + ". " + std::string(systemText));
}

AppError NotAFloat(std::string_view text) {
    return AppError("'" + std::string(text) + "' is not a valid floating point value");
}

AppError ListIndexOutOfBounds(long long index) {
    return AppError("List index out of bounds (" + std::to_string(index) + ")");
}

AppError FileNotFound() { return AppError("File not found"); }
AppError FileAccessDenied() { return AppError("File access denied"); }
AppError IoError(int code) { return AppError("I/O error " + std::to_string(code)); }
AppError DivisionByZero() { return AppError("Floating point division by zero"); }
AppError InvalidFloatOperation() { return AppError("Invalid floating point operation"); }
AppError FloatOverflow() { return AppError("Floating point overflow"); }

std::string LastSystemErrorText() {
    return std::generic_category().message(errno);
}

AppError TextFileError(int errnum) {
    switch (errnum) {
        case ENOENT: return FileNotFound();
        case EACCES:
        case EPERM: return FileAccessDenied();
        default: return IoError(errnum);
    }
}

std::string WithFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

}  // namespace tarvonel
