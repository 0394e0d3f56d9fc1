#include "reference_errors.h"

#include <string>
#include <system_error>

#include "common/path_text.h"

namespace tarvonel {

namespace {

// The user reads these in an error box, where a path relative to some working
// folder would tell them little.
std::string FullPath(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return PathText(ec ? path : full);
}

}  // namespace

AppError NoSkimmerHeader(const std::filesystem::path& skimmersFile) {
    return AppError("No header line beginning with \"callsign\" in " + FullPath(skimmersFile));
}

AppError NoTabSeparatedSkimmerRows(const std::filesystem::path& skimmersFile) {
    return AppError(FullPath(skimmersFile) + ": no tab-separated rows after the header: copy the nodes page again");
}

AppError InVkInfoLine(const AppError& error, std::size_t lineNumber, const std::filesystem::path& vkFile) {
    return AppError(std::string(error.what()) + " in line " + std::to_string(lineNumber) + " of " +
                    FullPath(vkFile));
}

AppError EmptyCtyLine(std::size_t lineNumber, const std::filesystem::path& ctyFile) {
    return AppError("Empty line " + std::to_string(lineNumber) + " in " + FullPath(ctyFile));
}

AppError ControlCharacterInCty(unsigned code, std::size_t lineNumber, const std::filesystem::path& ctyFile) {
    return AppError("Line " + std::to_string(lineNumber) + " in " + FullPath(ctyFile) +
                    " holds a control character (code " + std::to_string(code) + "): this is no country file");
}

AppError NotACtyHeader(std::size_t lineNumber, const std::filesystem::path& ctyFile) {
    return AppError("Line " + std::to_string(lineNumber) + " in " + FullPath(ctyFile) +
                    " is no entity header of 8 \":\"-separated fields: this is no country file");
}

AppError NoCtyEntity(const std::filesystem::path& ctyFile) {
    return AppError("No entity header in " + FullPath(ctyFile) + ": this is no country file");
}

}  // namespace tarvonel
