/*
 * Builds the error texts for damaged or mistaken reference lists; each function returns an
 * AppError, and the caller throws it. Functions that take a path expand it to a full one, while
 * those that take a string print it unchanged, so the caller decides how the file is named.
 */
#include "reference_errors.h"

#include <string>
#include <system_error>

#include "common/path_text.h"

namespace tarvonel {

namespace {

// The user reads these in an error box, where a path relative to some working
// folder would tell them little.
std::string FullPath(const std::filesystem::path& path) {
    // With an error code, a path that cannot be made absolute is shown as given instead of raising
    // a second error that would hide the first.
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

std::string ShownPath(const std::filesystem::path& file) { return FullPath(file); }

AppError EmptyCtyLine(std::size_t lineNumber, const std::string& ctyFile) {
    return AppError("Empty line " + std::to_string(lineNumber) + " in " + ctyFile);
}

AppError ControlCharacterInCty(unsigned code, std::size_t lineNumber, const std::string& ctyFile) {
    // The code is printed in decimal, so a NUL reads as "code 0"; the character itself would end
    // the text early.
    return AppError("Line " + std::to_string(lineNumber) + " in " + ctyFile + " holds a control character (code " +
                    std::to_string(code) + "): this is no country file");
}

AppError NotACtyHeader(std::size_t lineNumber, const std::string& ctyFile) {
    return AppError("Line " + std::to_string(lineNumber) + " in " + ctyFile +
                    " is no entity header of 8 \":\"-separated fields: this is no country file");
}

AppError NoCtyEntity(const std::string& ctyFile) {
    // Also covers an alias list that never closes before any header was read, where
    // CutCtyAliasList would wrongly suggest a shortened country file.
    return AppError("No entity header in " + ctyFile + ": this is no country file");
}

AppError CutCtyAliasList(std::size_t lineNumber, const std::string& ctyFile) {
    return AppError("The alias list on line " + std::to_string(lineNumber) + " in " + ctyFile +
                    " has no \";\" before the end of the file: the file was cut short");
}

AppError LoneCrLineEnds(const std::string& file) {
    return AppError(file + " ends its lines with a lone CR (old Mac text), which is read as no line end: "
                              "save it with LF or CR LF line ends");
}

}  // namespace tarvonel
