/*
 * Inflates a raw deflate stream with zlib and sums the CRC-32 of the output as it goes. Each
 * Inflate call points the one z_stream at the caller's buffers, so zlib's window and position
 * carry over between calls while the buffers need not. How much was used is read back from the
 * moved pointers.
 */
#include <algorithm>
#include <climits>
#include <stdexcept>

#include <zlib.h>

#include "raw_inflater.h"

namespace tarvonel {

namespace {

// zlib counts its buffers in uInt; larger spans go in slices of this size.
constexpr std::size_t kZlibMostPerCall = UINT_MAX;

class ZlibRawInflater : public RawInflater {
public:
    ZlibRawInflater() {
        // Negative window bits: a raw deflate stream, without the zlib wrapper (zlib.h).
        if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
    }
    ~ZlibRawInflater() override { inflateEnd(&stream_); }
    // The z_stream owns memory that inflateEnd frees, so a copy would free it twice.
    ZlibRawInflater(const ZlibRawInflater&) = delete;
    ZlibRawInflater& operator=(const ZlibRawInflater&) = delete;

    Step Inflate(const char* in, std::size_t inSize, char* out, std::size_t outSize) override {
        Step step;
        // After the end, a further call takes and gives nothing, so bytes behind the stream are
        // left alone.
        if (ended_) {
            step.status = Status::Ended;
            return step;
        }
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
        // A span cut to the uInt limit loses nothing: taken and given report the smaller amount,
        // and the caller offers the rest again.
        stream_.avail_in = static_cast<uInt>(std::min(inSize, kZlibMostPerCall));
        stream_.next_out = reinterpret_cast<Bytef*>(out);
        stream_.avail_out = static_cast<uInt>(std::min(outSize, kZlibMostPerCall));
        const int result = inflate(&stream_, Z_NO_FLUSH);
        step.taken = static_cast<std::size_t>(reinterpret_cast<const char*>(stream_.next_in) - in);
        step.given = static_cast<std::size_t>(reinterpret_cast<char*>(stream_.next_out) - out);
        crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(out), step.given);
        // Z_BUF_ERROR only says that no progress was possible (no input or no room).
        if (result == Z_STREAM_END) {
            ended_ = true;
            step.status = Status::Ended;
        } else if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_STREAM_ERROR) {
            step.status = Status::Damaged;
        } else if (result == Z_MEM_ERROR) {
            throw std::bad_alloc();
        }
        return step;
    }

    std::uint32_t Crc() const override { return static_cast<std::uint32_t>(crc_); }

private:
    z_stream stream_{};
    uLong crc_ = crc32_z(0, nullptr, 0);
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<RawInflater> MakeZlibInflater() { return std::make_unique<ZlibRawInflater>(); }

// Takes the sum so far, so a member can be summed piece by piece, starting from 0; crc32_z counts
// in size_t and needs no slicing.
std::uint32_t ZlibCrc32(std::uint32_t crc, const char* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes), size));
}

}  // namespace tarvonel
