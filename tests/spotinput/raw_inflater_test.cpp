// Both inflaters (zlib's, and ISA-L's where the build has it) against one table of
// raw deflate streams, so that a machine with ISA-L still tests the zlib fallback.
#include "spotinput/raw_inflater.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace tarvonel {
namespace {

using namespace std::string_literals;

struct Backend {
    const char* name;
    std::unique_ptr<RawInflater> (*make)();
    std::uint32_t (*crc)(std::uint32_t, const char*, std::size_t);
};

std::vector<Backend> Backends() {
    return {
        {"zlib", MakeZlibInflater, ZlibCrc32},
#if TARVONEL_ISAL
        {"ISA-L", MakeIsalInflater, IsalCrc32},
#endif
    };
}

struct Inflated {
    std::string text;
    RawInflater::Status status = RawInflater::Status::Going;
    std::uint32_t crc = 0;
};

// Feeds the stream `inStep` bytes and `outStep` bytes of room at a time, as long as
// the inflater moves on.
Inflated InflateAll(const Backend& backend, const std::string& stream, std::size_t inStep, std::size_t outStep) {
    const auto inflater = backend.make();
    Inflated result;
    std::size_t at = 0;
    std::vector<char> out(outStep);
    for (;;) {
        const std::size_t offered = std::min(inStep, stream.size() - at);
        const RawInflater::Step step = inflater->Inflate(stream.data() + at, offered, out.data(), out.size());
        at += step.taken;
        result.text.append(out.data(), step.given);
        result.status = step.status;
        if (step.status != RawInflater::Status::Going) break;
        if (step.taken == 0 && step.given == 0) break;  // stuck: the input is spent
    }
    result.crc = inflater->Crc();
    return result;
}

// The textbook bitwise CRC-32 (ISO 3309, reflected polynomial 0xEDB88320), to check
// the fast ones against.
std::uint32_t BitwiseCrc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

struct StreamCase {
    const char* name;
    std::string stream;
    RawInflater::Status status;
    std::optional<std::string> text;  // not compared for a damaged or cut stream
    std::uint32_t crc;
};

TEST(RawInflater, InflatesTheTableOfStreams) {
    using Status = RawInflater::Status;
    const std::vector<StreamCase> cases = {
        {"empty stream", "\x03\x00"s, Status::Ended, ""s, 0},
        {"fixed Huffman codes", "\xcb\x48\xcd\xc9\xc9\x07\x00"s, Status::Ended, "hello"s, 0x3610a686},
        {"back references", "\xcb\x48\xcd\xc9\xc9\x57\xc8\x40\x27\xb9\x00"s, Status::Ended,
         "hello hello hello hello\n"s, 0x0b598800},
        {"stored block", "\x01\x05\x00\xfa\xff" "hello"s, Status::Ended, "hello"s, 0x3610a686},
        {"stored block, then a coded one", "\x00\x05\x00\xfa\xff" "hello" "\xcb\x48\xcd\xc9\xc9\x07\x00"s,
         Status::Ended, "hellohello"s, 0xf58c9768},
        {"reserved block type", "\xff\xff\xff\xff"s, Status::Damaged, std::nullopt, 0},
        {"stored length without its complement", "\x01\x05\x00\x00\x00" "hello"s, Status::Damaged, std::nullopt, 0},
        {"cut short", "\xcb\x48\xcd"s, Status::Going, std::nullopt, 0},
    };
    for (const Backend& backend : Backends()) {
        for (const StreamCase& c : cases) {
            for (const auto& [inStep, outStep] : {std::pair<std::size_t, std::size_t>{64, 64}, {1, 1}, {3, 2}}) {
                const std::string where = std::string(backend.name) + ", " + c.name + ", steps " +
                                          std::to_string(inStep) + "/" + std::to_string(outStep);
                const Inflated got = InflateAll(backend, c.stream, inStep, outStep);
                EXPECT_EQ(got.status, c.status) << where;
                if (!c.text) continue;
                EXPECT_EQ(got.text, *c.text) << where;
                EXPECT_EQ(got.crc, c.crc) << where;
            }
        }
    }
}

// Some 5 MB of spot lines, deflated by zlib's deflater: many blocks, back references
// across the 32 KB window, read in odd slices and in large ones.
TEST(RawInflater, InflatesALargeTextInAnySlices) {
    std::string text;
    for (int i = 0; text.size() < 5'000'000; ++i) {
        text += 'K';
        text += std::to_string(i % 9973);
        text += "AB,K,NA,14025.1,20m,DL";
        text += std::to_string(i % 89);
        text += "X,DL,EU,CQ,12,2017-07-17 00:00:00,24,CW\n";
    }
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string stream(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(text.data());
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(stream.data());
    z.avail_out = static_cast<uInt>(stream.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    stream.resize(z.total_out);
    deflateEnd(&z);

    const std::uint32_t crc = BitwiseCrc32(text);
    for (const Backend& backend : Backends()) {
        for (const auto& [inStep, outStep] : {std::pair<std::size_t, std::size_t>{7, 13}, {1 << 17, 1 << 20}}) {
            const Inflated got = InflateAll(backend, stream, inStep, outStep);
            const std::string where = std::string(backend.name) + ", steps " + std::to_string(inStep);
            EXPECT_EQ(got.status, RawInflater::Status::Ended) << where;
            EXPECT_TRUE(got.text == text) << where;
            EXPECT_EQ(got.crc, crc) << where;
        }
    }
}

TEST(RawInflater, Crc32OfAStoredMemberGoesOnAcrossPieces) {
    for (const Backend& backend : Backends()) {
        // "123456789" is the check text of CRC catalogues: its CRC-32 is 0xCBF43926.
        EXPECT_EQ(backend.crc(0, "123456789", 9), 0xCBF43926u) << backend.name;
        EXPECT_EQ(backend.crc(backend.crc(backend.crc(0, "1", 1), "2345", 4), "6789", 4), 0xCBF43926u) << backend.name;
        EXPECT_EQ(backend.crc(0, "", 0), 0u) << backend.name;
    }
    EXPECT_EQ(UpdateCrc32(0, "123456789", 9), 0xCBF43926u);
}

}  // namespace
}  // namespace tarvonel
