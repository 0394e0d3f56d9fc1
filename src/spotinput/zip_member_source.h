#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/byte_source.h"
#include "raw_inflater.h"
#include "zip_archive.h"

namespace tarvonel {

// One member of an open zip, read front to back. A deflated member's raw stream is
// read through libzip and inflated by the build's RawInflater; a stored one is read
// as it stands. Either way its size and CRC-32 are checked against the central
// directory when its end is read. Any other method is left to libzip, which checks
// its CRC itself. Every error names the zip and the member.
class ZipMemberSource : public ByteSource {
public:
    ZipMemberSource(std::shared_ptr<ZipArchive> archive, std::uint64_t index, const std::string& name,
                    std::uint64_t largestMember);
    ~ZipMemberSource() override;
    ZipMemberSource(const ZipMemberSource&) = delete;
    ZipMemberSource& operator=(const ZipMemberSource&) = delete;

    std::size_t Read(char* into, std::size_t size) override;
    std::optional<std::size_t> Size() const override { return static_cast<std::size_t>(size_); }
    std::string Name() const override;

private:
    enum class Way { Deflated, Stored, ByLibzip };

    std::size_t ReadAnyWay(char* into, std::size_t size);
    std::size_t ReadDeflated(char* into, std::size_t size);
    std::size_t ReadStored(char* into, std::size_t size);
    // Bytes of the member as libzip gives them (raw for Deflated and Stored).
    std::size_t ReadFromZip(char* into, std::size_t size);
    void CheckEnd(std::uint32_t crc);
    [[noreturn]] void Fail(const std::string& reason) const;

    const std::shared_ptr<ZipArchive> archive_;
    const std::string name_;
    const std::uint64_t largestMember_;
    std::uint64_t inflated_ = 0;  // bytes given, whatever the directory says
    std::uint64_t size_ = 0;
    std::uint32_t expectedCrc_ = 0;
    Way way_ = Way::ByLibzip;
    ZipFileHandle file_;
    std::unique_ptr<RawInflater> inflater_;
    std::vector<char> input_;  // raw deflate bytes read ahead of the inflater
    std::size_t inputPos_ = 0;
    std::size_t inputEnd_ = 0;
    bool inputDone_ = false;
    std::uint64_t given_ = 0;
    std::uint32_t storedCrc_ = 0;
    bool ended_ = false;
};

}  // namespace tarvonel
