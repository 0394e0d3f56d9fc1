#include "platform_file.h"

#include <cerrno>
#include <cstdint>
#include <new>
#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <sys/stat.h>
#include <cerrno>
#endif

namespace tarvonel {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

#ifdef _WIN32
namespace {

// The C library's errno for the usual causes, so that a message names the real one.
void SetErrnoFromWindows(DWORD error) {
    switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            errno = EEXIST;
            break;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            errno = ENOENT;
            break;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            errno = EBUSY;
            break;
        default:
            errno = EACCES;
    }
}

std::FILE* StreamOf(HANDLE handle, int flags, const char* mode) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (fd == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, mode);
    if (file == nullptr) _close(fd);
    return file;
}

HANDLE HandleOf(std::FILE* file) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))); }

}  // namespace
#endif

FileHandle CreateNewFile(const std::filesystem::path& path) {
#ifdef _WIN32
    // Sharing deletion lets the file be renamed while it is open (a checkpoint).
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromWindows(GetLastError());
        return nullptr;
    }
    return FileHandle(StreamOf(handle, _O_WRONLY | _O_BINARY, "wb"));
#else
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) close(fd);
    return FileHandle(file);
#endif
}

bool FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#elif defined(__linux__)
    // The bytes and what reading them back needs (the size), not the times.
    return fdatasync(fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

void ReplaceFileWith(const std::filesystem::path& source, const std::filesystem::path& target, std::error_code& ec) {
    ec.clear();
#ifdef _WIN32
    // Its own error code: a missing target is no failure, but symlink_status reports it.
    std::error_code statusError;
    if (std::filesystem::exists(std::filesystem::symlink_status(target, statusError))) ClearFileAttributes(target);
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ec = std::error_code(static_cast<int>(GetLastError()), std::system_category());
    }
#else
    // rename() replaces the target in one step whatever its permissions.
    std::filesystem::rename(source, target, ec);
#endif
}

bool ClearFileAttributes(const std::filesystem::path& path) {
#ifdef _WIN32
    return SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL) != 0;
#else
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
    return !ec;
#endif
}

bool LockOpenFile(std::FILE* file, bool& busy) {
    busy = false;
#ifdef _WIN32
    // Windows locks are binding on reads too: a byte no reader ever reaches.
    OVERLAPPED beyond{};
    beyond.OffsetHigh = 0x7fffffff;
    if (LockFileEx(HandleOf(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &beyond)) return true;
    const DWORD error = GetLastError();
    busy = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
    SetErrnoFromWindows(error);
    return false;
#else
    if (::flock(fileno(file), LOCK_EX | LOCK_NB) == 0) return true;
    busy = errno == EWOULDBLOCK;
    return false;
#endif
}

FileHandle OpenRegularNoFollow(const std::filesystem::path& path) {
#ifdef _WIN32
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        CloseHandle(handle);
        return nullptr;
    }
    return FileHandle(StreamOf(handle, _O_RDONLY | _O_BINARY, "rb"));
#else
    // Not blocking: a named pipe of that name must not hold the run up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return FileHandle(file);
#endif
}

bool IsSameFile(std::FILE* file, const std::filesystem::path& path) {
#ifdef _WIN32
    HANDLE named = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool known = GetFileInformationByHandle(named, &a) && GetFileInformationByHandle(HandleOf(file), &b);
    CloseHandle(named);
    return known && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
#else
    struct stat opened {};
    struct stat named {};
    return ::fstat(fileno(file), &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
#endif
}

void MoveToFreeName(const std::filesystem::path& source, const std::filesystem::path& target, std::error_code& ec) {
    ec.clear();
#ifdef _WIN32
    // Without MOVEFILE_REPLACE_EXISTING the move fails on a name that is taken.
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        ec = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS
                 ? std::make_error_code(std::errc::file_exists)
                 : std::error_code(static_cast<int>(error), std::system_category());
    }
#else
    // link() fails on a name that is taken, in one step; rename() would replace it.
    if (::link(source.c_str(), target.c_str()) == 0) {
        ::unlink(source.c_str());
        return;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS) {
        ec = std::error_code(errno, std::generic_category());
        return;
    }
    // A file system without hard links: a check, then the rename.
    struct stat taken {};
    if (::lstat(target.c_str(), &taken) == 0) {
        ec = std::make_error_code(std::errc::file_exists);
        return;
    }
    if (::rename(source.c_str(), target.c_str()) != 0) ec = std::error_code(errno, std::generic_category());
#endif
}

bool CopyModeTo(const std::filesystem::path& path, std::FILE* file) {
#ifdef _WIN32
    (void)path;
    (void)file;
    return true;
#else
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // The read, write and run bits only: a set-user-ID bit would make the new file,
    // owned by whoever runs the command, a program run as that user.
    return ::fchmod(fileno(file), info.st_mode & 0777) == 0;
#endif
}

bool EmptyOpenFile(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    if (_chsize_s(_fileno(file), 0) != 0) return false;
#else
    if (::ftruncate(fileno(file), 0) != 0) return false;
#endif
    return std::fseek(file, 0, SEEK_SET) == 0;
}

bool StderrIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) == 1;
#endif
}

}  // namespace tarvonel
