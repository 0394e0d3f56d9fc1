#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvonel {

// Characters with codes 0 to 32 are blanks to every trim of the program.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view Trim(std::string_view text);

// Only 'a'..'z' change: the same answer on every machine, whatever its locale.
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
std::string AsciiUpper(std::string_view text);

// Byte order with 'A'..'Z' folded to 'a'..'z' (strcasecmp in the C locale); a proper
// prefix sorts first.
int CompareIgnoringCase(std::string_view a, std::string_view b);

// "1 input", "3 inputs": a count and the word for it.
std::string Counted(std::size_t count, std::string_view one, std::string_view many);

// "2,992": a count with a comma between each group of three digits, as the
// program's English texts write counts.
std::string GroupedCount(std::size_t count);

// True when prefix is not empty, not longer than
// text, and text starts with it. An empty prefix never matches.
inline bool BeginsWith(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && prefix.size() <= text.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace tarvonel
