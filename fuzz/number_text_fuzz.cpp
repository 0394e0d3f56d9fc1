// Number texts and locators. Every text the reader takes is written back and must
// read again to a number that writes the same text; every finite number the writer
// gets must read back within its 15 significant digits, as the very number the
// 15-digit rounding gives. Locators and bearings must answer or raise the program's
// error, never crash, and a grid the user may type lies on the globe.

#include <cmath>
#include <cstring>

#include "common/number_text.h"
#include "fuzz_support.h"
#include "geodesy/bearing.h"
#include "geodesy/locator.h"
#include "geodesy/typed_locator.h"

namespace {

using namespace tarvonel;

// The writer rounds to 15 significant digits and the reader takes the double
// nearest the text, so the number read back lies within one unit of the 15th digit
// of the one written, and writes the same text again.
void CheckRoundTrip(double value) {
    if (!std::isfinite(value)) return;
    const std::string text = FormatNumber(value);
    double back = 0.0;
    try {
        back = ParseNumber(text);
    } catch (const AppError& e) {
        fuzz::Fail("FormatNumber wrote \"" + text + "\", which ParseNumber rejects: " + e.what());
    }
    if (std::fabs(back - value) > std::fabs(value) * 1e-14) {
        fuzz::Fail("\"" + text + "\" reads back as " + FormatNumber(back));
    }
    if (FormatNumber(back) != text) {
        fuzz::Fail("\"" + text + "\" reads back to a number written \"" + FormatNumber(back) + "\"");
    }
    if (RoundTo15Digits(value) != back) {
        fuzz::Fail("\"" + text + "\" reads back as " + FormatNumber(back) + ", rounded without the text as " +
                   FormatNumber(RoundTo15Digits(value)));
    }
}

void CheckText(std::string_view text) {
    try {
        CheckRoundTrip(ParseNumber(text));
    } catch (const AppError&) {
    }
}

void CheckLocator(std::string_view text) {
    const LatLon corner = LocatorToLatLon(text);
    CheckRoundTrip(corner.lat);
    CheckRoundTrip(corner.lon);
    fuzz::IgnoringAppErrors([&] { GridBearing(corner, LatLon{-33.87, 151.21}); });

    // A grid the user may type names a square on the globe.
    fuzz::IgnoringAppErrors([&] {
        const std::string grid = TypedLocator(text);
        if (!IsValidLocator(grid)) fuzz::Fail("TypedLocator took '" + grid + "', IsValidLocator does not");
        const LatLon typed = LocatorToLatLon(grid);
        if (!(typed.lat >= -90.0 && typed.lat < 90.0 && typed.lon >= -180.0 && typed.lon < 180.0)) {
            fuzz::Fail("'" + grid + "' lies at " + FormatNumber(typed.lat) + " " + FormatNumber(typed.lon));
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    CheckText(text);
    CheckLocator(text);

    // The same bytes as a raw number, so the writer meets every edge: the largest
    // and smallest magnitudes, subnormals, negative zero.
    if (size >= sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, data, sizeof value);
        CheckRoundTrip(value);
    }

    // Three texts: a reference grid, a latitude and a longitude.
    const auto parts = fuzz::SplitParts(text, 3);
    if (parts.size() == 3) {
        fuzz::IgnoringAppErrors([&] {
            const double bearing =
                GridBearing(LocatorToLatLon(parts[0]), LatLon{ParseNumber(parts[1]), ParseNumber(parts[2])});
            if (!(bearing >= 0.0 && bearing <= 360.0)) fuzz::Fail("bearing " + FormatNumber(bearing));
        });
    }
    return 0;
}
