#include "platform_signals.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

#ifndef _WIN32
#include <signal.h>
#include <unistd.h>
#endif

namespace tarvonel {

#ifndef _WIN32
namespace {

// The registry is a list that the signal handler walks while other threads may
// change it, as git's tempfile.c keeps its own: a node is whole before it is
// linked in, and a node unlinked while the handler may be on it is never freed
// (the process is ending then anyway). The handler sets `g_ending` before it reads
// the list and an unlinking thread reads it after its unlink; both sequentially
// consistent, so one of them always sees the other.
struct TempNode {
    char* path;
    std::atomic<TempNode*> next;
};
std::atomic<TempNode*> g_tempFiles{nullptr};
std::atomic<int> g_ending{0};
std::mutex g_tempGuard;  // between threads that change the list; the handler takes no lock
constexpr int kInterrupts[] = {SIGINT, SIGTERM};
struct sigaction g_before[2];
bool g_installed = false;  // under g_tempGuard

static_assert(std::atomic<TempNode*>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler may only use lock-free atomics");

// Only async-signal-safe calls (POSIX.1-2008, 2.4.3): unlink, sigaction, raise.
extern "C" void RemoveTempFilesAndEnd(int signal) {
    g_ending.store(1);
    for (TempNode* node = g_tempFiles.load(); node != nullptr; node = node->next.load()) unlink(node->path);
    for (std::size_t i = 0; i < 2; ++i) sigaction(kInterrupts[i], &g_before[i], nullptr);
    raise(signal);  // delivered as before once this handler returns
}

void InstallInterruptHandlers() {
    for (std::size_t i = 0; i < 2; ++i) {
        struct sigaction action {};
        action.sa_handler = &RemoveTempFilesAndEnd;
        sigemptyset(&action.sa_mask);
        sigaction(kInterrupts[i], &action, &g_before[i]);
        if (g_before[i].sa_handler == SIG_IGN) sigaction(kInterrupts[i], &g_before[i], nullptr);
    }
}

}  // namespace
#endif

void RegisterTempFile(const std::filesystem::path& path) {
#ifndef _WIN32
    const std::string& text = path.native();
    auto* node = new TempNode{new char[text.size() + 1], {nullptr}};
    text.copy(node->path, text.size());
    node->path[text.size()] = '\0';
    const std::lock_guard lock(g_tempGuard);
    if (!g_installed) InstallInterruptHandlers();
    g_installed = true;
    node->next.store(g_tempFiles.load());
    g_tempFiles.store(node);
#else
    (void)path;
#endif
}

void ForgetTempFile(const std::filesystem::path& path) {
#ifndef _WIN32
    TempNode* gone = nullptr;
    {
        const std::lock_guard lock(g_tempGuard);
        std::atomic<TempNode*>* link = &g_tempFiles;
        for (TempNode* node = link->load(); node != nullptr; node = link->load()) {
            if (path.native() == node->path) {
                link->store(node->next.load());
                gone = node;
                break;
            }
            link = &node->next;
        }
    }
    if (gone != nullptr && g_ending.load() == 0) {
        delete[] gone->path;
        delete gone;
    }
#else
    (void)path;
#endif
}

}  // namespace tarvonel
