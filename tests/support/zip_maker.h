#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvonel::test {

// One entry of a zip made for a test.
struct ZipMember {
    enum class Kind { File, Folder, Link };
    std::string name;
    std::string bytes;  // the content; a link's target
    Kind kind = Kind::File;
    bool encrypted = false;  // AES-256 with a password
    bool stored = false;     // kept uncompressed, so its bytes can be found and patched in the zip
    // The Unix mode stored for it (type bits and permissions), when not libzip's own.
    std::optional<std::uint32_t> unixMode = std::nullopt;
    // Another compression method than deflate (libzip's ZIP_CM_*), when libzip has it.
    std::optional<std::int32_t> method = std::nullopt;
};

// Writes a zip holding the members in order (libzip, the Debian package).
void MakeZip(const std::filesystem::path& path, const std::vector<ZipMember>& members);
// The bytes of such a zip (to serve, or to cut short).
std::string ZipBytes(const std::vector<ZipMember>& members);

}  // namespace tarvonel::test
