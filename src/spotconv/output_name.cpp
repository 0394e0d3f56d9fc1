#include "output_name.h"

#include "common/path_text.h"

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

std::filesystem::path OutputFileName(const std::filesystem::path& input, std::string_view call, Side side) {
    // Built as UTF-8 through u8string(): a narrow string would pass through the
    // local code page on Windows and garble every name outside it.
    std::u8string name = input.filename().u8string();
    if (const std::size_t dot = name.rfind(u8'.'); dot != std::u8string::npos) name.resize(dot);
    name += u8' ';
    for (char c : call) name += CannotStandInFileName(c) ? u8'_' : static_cast<char8_t>(c);
    name += side == Side::Heard ? u8" heard.csv" : u8".csv";
    return input.parent_path() / name;
}

bool IsConvertedFor(const SpotInput& input, std::string_view call) {
    const std::string name = PathText(input.asPath.filename());
    for (const std::string_view tail : {".csv", " heard.csv"}) {
        std::string ending(1, ' ');
        ending += call;
        ending += tail;
        if (name.size() > ending.size() && name.ends_with(ending)) return true;
    }
    return false;
}

}  // namespace tarvonel
