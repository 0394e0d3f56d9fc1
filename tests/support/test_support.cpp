/*
 * Gives tests their file helpers: scratch folders, whole-file reads and writes, sorted folder
 * listings, and paths to test data. A TempDir owns its folder from constructor to destructor, so
 * paths built from it are good only while the object lives. The data folders come from
 * compile-time macros.
 */
#include "test_support.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "common/line_list.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tarvonel::test {

bool UnderWine() {
#ifdef _WIN32
    // Real Windows does not export this function, so the lookup gives null there.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
#else
    return false;
#endif
}

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("tarvonel-test-" + std::to_string(rd()));
        // False means the folder already exists, perhaps from another test process, so a new
        // number is drawn; other failures throw.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // Read-only files made by a test must not stop the clean-up.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("test could not write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened adds nothing here, so the caller gets an empty string, the same
    // as for an empty file.
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FileNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // Directory order is unspecified. The sort goes by bytes, so "B.txt" comes before "a.txt".
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> LinesOf(const LineList& list) { return {list.begin(), list.end()}; }

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    LineList table(LineList::Order::Unsorted);
    table.LoadFromFile(file);
    return LinesOf(table);
}

std::filesystem::path RealData(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(TARVONEL_REAL_DATA) / name;
    // TARVONEL_REQUIRE_REAL_DATA skips the test on this empty path.
    return std::filesystem::exists(path) ? path : std::filesystem::path();
}

std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(TARVONEL_FIXTURES) / name;
}

}  // namespace tarvonel::test
