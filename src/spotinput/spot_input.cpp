#include "spot_input.h"

#include <set>

#include "common/text_rules.h"
#include "zip_archive.h"

namespace tarvonel {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && CompareIgnoringCase(text.substr(text.size() - tail.size()), tail) == 0;
}

// The part after the last "/" (zip names always use "/"); a "\" counts as well,
// since some Windows tools store it.
std::string BaseName(const std::string& name) {
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool HasParentStep(const std::string& name) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("/\\", start);
        if (name.substr(start, end - start) == "..") return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

}  // namespace

std::string SpotInput::Name() const { return InZip() ? file.string() + ": " + member : file.string(); }

bool IsZipFile(const std::filesystem::path& path) { return EndsWithIgnoringCase(path.filename().string(), ".zip"); }

std::vector<SpotInput> ExpandSpotInput(const std::filesystem::path& path) {
    if (!IsZipFile(path)) {
        std::error_code error;
        const bool regular = std::filesystem::is_regular_file(path, error);
        const std::uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
        return {SpotInput{path, {}, path, error ? 0 : size}};
    }
    const ZipArchive zip(path);
    std::vector<SpotInput> inputs;
    std::set<std::string> baseNames;
    for (const ZipEntry& entry : zip.Entries()) {
        if (!EndsWithIgnoringCase(entry.name, ".csv")) continue;
        if (HasParentStep(entry.name)) zip.Fail("member \"" + entry.name + "\" has \"..\" in its name");
        if (!entry.regularFile) zip.Fail("member \"" + entry.name + "\" is not a regular file");
        if (entry.encrypted) zip.Fail("member \"" + entry.name + "\" is encrypted");
        const std::string base = BaseName(entry.name);
        if (!baseNames.insert(base).second) zip.Fail("two members are named \"" + base + "\"");
        inputs.push_back(SpotInput{path, entry.name, path.parent_path() / base, entry.size});
    }
    if (inputs.empty()) zip.Fail("it holds no .csv file");
    return inputs;
}

std::unique_ptr<ByteSource> OpenSpotInput(const SpotInput& input) {
    if (!input.InZip()) return std::make_unique<FileByteSource>(input.file);
    auto zip = std::make_shared<ZipArchive>(input.file);
    for (const ZipEntry& entry : zip->Entries()) {
        if (entry.name == input.member) return ZipArchive::OpenMember(zip, entry);
    }
    zip->Fail("member \"" + input.member + "\" is gone");
}

}  // namespace tarvonel
