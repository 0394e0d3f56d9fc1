#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvonel {

// Creates or empties the file and writes the bytes. Raises "Cannot create file "%s". %s".
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// A file created empty on the first write and extended by every later one; each
// write is flushed, so the file always holds everything written so far.
// Raises "Cannot create file "%s". %s".
class GrowingFile {
public:
    explicit GrowingFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    void Append(std::string_view bytes);

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace tarvonel
