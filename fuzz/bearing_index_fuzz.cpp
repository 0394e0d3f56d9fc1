// The fast bearing index must answer every spot line exactly as the plain
// sequential lookup of the tests does, errors included. The input holds the beacon call, the
// skim lines, the country lines and the spot lines, separated by "----8<----" lines.

#include <sstream>

#include "fuzz_support.h"
#include "sequential_lookup.h"
#include "spotconv/bearing_index.h"

namespace {

using namespace tarvonel;

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

LineList SortedList(std::string_view text) {
    LineList list(LineList::Order::Sorted);
    for (std::string& line : Lines(text)) list.Add(std::move(line));
    return list;
}

template <typename Lookup>
std::string Answer(Lookup lookup) {
    try {
        return lookup();
    } catch (const AppError& e) {
        return std::string("error: ") + e.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitParts(fuzz::AsText(data, size), 4);
    if (parts.size() < 4) return 0;
    const std::string beacon(parts[0].substr(0, parts[0].find('\n')));
    const LineList skim = SortedList(parts[1]);
    const LineList country = SortedList(parts[2]);
    static constexpr std::string_view kGrid = "JN97";

    BearingIndex index(beacon, kGrid, skim, country);
    for (const std::string& spot : Lines(parts[3])) {
        const std::string expected = Answer([&] { return test::LookupBearing(spot, beacon, kGrid, skim, country); });
        const std::string answer = Answer([&] { return index.Lookup(spot); });
        if (answer != expected) {
            fuzz::Fail("beacon '" + beacon + "', spot '" + spot + "': index '" + answer + "', sequential '" +
                       expected + "'");
        }
    }
    return 0;
}
