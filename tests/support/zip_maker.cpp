/*
 * Builds zip archives for tests through libzip, either as a file or as bytes read back from a
 * temporary one. Members are queued on an open handle and the archive is written at zip_close, so
 * errors can still surface there.
 */
#include "zip_maker.h"

#include <stdexcept>

#include "test_support.h"

#include <zip.h>

namespace tarvonel::test {

void MakeZip(const std::filesystem::path& path, const std::vector<ZipMember>& members) {
    int code = 0;
    zip_t* zip = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip == nullptr) throw std::runtime_error("cannot create test zip " + path.string());
    auto fail = [&](const std::string& what) {
        // The message is copied first because zip_discard frees the handle that holds it.
        const std::string message = what + ": " + zip_strerror(zip);
        zip_discard(zip);
        throw std::runtime_error(message);
    };
    for (const ZipMember& member : members) {
        if (member.kind == ZipMember::Kind::Folder) {
            if (zip_dir_add(zip, member.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) fail("zip_dir_add");
            // Folders skip the compression, encryption and mode settings below.
            continue;
        }
        // The members outlive the zip handle, so libzip may read their bytes at close.
        zip_source_t* source = zip_source_buffer(zip, member.bytes.data(), member.bytes.size(), 0);
        if (source == nullptr) fail("zip_source_buffer");
        const zip_int64_t index = zip_file_add(zip, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds; until then it must be
            // freed here.
            zip_source_free(source);
            fail("zip_file_add");
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (member.stored && zip_set_file_compression(zip, at, ZIP_CM_STORE, 0) != 0) fail("compression");
        // Runs after the stored setting, so a method given as well wins.
        if (member.method && zip_set_file_compression(zip, at, *member.method, 0) != 0) fail("compression");
        if (member.encrypted && zip_file_set_encryption(zip, at, ZIP_EM_AES_256, "secret") != 0) fail("encryption");
        const std::optional<std::uint32_t> mode = member.kind == ZipMember::Kind::Link ? 0120777u : member.unixMode;
        // The Unix mode belongs in the upper 16 bits: a link's 0120777 is 0xA1FF, stored as
        // 0xA1FF0000.
        if (mode && zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX, *mode << 16) != 0) fail("attributes");
    }
    if (zip_close(zip) != 0) fail("zip_close");
}

std::string ZipBytes(const std::vector<ZipMember>& members) {
    const TempDir dir;
    MakeZip(dir / "made.zip", members);
    return ReadFile(dir / "made.zip");
}

}  // namespace tarvonel::test
