#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_source.h"
#include "common/cr_or_lf_line_reader.h"

namespace tarvonel {

class ZipMembers;

// A day of the whole RBN is some hundreds of MB of text; a zip member that inflates
// past 1 GB (the cap a day's download has too) is no day of spots but a zip bomb,
// whose gigabytes of newlines would cost minutes of work for nothing. Its directory
// is checked when the zip is listed, and the bytes inflated are counted as they are
// read, since a directory may lie.
inline constexpr std::uint64_t kLargestZipMember = 1'000'000'000;

// A spot input is a csv file, or one csv member of a zip, read as if it were a csv
// file of the member's name standing beside the zip: the RBN's daily 20170717.zip
// holding 20170717.csv reads as 20170717.csv in the zip's folder.
struct SpotInput {
    std::filesystem::path file;    // the file on disk: the csv file, or the zip
    std::string member;            // the member's full name in the zip; empty for a csv file
    std::filesystem::path asPath;  // the csv file this input stands for; outputs are named after it
    std::uintmax_t size = 0;       // bytes of csv text; 0 when not known ahead (a pipe)
    // For a zip member: the zip's listing, shared by its members, which opens the zip
    // once for all of them, and this member's place in it.
    std::shared_ptr<ZipMembers> zip = nullptr;
    std::size_t zipMember = 0;

    bool InZip() const { return !member.empty(); }
    // How messages name the input: the path, or "zip path: member".
    std::string Name() const;
};

// True for a name ending in ".zip", in any case.
bool IsZipFile(const std::filesystem::path& path);

// The spot inputs one path on the command line or in the file list stands for: the
// file itself, or every member of a zip whose name ends in ".csv" (any case), in the
// zip's order. A zip is checked whole before anything is read from it; each of these
// raises a one-line error naming the zip: it cannot be opened or is damaged; a csv
// member is encrypted, is not a regular file, or has ".." in its name; two csv
// members share a base name; there is no csv member at all; a csv member's directory
// says it holds more than `largestMember` bytes. A member stored under a folder is
// read as its base name beside the zip.
std::vector<SpotInput> ExpandSpotInput(const std::filesystem::path& path,
                                       std::uint64_t largestMember = kLargestZipMember);

// Opens the input for one front-to-back read. A zip member is inflated as it is
// read, so memory stays flat in its size; its CRC is checked when its end is read
// and a mismatch, like any damage met on the way, raises an error naming the zip, as
// does a member that inflates past the largest given when it was listed.
std::unique_ptr<ByteSource> OpenSpotInput(const SpotInput& input);

// The line reader every reading of spot inputs uses, before its first Restart: a
// line that a NUL cuts short is counted but never given (CutLine::Drop).
std::unique_ptr<CrOrLfLineReader> NewSpotLineReader();
// The lines of one spot input, read by such a reader.
std::unique_ptr<CrOrLfLineReader> OpenSpotLines(const SpotInput& input);

}  // namespace tarvonel
