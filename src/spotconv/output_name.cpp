#include "output_name.h"

namespace tarvonel {

namespace {

// Characters that Windows refuses in a file name; "/" and NUL are refused everywhere.
bool CannotStandInFileName(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32) return true;
    switch (c) {
        case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::filesystem::path OutputFileName(const std::filesystem::path& input, std::string_view beaconCall) {
    // Built as UTF-8 through u8string(): a narrow string would pass through the
    // local code page on Windows and garble every name outside it.
    std::u8string name = input.filename().u8string();
    if (const std::size_t dot = name.rfind(u8'.'); dot != std::u8string::npos) name.resize(dot);
    name += u8' ';
    for (char c : beaconCall) name += CannotStandInFileName(c) ? u8'_' : static_cast<char8_t>(c);
    name += u8".csv";
    return input.parent_path() / name;
}

}  // namespace tarvonel
