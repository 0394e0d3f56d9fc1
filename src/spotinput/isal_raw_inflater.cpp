#include <algorithm>
#include <cstdint>

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include "raw_inflater.h"

namespace tarvonel {

namespace {

// ISA-L counts its buffers in uint32_t; larger spans go in slices of this size.
constexpr std::size_t kIsalMostPerCall = UINT32_MAX;

class IsalRawInflater : public RawInflater {
public:
    IsalRawInflater() {
        isal_inflate_init(&state_);
        // A raw deflate stream whose gzip CRC-32 (the zip one) ISA-L keeps in state_.crc
        // as it writes (igzip_lib.h, isal_inflate).
        state_.crc_flag = ISAL_GZIP_NO_HDR;
    }

    Step Inflate(const char* in, std::size_t inSize, char* out, std::size_t outSize) override {
        Step step;
        if (state_.block_state == ISAL_BLOCK_FINISH) {
            step.status = Status::Ended;
            return step;
        }
        state_.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(in));
        state_.avail_in = static_cast<std::uint32_t>(std::min(inSize, kIsalMostPerCall));
        state_.next_out = reinterpret_cast<std::uint8_t*>(out);
        state_.avail_out = static_cast<std::uint32_t>(std::min(outSize, kIsalMostPerCall));
        const int result = isal_inflate(&state_);
        step.taken = static_cast<std::size_t>(reinterpret_cast<const char*>(state_.next_in) - in);
        step.given = static_cast<std::size_t>(reinterpret_cast<char*>(state_.next_out) - out);
        if (result < 0) step.status = Status::Damaged;
        else if (state_.block_state == ISAL_BLOCK_FINISH) step.status = Status::Ended;
        return step;
    }

    std::uint32_t Crc() const override { return state_.crc; }

private:
    inflate_state state_;
};

}  // namespace

std::unique_ptr<RawInflater> MakeIsalInflater() { return std::make_unique<IsalRawInflater>(); }

std::uint32_t IsalCrc32(std::uint32_t crc, const char* bytes, std::size_t size) {
    return crc32_gzip_refl(crc, reinterpret_cast<const unsigned char*>(bytes), size);
}

}  // namespace tarvonel
