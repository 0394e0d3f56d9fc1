#include "platform_file.h"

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
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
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

FileHandle CreateNewFile(const std::filesystem::path& path) {
#ifdef _WIN32
    const int fd = _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) _close(fd);
#else
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) close(fd);
#endif
    return FileHandle(file);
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

std::FILE* OpenLockedForWriting(const std::filesystem::path& path, bool& busy) {
    busy = false;
#ifdef _WIN32
    // Sharing only reading is the lock: a second writer's open fails at once.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // The C library's errno for the usual causes, so that the message names the
        // real one: a missing folder is no permission problem.
        const DWORD error = GetLastError();
        busy = error == ERROR_SHARING_VIOLATION;
        errno = busy ? EBUSY : (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? ENOENT : EACCES;
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) _close(fd);
    return file;
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd == -1) return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        busy = error == EWOULDBLOCK;
        errno = error;
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) ::close(fd);
    return file;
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

#ifndef _WIN32
namespace {

// Read by the signal handler, so set before `g_armed` and only while it is 0.
constexpr std::size_t kLongestPath = 4096;
char g_interruptFile[kLongestPath];
char g_interruptFolder[kLongestPath];
volatile std::sig_atomic_t g_armed = 0;
constexpr int kInterrupts[] = {SIGINT, SIGTERM};
struct sigaction g_before[2];
bool g_installed = false;

void RestoreInterrupts() {
    for (std::size_t i = 0; i < 2; ++i) sigaction(kInterrupts[i], &g_before[i], nullptr);
}

// Only async-signal-safe calls (POSIX.1-2008, 2.4.3): unlink, rmdir, sigaction, raise.
extern "C" void RemoveAndEnd(int signal) {
    if (g_armed) {
        unlink(g_interruptFile);
        rmdir(g_interruptFolder);
    }
    RestoreInterrupts();
    raise(signal);  // delivered as before once this handler returns
}

bool CopyPath(const std::filesystem::path& path, char* into) {
    const std::string& text = path.native();
    if (text.size() >= kLongestPath) return false;
    text.copy(into, text.size());
    into[text.size()] = '\0';
    return true;
}

}  // namespace
#endif

void RemoveOnInterrupt(const std::filesystem::path& file, const std::filesystem::path& folder) {
#ifndef _WIN32
    g_armed = 0;
    if (!CopyPath(file, g_interruptFile) || !CopyPath(folder, g_interruptFolder)) return;
    if (!g_installed) {
        for (std::size_t i = 0; i < 2; ++i) {
            struct sigaction action {};
            action.sa_handler = &RemoveAndEnd;
            sigemptyset(&action.sa_mask);
            sigaction(kInterrupts[i], &action, &g_before[i]);
            if (g_before[i].sa_handler == SIG_IGN) sigaction(kInterrupts[i], &g_before[i], nullptr);
        }
        g_installed = true;
    }
    g_armed = 1;
#else
    (void)file;
    (void)folder;
#endif
}

void KeepOnInterrupt() {
#ifndef _WIN32
    g_armed = 0;
    if (g_installed) RestoreInterrupts();
    g_installed = false;
#endif
}

namespace {

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return std::filesystem::path(name).parent_path();
#else
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
#endif
}

}  // namespace

void* ModuleSymbol(const std::string& name, const char* symbol, std::string& failure) {
#ifdef _WIN32
    const std::filesystem::path file = ProgramFolder() / (name + ".dll");
    HMODULE module = LoadLibraryW(file.c_str());
    if (module == nullptr) {
        failure = "cannot load " + file.string() + " (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    void* address = reinterpret_cast<void*>(GetProcAddress(module, symbol));
    if (address == nullptr) failure = file.string() + " has no " + symbol;
    return address;
#else
    const std::filesystem::path file = ProgramFolder() / (name + ".so");
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        failure = dlerror();
        return nullptr;
    }
    void* address = dlsym(module, symbol);
    if (address == nullptr) failure = file.string() + " has no " + symbol;
    return address;
#endif
}

#ifdef __linux__
void* AllocatePages(std::size_t size) {
    if (size == 0 || size > SIZE_MAX / 2) throw std::bad_alloc();
    const std::size_t bytes = WholeLargePages(size);
    // One page more than asked, so that a start on a 2 MB boundary lies within; the
    // ends before and after it are given back.
    void* mapped = mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~std::uintptr_t{kLargePage - 1};
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t after = start + bytes + kLargePage - (aligned + bytes);
    if (after > 0) munmap(reinterpret_cast<void*>(aligned + bytes), after);
    // Advice only: where the kernel has no huge page to give, the block has 4 KB pages.
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreePages(void* block, std::size_t size) noexcept {
    if (block != nullptr) munmap(block, WholeLargePages(size));
}
#else
void* AllocatePages(std::size_t size) { return ::operator new(size); }

void FreePages(void* block, std::size_t) noexcept { ::operator delete(block); }
#endif

}  // namespace tarvonel
