#include "cty_prefix_rules.h"

#include "common/text_rules.h"

namespace tarvonel {

namespace {

// No key of ctybasic.txt is longer than this after a marker that starts a call.
constexpr std::size_t kMaxKeyLength = 10;

enum class Cut {
    MarkerAndAfter,   // the marker opens a note that follows the call
    MarkerAndBefore,  // the marker stands in front of the call
};

struct CleaningStep {
    char marker;
    Cut cut;
};

// In this order, each at the first occurrence of its marker. Later steps see what
// earlier ones left: the 10 characters after "=" may still hold a "(".
constexpr CleaningStep kAliasCleaning[] = {
    {';', Cut::MarkerAndAfter},   // the end of the entity's list
    {'[', Cut::MarkerAndAfter},   // ITU zone override
    {'=', Cut::MarkerAndBefore},  // a full call rather than a prefix
    {'(', Cut::MarkerAndAfter},   // CQ zone override
    {'*', Cut::MarkerAndBefore},
};

std::string_view ApplyStep(std::string_view alias, CleaningStep step) {
    const std::size_t at = alias.find(step.marker);
    if (at == std::string_view::npos) return alias;
    if (step.cut == Cut::MarkerAndAfter) return alias.substr(0, at);
    return alias.substr(at + 1, kMaxKeyLength);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string PrimaryPrefix(std::string_view field) {
    std::string_view prefix = field;
    if (const std::size_t star = prefix.find('*'); star != std::string_view::npos) {
        prefix = prefix.substr(star + 1, kMaxKeyLength);
    }
    const std::size_t slash = prefix.find('/');
    if (slash == std::string_view::npos) return std::string(Trim(prefix));

    // Call-sign prefixes end in a digit: an area after a letter prefix gets "0" so
    // its key keeps that shape ("XQ/a" gives XQ0A, "3D2/c" gives 3D2C).
    const std::string_view before = prefix.substr(0, slash);
    const std::string after = AsciiUpper(prefix.substr(slash + 1, kMaxKeyLength));
    const bool endsInDigit = slash > 0 && IsDigit(prefix[slash - 1]);
    std::string joined(before);
    if (!endsInDigit) joined += '0';
    joined += after;
    return std::string(Trim(joined));
}

std::string CleanAlias(std::string_view raw) {
    std::string_view alias = raw;
    for (const CleaningStep& step : kAliasCleaning) alias = ApplyStep(alias, step);
    return std::string(Trim(alias));
}

}  // namespace tarvonel
