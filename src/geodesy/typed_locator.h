#pragma once

#include <string>
#include <string_view>

namespace tarvonel {

// A grid the user typed (the window's grid box, every --grid and the locator
// argument of the command line), checked before any command measures from it.
// Surrounding blanks are trimmed; what is left must be a Maidenhead locator of 4, 6
// or 8 characters in any letter case: fields A-R, squares 0-9, subsquares A-X,
// extended squares 0-9. Returns the trimmed text; anything else raises an error
// that names the text and says what a locator looks like.
//
// Grids read from data files are not checked here: LocatorToLatLon stays lenient
// for them.
std::string TypedLocator(std::string_view typed);

// True when `text`, as it stands, is such a locator.
bool IsValidLocator(std::string_view text);

}  // namespace tarvonel
