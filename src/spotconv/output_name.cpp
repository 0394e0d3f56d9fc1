#include "output_name.h"

namespace tarvonel {

namespace {

// Characters that Windows refuses in a file name, "/" and NUL, which are refused
// everywhere, and the other control characters, which would break a name apart in
// every listing and message (a zip member may be named "a\nb.csv").
bool CannotStandInFileName(char8_t c) {
    if (c < 32 || c == 127) return true;
    switch (c) {
        case u8'\\': case u8'/': case u8':': case u8'*': case u8'?': case u8'"': case u8'<': case u8'>': case u8'|':
            return true;
        default:
            return false;
    }
}

// The text with every character that cannot stand in a file name made "_". Each of
// them is ASCII, so a UTF-8 sequence is never cut.
std::u8string FileNamePart(std::u8string_view text) {
    std::u8string part(text);
    for (char8_t& c : part) {
        if (CannotStandInFileName(c)) c = u8'_';
    }
    return part;
}

// What the output's name ends in: " <CALL>.csv", or " <CALL> heard.csv".
std::u8string OutputTail(std::string_view call, Side side) {
    std::u8string tail(1, u8' ');
    tail += FileNamePart(std::u8string_view(reinterpret_cast<const char8_t*>(call.data()), call.size()));
    tail += side == Side::Heard ? u8" heard.csv" : u8".csv";
    return tail;
}

}  // namespace

std::filesystem::path OutputFileName(const std::filesystem::path& input, std::string_view call, Side side) {
    // Built as UTF-8 through u8string(): a narrow string would pass through the
    // local code page on Windows and garble every name outside it.
    std::u8string name = input.filename().u8string();
    if (const std::size_t dot = name.rfind(u8'.'); dot != std::u8string::npos) name.resize(dot);
    return input.parent_path() / (FileNamePart(name) + OutputTail(call, side));
}

bool IsConvertedFor(const SpotInput& input, std::string_view call) {
    // By the tails OutputFileName writes, so that a call with a "/" (HA6PX/P) finds
    // the "day HA6PX_P.csv" an earlier run made.
    const std::u8string name = input.asPath.filename().u8string();
    for (const Side side : {Side::Beacon, Side::Heard}) {
        const std::u8string ending = OutputTail(call, side);
        if (name.size() > ending.size() && name.ends_with(ending)) return true;
    }
    return false;
}

}  // namespace tarvonel
