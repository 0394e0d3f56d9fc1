#include "zip_archive.h"

#include "common/app_error.h"
#include "common/path_text.h"

namespace tarvonel {

namespace {

std::string ErrorText(zip_error_t* error) { return zip_error_strerror(error); }

std::string OpenErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = ErrorText(&error);
    zip_error_fini(&error);
    return text;
}

// The type bits of a Unix mode, stored in the high half of the external attributes.
constexpr std::uint32_t kTypeMask = 0170000;
constexpr std::uint32_t kRegular = 0100000;
// MS-DOS attribute bits (low byte) that mark an entry that is no plain file.
constexpr std::uint32_t kDosDirectory = 0x10;

}  // namespace

class ZipMemberSource : public ByteSource {
public:
    ZipMemberSource(std::shared_ptr<ZipArchive> archive, const ZipEntry& entry)
        : archive_(std::move(archive)), name_(entry.name), size_(entry.size) {
        file_.reset(zip_fopen_index(archive_->handle_.get(), entry.index, 0));
        if (!file_) archive_->Fail(name_ + ": " + ErrorText(zip_get_error(archive_->handle_.get())));
    }

    std::size_t Read(char* into, std::size_t size) override {
        const zip_int64_t got = zip_fread(file_.get(), into, size);
        if (got < 0) archive_->Fail(name_ + ": " + ErrorText(zip_file_get_error(file_.get())));
        return static_cast<std::size_t>(got);
    }
    std::optional<std::size_t> Size() const override { return static_cast<std::size_t>(size_); }

private:
    std::shared_ptr<ZipArchive> archive_;
    std::string name_;
    std::uint64_t size_;
    ZipFileHandle file_;
};

ZipArchive::ZipArchive(const std::filesystem::path& path) : path_(path) {
    int code = 0;
    const std::u8string name = path.u8string();
    handle_.reset(zip_open(reinterpret_cast<const char*>(name.c_str()), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!handle_) Fail(OpenErrorText(code));
}

void ZipArchive::Fail(const std::string& reason) const {
    throw AppError("Cannot read zip \"" + PathText(path_) + "\": " + reason);
}

std::vector<ZipEntry> ZipArchive::Entries() const {
    zip_t* zip = handle_.get();
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    std::vector<ZipEntry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, index, 0, &stat) != 0) Fail(ErrorText(zip_get_error(zip)));
        ZipEntry entry;
        entry.index = index;
        entry.name = (stat.valid & ZIP_STAT_NAME) ? stat.name : "";
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) == 0) {
            const std::uint32_t mode = attributes >> 16;
            if (system == ZIP_OPSYS_UNIX && mode != 0) entry.regularFile = (mode & kTypeMask) == kRegular;
            else if (attributes & kDosDirectory) entry.regularFile = false;
        }
        if (!entry.name.empty() && entry.name.back() == '/') entry.regularFile = false;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::unique_ptr<ByteSource> ZipArchive::OpenMember(std::shared_ptr<ZipArchive> archive, const ZipEntry& entry) {
    return std::make_unique<ZipMemberSource>(std::move(archive), entry);
}

}  // namespace tarvonel
