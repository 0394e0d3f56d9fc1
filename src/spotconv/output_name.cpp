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
    std::string name = input.filename().string();
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    name += ' ';
    for (char c : beaconCall) name += CannotStandInFileName(c) ? '_' : c;
    name += ".csv";
    return input.parent_path() / name;
}

}  // namespace tarvonel
