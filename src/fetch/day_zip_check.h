#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarvonel {

// Whether a downloaded day is a whole zip that the conversion can read, so that a
// web page, an error text, a cut-off transfer or junk answered with 200 never
// replaces a good day: its records hold together and name a .csv member
// (ZipStructureProblem), and, in a build that reads zips, every .csv member reads
// to its end with its CRC checked and passes the conversion's rules for members.
// Empty text when the body passes, otherwise the reason the user reads after
// "Download failed: ". `body` must end in ".zip". A member that holds or inflates to
// more than a day's text (kLargestZipMember) is refused: a zip bomb is no day.
std::string DayZipProblem(const std::filesystem::path& body);
// The same with another largest member, for a test's small zip.
std::string DayZipProblemWithin(const std::filesystem::path& body, std::uint64_t largestMember);

}  // namespace tarvonel
