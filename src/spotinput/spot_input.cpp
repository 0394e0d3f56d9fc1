/*
 * Turns a path into spot inputs and opens them as bytes or as lines. The file's name alone decides
 * whether ExpandSpotInput goes to the zip code; afterwards a non-empty member name decides it for
 * OpenSpotInput. OpenSpotLines joins the two halves: a line reader, restarted on the opened
 * source.
 */
#include "spot_input.h"

#include "common/path_text.h"
#include "common/text_rules.h"
#include "zip_spot_input.h"

namespace tarvonel {

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
    // The size test comes first, as the subtraction would wrap for a text shorter than the tail.
    return text.size() >= tail.size() && CompareIgnoringCase(text.substr(text.size() - tail.size()), tail) == 0;
}

std::string SpotInput::Name() const { return InZip() ? PathText(file) + ": " + member : PathText(file); }

bool IsZipFile(const std::filesystem::path& path) { return EndsWithIgnoringCase(PathText(path.filename()), ".zip"); }

std::vector<SpotInput> ExpandSpotInput(const std::filesystem::path& path, std::uint64_t largestMember) {
    if (!IsZipFile(path)) {
        std::error_code error;
        const bool regular = std::filesystem::is_regular_file(path, error);
        // No error is raised here: a pipe, a missing path or a failed size query gives size 0.
        const std::uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
        return {SpotInput{path, {}, path, error ? 0 : size}};
    }
    return ExpandZip(path, largestMember);
}

std::unique_ptr<ByteSource> OpenSpotInput(const SpotInput& input) {
    if (!input.InZip()) return std::make_unique<FileByteSource>(input.file);
    return OpenZipMember(input);
}

std::unique_ptr<CrOrLfLineReader> NewSpotLineReader() {
    return std::make_unique<CrOrLfLineReader>(CrOrLfLineReader::kLongestSpotLine, CrOrLfLineReader::kSpotChunk,
                                              CrOrLfLineReader::CutLine::Drop);
}

std::unique_ptr<CrOrLfLineReader> OpenSpotLines(const SpotInput& input) {
    std::unique_ptr<CrOrLfLineReader> reader = NewSpotLineReader();
    reader->Restart(OpenSpotInput(input));
    return reader;
}

}  // namespace tarvonel
