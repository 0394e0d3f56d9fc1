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

AppError EmptyCtyLine(std::size_t lineNumber, const std::filesystem::path& ctyFile) {
    return AppError("Empty line " + std::to_string(lineNumber) + " in " + FullPath(ctyFile));
}

}  // namespace tarvonel
