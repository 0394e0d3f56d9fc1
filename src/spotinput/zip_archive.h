#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <zip.h>

#include "common/byte_source.h"

namespace tarvonel {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }  // read-only: nothing to write back
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

// One entry of a zip's central directory, as far as reading spot files needs it.
struct ZipEntry {
    std::uint64_t index = 0;
    std::string name;
    std::uint64_t size = 0;  // uncompressed
    bool encrypted = false;
    bool regularFile = true;  // false for folders, links and other special entries
};

// A zip opened read-only, with its consistency checked. Every error raised names
// the zip: "Cannot read zip "<path>": <reason>". Members may be read on several
// threads at once: the calls into libzip, which shares one file between them, take
// turns.
// The reason for a member that holds, or inflates to, more than `largestMember` bytes.
std::string TooLargeMember(const std::string& name, std::uint64_t largestMember);

class ZipArchive {
public:
    explicit ZipArchive(const std::filesystem::path& path);

    const std::filesystem::path& Path() const { return path_; }
    std::vector<ZipEntry> Entries() const;
    // Raises an error naming the zip; `reason` is the rest of the line.
    [[noreturn]] void Fail(const std::string& reason) const;

    // The entry at `index` for one front-to-back read, when it still bears the name
    // it was listed with. The source keeps the archive open while it lives. A
    // deflated or stored member is inflated here, its CRC checked when its end is
    // read; libzip decodes any other method.
    static std::unique_ptr<ByteSource> OpenMember(std::shared_ptr<ZipArchive> archive, std::uint64_t index,
                                                  const std::string& name, std::uint64_t largestMember);

private:
    friend class ZipMemberSource;
    std::filesystem::path path_;
    ZipHandle handle_;
    std::mutex guard_;
};

}  // namespace tarvonel
