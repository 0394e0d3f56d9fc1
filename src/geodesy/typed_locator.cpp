#include "typed_locator.h"

#include "common/app_error.h"
#include "common/text_rules.h"

namespace tarvonel {

namespace {

// The Maidenhead system as the IARU adopted it (Brighton, 1980) and its usual
// extension: pairs of characters, each pair finer than the one before it.
//   field:            A-R, 18 x 18 of 20 x 10 degrees
//   square:           0-9, 10 x 10 of 2 x 1 degrees
//   subsquare:        A-X, 24 x 24 of 5 x 2.5 minutes
//   extended square:  0-9, 10 x 10 of 30 x 15 seconds
struct Pair {
    char first;
    char last;
};
constexpr Pair kPairs[4] = {{'A', 'R'}, {'0', '9'}, {'A', 'X'}, {'0', '9'}};

}  // namespace

bool IsValidLocator(std::string_view text) {
    if (text.size() != 4 && text.size() != 6 && text.size() != 8) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = AsciiUpper(text[i]);
        const Pair& pair = kPairs[i / 2];
        if (c < pair.first || c > pair.last) return false;
    }
    return true;
}

std::string TypedLocator(std::string_view typed) {
    const std::string_view locator = Trim(typed);
    if (!IsValidLocator(locator)) {
        throw AppError("\"" + std::string(locator) +
                       "\" is not a Maidenhead locator: give 4, 6 or 8 characters such as JO01, QF55HJ or "
                       "JN97AB12 (fields A-R, squares 0-9, subsquares A-X, extended squares 0-9)");
    }
    return std::string(locator);
}

}  // namespace tarvonel
