/*
 * Carries fuzz input to the code under test, either as files in a scratch folder or as views cut
 * from the input bytes. The folder's name is drawn once per process and its contents are wiped on
 * request. Failed checks abort, which libFuzzer records as a crash.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <random>

namespace tarvonel::fuzz {

namespace fs = std::filesystem;

namespace {

// One folder per process: fuzzers may run side by side (-jobs).
const fs::path& ScratchFolder() {
    static const fs::path folder = [] {
        std::random_device random;
        const fs::path path = fs::temp_directory_path() / ("tarvonel-fuzz-" + std::to_string(random()));
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(ScratchFolder(), ec);
        });
        return path;
    }();
    return folder;
}

}  // namespace

const fs::path& FreshScratchFolder() {
    const fs::path& folder = ScratchFolder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write " + path.string());
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    // Views the fuzzer's own bytes without a copy, so the result is valid only during the current
    // input.
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string_view> SplitParts(std::string_view input, std::size_t maxParts) {
    static constexpr std::string_view kCut = "\n----8<----\n";
    std::vector<std::string_view> parts;
    // Stops one short of maxParts, leaving room for the rest.
    while (parts.size() + 1 < maxParts) {
        const std::size_t cut = input.find(kCut);
        if (cut == std::string_view::npos) break;
        // The + 1 keeps the line feed before the cut: "a\n----8<----\nb" gives "a\n" and "b".
        parts.push_back(input.substr(0, cut + 1));
        input.remove_prefix(cut + kCut.size());
    }
    parts.push_back(input);
    return parts;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace tarvonel::fuzz
