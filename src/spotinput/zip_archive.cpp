#include "zip_archive.h"

#include <unordered_set>

#include "common/app_error.h"
#include "common/path_text.h"
#include "zip_member_source.h"

namespace tarvonel {

namespace {

std::string OpenErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

zip_t* OpenZip(const std::filesystem::path& path, int flags, int& code) {
    const std::u8string name = path.u8string();
    return zip_open(reinterpret_cast<const char*>(name.c_str()), flags, &code);
}

// libzip refuses a zip holding one name twice ("File already exists"); opened
// without its checks, the zip tells which name that is.
std::string RepeatedName(const std::filesystem::path& path) {
    int code = 0;
    const ZipHandle zip(OpenZip(path, ZIP_RDONLY, code));
    if (!zip) return {};
    std::unordered_set<std::string> seen;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), 0);
        if (name != nullptr && !seen.insert(name).second) return name;
    }
    return {};
}

// The type bits of a Unix mode, stored in the high half of the external attributes.
constexpr std::uint32_t kTypeMask = 0170000;
constexpr std::uint32_t kRegular = 0100000;
// MS-DOS attribute bits (low byte) that mark an entry that is no plain file.
constexpr std::uint32_t kDosDirectory = 0x10;

// A Unix mode without type bits is taken as a plain file, as unzip takes it:
// Python's zipfile.writestr stores 0600 alone, and some tools store 0.
bool IsRegularFile(zip_uint8_t system, std::uint32_t attributes) {
    const std::uint32_t type = (attributes >> 16) & kTypeMask;
    if (system == ZIP_OPSYS_UNIX && type != 0) return type == kRegular;
    return (attributes & kDosDirectory) == 0;
}

}  // namespace

ZipArchive::ZipArchive(const std::filesystem::path& path) : path_(path) {
    int code = 0;
    handle_.reset(OpenZip(path, ZIP_RDONLY | ZIP_CHECKCONS, code));
    if (handle_) return;
    if (code == ZIP_ER_EXISTS) {
        if (const std::string name = RepeatedName(path); !name.empty()) Fail("two members are named \"" + name + "\"");
    }
    Fail(OpenErrorText(code));
}

void ZipArchive::Fail(const std::string& reason) const {
    throw AppError("Cannot read zip \"" + PathText(path_) + "\": " + reason);
}

std::vector<ZipEntry> ZipArchive::Entries() const {
    zip_t* zip = handle_.get();
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    std::vector<ZipEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, index, 0, &stat) != 0) Fail(zip_error_strerror(zip_get_error(zip)));
        ZipEntry entry;
        entry.index = index;
        entry.name = (stat.valid & ZIP_STAT_NAME) ? stat.name : "";
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) == 0) {
            entry.regularFile = IsRegularFile(system, attributes);
        }
        if (!entry.name.empty() && entry.name.back() == '/') entry.regularFile = false;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::unique_ptr<ByteSource> ZipArchive::OpenMember(std::shared_ptr<ZipArchive> archive, std::uint64_t index,
                                                   const std::string& name, std::uint64_t largestMember) {
    return std::make_unique<ZipMemberSource>(std::move(archive), index, name, largestMember);
}

std::string TooLargeMember(const std::string& name, std::uint64_t largestMember) {
    const std::string limit = largestMember % 1'000'000'000 == 0
                                  ? std::to_string(largestMember / 1'000'000'000) + " GB"
                                  : std::to_string(largestMember) + " bytes";
    return "member \"" + name + "\" holds more than " + limit + " of text: no day of spots is that large";
}

}  // namespace tarvonel
