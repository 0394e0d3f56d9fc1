#include "zip_spot_input.h"

#include <set>
#include <string>

#include "zip_archive.h"

namespace tarvonel {

namespace {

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

std::vector<SpotInput> ExpandZip(const std::filesystem::path& path) {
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

std::unique_ptr<ByteSource> OpenZipMember(const SpotInput& input) {
    auto zip = std::make_shared<ZipArchive>(input.file);
    for (const ZipEntry& entry : zip->Entries()) {
        if (entry.name == input.member) return ZipArchive::OpenMember(zip, entry);
    }
    zip->Fail("member \"" + input.member + "\" is gone");
}

}  // namespace tarvonel
