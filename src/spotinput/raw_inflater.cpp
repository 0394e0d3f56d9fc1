// The inflater the zip reader uses: ISA-L's where the build found it (TARVONEL_ISAL),
// zlib's otherwise.
#include "raw_inflater.h"

namespace tarvonel {

std::unique_ptr<RawInflater> MakeRawInflater() {
#if TARVONEL_ISAL
    return MakeIsalInflater();
#else
    return MakeZlibInflater();
#endif
}

std::uint32_t UpdateCrc32(std::uint32_t crc, const char* bytes, std::size_t size) {
#if TARVONEL_ISAL
    return IsalCrc32(crc, bytes, size);
#else
    return ZlibCrc32(crc, bytes, size);
#endif
}

}  // namespace tarvonel
