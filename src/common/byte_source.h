#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/platform_file.h"

namespace tarvonel {

// A stream of bytes read front to back once: a file, a pipe or a zip member.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `into`; 0 only at the end. Raises AppError on a read failure.
    virtual std::size_t Read(char* into, std::size_t size) = 0;
    // The number of bytes the stream will give, when known before reading (not for a pipe).
    virtual std::optional<std::size_t> Size() const = 0;
    // How messages name the stream: a file's path, or "zip path: member".
    virtual std::string Name() const = 0;
};

// A file opened for reading, unbuffered: every read goes straight into the caller's buffer.
class FileByteSource : public ByteSource {
public:
    // Raises "Cannot open file "%s". %s".
    explicit FileByteSource(const std::filesystem::path& path);
    std::size_t Read(char* into, std::size_t size) override;
    std::optional<std::size_t> Size() const override { return size_; }
    std::string Name() const override { return path_; }

private:
    std::string path_;
    FileHandle file_;
    std::optional<std::size_t> size_;
};

}  // namespace tarvonel
