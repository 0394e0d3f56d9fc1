#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvonel {

// Inflates one raw deflate stream (RFC 1951, as a zip member holds it: no zlib or
// gzip wrapper) in steps, and keeps the CRC-32 of what it gave. Two builds of it:
// ISA-L's, several times faster on x86-64 and ARM64, where the build found it, and
// zlib's everywhere else; the zip reader takes the build's choice, the tests both.
class RawInflater {
public:
    enum class Status {
        Going,    // more to come: call again with more input or more room
        Ended,    // the stream's last block has been given in full
        Damaged,  // the bytes are no deflate stream
    };
    struct Step {
        std::size_t taken = 0;  // input bytes used
        std::size_t given = 0;  // bytes written to the output
        Status status = Status::Going;
    };

    virtual ~RawInflater() = default;
    // Inflates from `in` into `out` until either runs out or the stream ends. Input
    // not taken must be offered again, first, on the next call.
    virtual Step Inflate(const char* in, std::size_t inSize, char* out, std::size_t outSize) = 0;
    // The CRC-32 (ISO 3309, the one zip stores) of every byte given so far.
    virtual std::uint32_t Crc() const = 0;
};

// The build's choice of inflater, and the matching CRC-32 for a stored member.
std::unique_ptr<RawInflater> MakeRawInflater();
std::uint32_t UpdateCrc32(std::uint32_t crc, const char* bytes, std::size_t size);

// The two builds, by name, for the tests that run one case table over both.
std::unique_ptr<RawInflater> MakeZlibInflater();
std::uint32_t ZlibCrc32(std::uint32_t crc, const char* bytes, std::size_t size);
#if TARVONEL_ISAL
std::unique_ptr<RawInflater> MakeIsalInflater();
std::uint32_t IsalCrc32(std::uint32_t crc, const char* bytes, std::size_t size);
#endif

}  // namespace tarvonel
