#include "ca_file.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "common/path_text.h"
#include "common/platform_file.h"

namespace tarvonel {

namespace {

namespace fs = std::filesystem;

std::string Named(const fs::path& path) { return "the CA file " + PathText(path); }

std::string LimitFailure(const fs::path& path) {
    return Named(path) + " is larger than " + std::to_string(kLargestCaFile / 1'000'000) +
           " MB: no file of certificate authorities is that large";
}

// The file opened for reading, when it is a regular file. Where the system allows,
// it is opened without waiting and checked once open, so that a FIFO put in its
// place after a first look cannot block.
FileHandle OpenRegular(const fs::path& path, std::string& failure) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        failure = "cannot read " + Named(path) + ": " + (ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)).message();
        return nullptr;
    }
    if (fs::is_directory(status)) {
        failure = Named(path) + " is a folder: give the PEM file in it";
        return nullptr;
    }
    if (!fs::is_regular_file(status)) {
        failure = Named(path) + " is no regular file (a pipe, a device or a socket): give a PEM file";
        return nullptr;
    }
#ifdef _WIN32
    FileHandle file(OpenFile(path, "rb"));
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat opened {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
        ::close(fd);
        failure = Named(path) + " is no regular file (a pipe, a device or a socket): give a PEM file";
        return nullptr;
    }
    FileHandle file(fd >= 0 ? ::fdopen(fd, "rb") : nullptr);
    if (fd >= 0 && !file) ::close(fd);
#endif
    if (!file) failure = "cannot read " + Named(path) + ": " + std::generic_category().message(errno);
    return file;
}

}  // namespace

std::string ReadCaFile(const fs::path& path, std::string& pem) {
    pem.clear();
    std::string failure;
    const FileHandle file = OpenRegular(path, failure);
    if (!file) return failure;
    std::error_code ec;
    if (fs::file_size(path, ec) > kLargestCaFile && !ec) return LimitFailure(path);
    // At most one byte past the limit is read, should the file grow meanwhile.
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        pem.append(buffer, got);
        if (pem.size() > kLargestCaFile) {
            pem.clear();
            return LimitFailure(path);
        }
    }
    if (std::ferror(file.get()) != 0) {
        pem.clear();
        return "cannot read " + Named(path) + ": " + std::generic_category().message(errno == 0 ? EIO : errno);
    }
    return {};
}

}  // namespace tarvonel
