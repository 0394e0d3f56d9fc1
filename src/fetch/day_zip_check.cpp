#include "day_zip_check.h"

#include <vector>

#include "common/app_error.h"
#include "common/path_text.h"
#include "fetch/zip_structure.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

namespace {

// The reader's error without the name of the file it read, which is the temporary
// one: `Cannot read zip "<path>": 20170717.csv: CRC error` gives the part after it.
std::string WithoutZipName(const std::string& text, const std::filesystem::path& zip) {
    const std::string named = "\"" + PathText(zip) + "\": ";
    const std::size_t at = text.find(named);
    return at == std::string::npos ? text : text.substr(at + named.size());
}

// Reads every .csv member to its end, as the conversion would: the reader checks
// each CRC at the end of its member and refuses members the conversion refuses.
[[maybe_unused]] std::string MemberProblem(const std::filesystem::path& body, std::uint64_t largestMember) {
    try {
        std::vector<char> buffer(1 << 20);
        for (const SpotInput& input : ExpandSpotInput(body, largestMember)) {
            const auto source = OpenSpotInput(input);
            while (source->Read(buffer.data(), buffer.size()) > 0) {
            }
        }
    } catch (const AppError& e) {
        return "the server sent an unreadable zip: " + WithoutZipName(e.what(), body);
    }
    return {};
}

}  // namespace

std::string DayZipProblem(const std::filesystem::path& body) { return DayZipProblemWithin(body, kLargestZipMember); }

std::string DayZipProblemWithin(const std::filesystem::path& body, [[maybe_unused]] std::uint64_t largestMember) {
    if (std::string why = ZipStructureProblem(body); !why.empty()) return why;
#if TARVONEL_ZIP
    return MemberProblem(body, largestMember);
#else
    // A build without a zip reader cannot check the members' bytes.
    return {};
#endif
}

}  // namespace tarvonel
