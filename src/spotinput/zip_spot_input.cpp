#include "zip_spot_input.h"

#include "common/path_text.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "zip_archive.h"

namespace tarvonel {

// The csv members of one zip, listed once. The zip is opened again when the first of
// them is read and stays open until the last one has been opened and read: a zip of
// thousands of members is opened twice in all, not once per member. Between the
// listing and the first read it is closed, so that a year of daily zips given at
// once holds no file open while it waits.
class ZipMembers {
public:
    ZipMembers(std::filesystem::path path, std::vector<ZipEntry> members, std::uint64_t largestMember)
        : path_(std::move(path)), members_(std::move(members)), largestMember_(largestMember),
          opened_(members_.size(), false), unopened_(members_.size()) {}

    std::unique_ptr<ByteSource> Open(std::size_t member) {
        const std::lock_guard lock(guard_);
        std::shared_ptr<ZipArchive> archive = live_.lock();
        if (!archive) {
            archive = std::make_shared<ZipArchive>(path_);
            live_ = archive;
        }
        if (!opened_[member]) {
            opened_[member] = true;
            --unopened_;
        }
        // Held here only while members remain unopened; the open members hold it too.
        kept_ = unopened_ > 0 ? archive : nullptr;
        return ZipArchive::OpenMember(std::move(archive), members_[member].index, members_[member].name,
                                      largestMember_);
    }

private:
    const std::filesystem::path path_;
    const std::vector<ZipEntry> members_;
    const std::uint64_t largestMember_;
    std::mutex guard_;
    std::vector<bool> opened_;
    std::size_t unopened_;
    std::weak_ptr<ZipArchive> live_;
    std::shared_ptr<ZipArchive> kept_;
};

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

std::vector<SpotInput> ExpandZip(const std::filesystem::path& path, std::uint64_t largestMember) {
    std::vector<ZipEntry> members;
    {
        const ZipArchive zip(path);
        std::set<std::string> baseNames;
        for (ZipEntry& entry : zip.Entries()) {
            if (!EndsWithIgnoringCase(entry.name, ".csv")) continue;
            if (HasParentStep(entry.name)) zip.Fail("member \"" + entry.name + "\" has \"..\" in its name");
            if (!entry.regularFile) zip.Fail("member \"" + entry.name + "\" is not a regular file");
            if (entry.encrypted) zip.Fail("member \"" + entry.name + "\" is encrypted");
            if (entry.size > largestMember) zip.Fail(TooLargeMember(entry.name, largestMember));
            if (!baseNames.insert(BaseName(entry.name)).second) {
                zip.Fail("two members are named \"" + BaseName(entry.name) + "\"");
            }
            members.push_back(std::move(entry));
        }
        if (members.empty()) zip.Fail("it holds no .csv file");
    }
    std::vector<SpotInput> inputs;
    inputs.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Added to the folder's text, not joined as a path: on Windows a name like
        // "a:b.csv" would otherwise stand for a drive, and the narrow text for the
        // local code page rather than UTF-8.
        std::filesystem::path folder = path.parent_path();
#ifdef _WIN32
        if (folder.empty()) folder = ".";
#endif
        // A colon made "_" first, as the output's name makes it anyway: mingw's paths
        // split "a:" off as a drive even inside a path (spots\a:\b.csv).
        std::string name = BaseName(members[i].name);
        std::replace(name.begin(), name.end(), ':', '_');
        std::filesystem::path beside = folder / "";
        beside += PathFromText(name);
        inputs.push_back(SpotInput{path, members[i].name, std::move(beside), members[i].size, nullptr, i});
    }
    const auto shared = std::make_shared<ZipMembers>(path, std::move(members), largestMember);
    for (SpotInput& input : inputs) input.zip = shared;
    return inputs;
}

std::unique_ptr<ByteSource> OpenZipMember(const SpotInput& input) {
    if (input.zip) return input.zip->Open(input.zipMember);
    // An input made by hand, without the listing: found by its name.
    for (const SpotInput& listed : ExpandZip(input.file, kLargestZipMember)) {
        if (listed.member == input.member) return listed.zip->Open(listed.zipMember);
    }
    ZipArchive(input.file).Fail("member \"" + input.member + "\" is gone");
}

}  // namespace tarvonel
