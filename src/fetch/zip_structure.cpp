#include "zip_structure.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>

namespace tarvonel {

namespace {

namespace fs = std::filesystem;

// Record layouts: PKWARE's APPNOTE.TXT (version 6.3.10), sections 4.3.7 (local file
// header), 4.3.12 (central directory header), 4.3.14 (zip64 end of central
// directory record), 4.3.15 (its locator) and 4.3.16 (end of central directory).
constexpr std::string_view kLocalHeader("PK\x03\x04", 4);
constexpr std::string_view kCentralHeader("PK\x01\x02", 4);
constexpr std::string_view kZip64EndRecord("PK\x06\x06", 4);
constexpr std::string_view kZip64Locator("PK\x06\x07", 4);
constexpr std::string_view kEndRecord("PK\x05\x06", 4);
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kZip64EndRecordSize = 56;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kLongestComment = 65535;
// A field of the end record that holds this value is in the zip64 record instead.
constexpr std::uint64_t kIn64Count = 0xFFFF;
constexpr std::uint64_t kIn64Offset = 0xFFFFFFFF;

const char* const kNoZip = "the server sent no zip file";
const char* const kCutShort = "the server sent no whole zip: its end is missing";
const char* const kDamaged = "the server sent a damaged zip: its central directory does not hold together";
const char* const kNoCsv = "the server sent a zip without a .csv file";

// The little-endian number of `width` bytes at `at`.
std::uint64_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Up to `size` bytes from `offset`: fewer where the file ends first.
std::string ReadAt(std::ifstream& in, std::uint64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(in ? size : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

bool IsCsvName(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    for (char& c : tail) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return tail == ".csv";
}

struct CentralDirectory {
    std::uint64_t entries = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
    std::uint64_t limit = 0;  // where the records after it start
};

// The end record is the last one whose comment reaches exactly to the end of the
// file. False when there is none: the file was cut short.
bool FindEnd(std::ifstream& in, std::uint64_t fileSize, CentralDirectory& directory) {
    const auto tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kEndRecordSize + kLongestComment));
    const std::string tail = ReadAt(in, fileSize - tailSize, tailSize);
    if (tail.size() != tailSize || tailSize < kEndRecordSize) return false;
    for (std::size_t at = tailSize - kEndRecordSize + 1; at-- > 0;) {
        if (std::string_view(tail).substr(at, 4) != kEndRecord) continue;
        if (at + kEndRecordSize + Little(tail, at + 20, 2) != tailSize) continue;
        directory.entries = Little(tail, at + 10, 2);
        directory.size = Little(tail, at + 12, 4);
        directory.offset = Little(tail, at + 16, 4);
        directory.limit = fileSize - tailSize + at;
        return true;
    }
    return false;
}

// The zip64 end record, found through the locator just before the end record.
bool ReadZip64End(std::ifstream& in, CentralDirectory& directory) {
    if (directory.limit < kZip64LocatorSize) return false;
    const std::string locator = ReadAt(in, directory.limit - kZip64LocatorSize, kZip64LocatorSize);
    if (locator.size() != kZip64LocatorSize || std::string_view(locator).substr(0, 4) != kZip64Locator) return false;
    const std::uint64_t recordAt = Little(locator, 8, 8);
    if (recordAt > directory.limit - kZip64LocatorSize) return false;
    const std::string record = ReadAt(in, recordAt, kZip64EndRecordSize);
    if (record.size() != kZip64EndRecordSize || std::string_view(record).substr(0, 4) != kZip64EndRecord) return false;
    directory.entries = Little(record, 32, 8);
    directory.size = Little(record, 40, 8);
    directory.offset = Little(record, 48, 8);
    directory.limit = recordAt;
    return true;
}

// Walks the central directory: empty text, kDamaged or kNoCsv.
std::string WalkEntries(std::ifstream& in, const CentralDirectory& directory) {
    if (directory.offset > directory.limit || directory.size > directory.limit - directory.offset) return kDamaged;
    const std::uint64_t end = directory.offset + directory.size;
    std::uint64_t at = directory.offset;
    bool csv = false;
    // Every header takes at least kCentralHeaderSize bytes, so the walk ends by `end`.
    for (std::uint64_t entry = 0; entry < directory.entries; ++entry) {
        if (end - at < kCentralHeaderSize) return kDamaged;
        const std::string header = ReadAt(in, at, kCentralHeaderSize);
        if (header.size() != kCentralHeaderSize || std::string_view(header).substr(0, 4) != kCentralHeader) {
            return kDamaged;
        }
        const std::uint64_t nameSize = Little(header, 28, 2);
        const std::uint64_t length = kCentralHeaderSize + nameSize + Little(header, 30, 2) + Little(header, 32, 2);
        if (end - at < length) return kDamaged;
        csv = csv || IsCsvName(ReadAt(in, at + kCentralHeaderSize, static_cast<std::size_t>(nameSize)));
        at += length;
    }
    return csv ? std::string() : kNoCsv;
}

}  // namespace

std::string ZipStructureProblem(const fs::path& zip) {
    std::error_code ec;
    const std::uint64_t fileSize = fs::file_size(zip, ec);
    std::ifstream in(zip, std::ios::binary);
    if (ec || !in || ReadAt(in, 0, kLocalHeader.size()) != kLocalHeader) return kNoZip;
    CentralDirectory directory;
    if (!FindEnd(in, fileSize, directory)) return kCutShort;
    const bool zip64 = directory.entries == kIn64Count || directory.size == kIn64Offset ||
                       directory.offset == kIn64Offset;
    if (zip64 && !ReadZip64End(in, directory)) return kDamaged;
    return WalkEntries(in, directory);
}

}  // namespace tarvonel
