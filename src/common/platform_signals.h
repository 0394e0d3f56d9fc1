#pragma once

#include <filesystem>

namespace tarvonel {

// The temporary files this process made and has neither renamed nor removed. A
// SIGINT or SIGTERM (Ctrl-C, kill) removes exactly these, with async-signal-safe
// calls only, then ends the process as the signal would have (a signal the process
// ignores stays ignored). The handlers are installed on the first registration.
// Register a file right after its exclusive creation, forget it right after it was
// renamed or removed: a signal in between removes a name that is already gone,
// which is harmless since the names are random. Any thread may call both. A kill
// that no handler sees (SIGKILL, a power cut) can still leave one. On Windows
// nothing is removed (a file open there cannot be deleted).
void RegisterTempFile(const std::filesystem::path& path);
void ForgetTempFile(const std::filesystem::path& path);

}  // namespace tarvonel
