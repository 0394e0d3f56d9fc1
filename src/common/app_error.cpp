/*
 * Builds the program's error texts and maps system errors onto them. The builders return an
 * AppError and leave the throwing to the caller. TextFileError and FolderChangeError pick among
 * the same builders, with IoError for codes they don't single out.
 */
#include "app_error.h"

#include <cerrno>
#include <initializer_list>
#include <system_error>

namespace tarvonel {

namespace {
// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string&&.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    // The parts are only views; temporaries such as a std::to_string result live until the
    // caller's full expression ends, after this copy.
    for (std::string_view part : parts) text += part;
    return text;
}
}  // namespace

AppError CannotOpenFile(std::string_view path, std::string_view systemText) {
    return AppError(Joined({"Cannot open file \"", path, "\". ", systemText}));
}

AppError CannotCreateFile(std::string_view path, std::string_view systemText) {
    return AppError(Joined({"Cannot create file \"", path, "\". ", systemText}));
}

AppError NotAFloat(std::string_view text) {
    return AppError(Joined({"'", text, "' is not a valid floating point value"}));
}

AppError ListIndexOutOfBounds(long long index) {
    return AppError(Joined({"List index out of bounds (", std::to_string(index), ")"}));
}

AppError FileNotFound() { return AppError("File not found"); }
AppError FileAccessDenied() { return AppError("File access denied"); }
AppError IoError(int code) { return AppError(Joined({"I/O error ", std::to_string(code)})); }
AppError DivisionByZero() { return AppError("Floating point division by zero"); }
AppError InvalidFloatOperation() { return AppError("Invalid floating point operation"); }
AppError FloatOverflow() { return AppError("Floating point overflow"); }

std::string LastSystemErrorText() {
    // errno keeps only the latest failure, so call this before another library call can change it.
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

AppError FolderChangeError(const std::error_code& error) {
    // Comparing with std::errc goes through the error's category, so a Windows path-not-found code
    // matches here as ENOENT does elsewhere.
    if (error == std::errc::no_such_file_or_directory) return FileNotFound();
    if (error == std::errc::invalid_argument || error == std::errc::filename_too_long) {
        return AppError("Invalid filename");
    }
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return FileAccessDenied();
    }
    // The number shown is the one from the error's own category, so it can differ between
    // platforms.
    return IoError(error.value());
}

std::string WithFullStop(std::string message) {
    // "." is 46, so a final "d" (100) gets a full stop, while ")" (41) and "!" (33) don't. The
    // unsigned cast makes the bytes of non-ASCII letters count as above 127, not as negative.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

}  // namespace tarvonel
