/*
 * Reads a latitude or longitude from text and lets it through only within its own limit, both
 * public functions sharing one check.
 */
#include "degrees.h"

#include <string>

#include "common/app_error.h"
#include "common/number_text.h"
#include "common/text_rules.h"

namespace tarvonel {

namespace {

double DegreesWithin(std::string_view text, double limit, const char* what) {
    const double value = ParseNumber(text);
    // Written as a negated in-range test so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(value >= -limit && value <= limit)) {
        throw AppError(std::string(what) + " " + std::string(Trim(text)) + " is outside -" + FormatNumber(limit) +
                       ".." + FormatNumber(limit));
    }
    return value;
}

}  // namespace

double LatitudeDegrees(std::string_view text) { return DegreesWithin(text, 90.0, "Latitude"); }

double LongitudeDegrees(std::string_view text) { return DegreesWithin(text, 180.0, "Longitude"); }

}  // namespace tarvonel
