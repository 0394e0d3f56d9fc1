#include "skim_grid_check.h"

#include "common/app_error.h"
#include "common/extract_field.h"
#include "geodesy/bearing.h"
#include "geodesy/locator.h"

namespace tarvonel {

namespace {

// Rows of skimmers.txt and calls.txt keep the 4-character square their bearing was
// computed from. Other rows cannot be checked: a basicVKinfo.txt row's bearing comes
// from its own latitude and longitude, its grid may have any length.
constexpr std::size_t kSquareLength = 4;

bool AgreesWith(const LatLon& reference, std::string_view row) {
    const std::string_view grid = ExtractFieldView(row, ',', 2);
    if (grid.size() != kSquareLength) return true;
    try {
        return LocatorBearingText(reference, grid) == ExtractFieldView(row, ',', 3);
    } catch (const AppError&) {
        // The build from this reference would have stopped on this row.
        return false;
    }
}

}  // namespace

std::string SkimGridWarning(const LineList& skimList, std::string_view refGrid) {
    const LatLon reference = LocatorToLatLon(refGrid);
    for (const std::string_view row : skimList) {
        if (!AgreesWith(reference, row)) {
            const std::string grid(refGrid);
            return "skim.txt was built from another grid than " + grid +
                   "; rebuild it with \"Process skimmer data\" (or tarvonel-cli skim --grid " + grid +
                   ") for bearings from " + grid;
        }
    }
    return {};
}

}  // namespace tarvonel
