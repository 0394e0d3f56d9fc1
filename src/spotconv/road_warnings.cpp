#include "road_warnings.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "common/cr_or_lf_line_reader.h"
#include "common/extract_field.h"
#include "common/path_text.h"
#include "common/text_rules.h"
#include "spotconv/spot_fields.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

namespace {

// The text in double quotes, as messages name files.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace

std::string NulWarning(std::size_t nulLine, const std::string& inputName) {
    if (nulLine == 0) return {};
    return Quoted(inputName) + ": the text ends at a NUL character on line " + std::to_string(nulLine) +
           "; that line, cut short, and the rest of the file were not read";
}

std::string NoBearingsWarning(const std::filesystem::path& dataFolder) {
    std::error_code error;
    if (std::filesystem::exists(dataFolder / "skim.txt", error) ||
        std::filesystem::exists(dataFolder / "ctybasic.txt", error)) {
        return {};
    }
    return "the data folder " + Quoted(PathText(dataFolder)) +
           " holds neither skim.txt nor ctybasic.txt: no bearings can be added";
}

std::string NotSpotsWarning(const SpotInput& input) {
    return "no line of " + PathText(input.asPath.filename()) + " looks like an RBN spot line";
}

std::string CaseWarning(const CaseSpellings& spellings) {
    if (spellings.found.empty()) return {};
    std::string text = "no spot of " + spellings.call + "; ";
    for (std::size_t i = 0; i < spellings.found.size(); ++i) {
        const auto& [spelling, lines] = spellings.found[i];
        if (i > 0) text += ", ";
        text += GroupedCount(lines) + (lines == 1 ? " spot of " : " spots of ") + spelling;
    }
    return text;
}

std::string NoSpotWarning(const CaseSpellings& spellings) {
    if (spellings.inputs == 0) return {};  // every input failed, and says so itself
    if (!spellings.found.empty()) return CaseWarning(spellings);
    const std::string lines = GroupedCount(spellings.otherSide) + (spellings.otherSide == 1 ? " line" : " lines");
    if (spellings.otherSide > 0 && spellings.side == Side::Heard) {
        return spellings.call + " is a skimmer in " + lines + ": choose \"Skimmer hears\"";
    }
    if (spellings.otherSide > 0) return spellings.call + " is heard in " + lines + ": choose \"Heard\"";
    return "no spot of " + spellings.call + " in " + GroupedCount(spellings.inputs) +
           (spellings.inputs == 1 ? " input" : " inputs");
}

CaseSpellings CountOtherSpellings(const std::vector<SpotInput>& inputs, Side side, const std::string& call) {
    std::map<std::string, std::size_t, std::less<>> counts;
    const Side other = side == Side::Beacon ? Side::Heard : Side::Beacon;
    std::size_t otherSide = 0;
    for (const SpotInput& input : inputs) {
        const std::unique_ptr<CrOrLfLineReader> reader = OpenSpotLines(input);
        std::string_view line;
        while (reader->Next(line)) {
            if (ExtractFieldView(line, ',', CallField(other)) == call) ++otherSide;
            const std::string_view field = ExtractFieldView(line, ',', CallField(side));
            if (field.size() != call.size() || field == call || CompareIgnoringCase(field, call) != 0) continue;
            const auto it = counts.find(field);
            if (it == counts.end()) counts.emplace(std::string(field), 1);
            else ++it->second;
        }
        if (!counts.empty()) break;
    }
    CaseSpellings spellings{call, {counts.begin(), counts.end()}, side, otherSide, inputs.size()};
    std::stable_sort(spellings.found.begin(), spellings.found.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return spellings;
}

bool HoldsSpotLine(const SpotInput& input) {
    const std::unique_ptr<CrOrLfLineReader> reader = OpenSpotLines(input);
    std::string_view line;
    while (reader->Next(line)) {
        if (LooksLikeSpotLine(line)) return true;
    }
    return false;
}

}  // namespace tarvonel
