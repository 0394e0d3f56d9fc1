#pragma once

#include <filesystem>
#include <string_view>

#include "common/byte_source.h"

namespace tarvonel {

// The crash copy of a conversion (temp.txt, or "<out>.<input>.temp.txt"), written
// as every other file is: this run's own new file (CreateTempBeside, so an
// unwritable folder fails before any work), which takes the checkpoint's name by a
// rename when the first checkpoint is due and is then extended by every later one,
// each write flushed. A link or a hard link of that name is therefore replaced
// itself and what it leads to is never written: a checkpoint is the program's own
// crash copy, not a file of the user's that a link asks to update (ReplacingFile
// writes through a link for those). Until the first write an earlier checkpoint
// stays as it was; a run that never writes one leaves nothing.
//
// Two conversions never share one: each writes only its own file, and holds a lock
// on it (LockOpenFile) for the whole run. A lock on its own file alone would never
// meet another run's, since each run's file is new; so a run also takes the lock of
// the file it finds at the name, keeps it over its rename and checks that the name
// still is that file, and a file whose lock another run holds is that run's
// checkpoint: this run is refused, at its start or at its first checkpoint.
class CheckpointFile {
public:
    // Raises "Cannot create file "%s". %s", or a message that another conversion holds it.
    explicit CheckpointFile(std::filesystem::path path);
    ~CheckpointFile();
    CheckpointFile(const CheckpointFile&) = delete;
    CheckpointFile& operator=(const CheckpointFile&) = delete;

    // Raises as the constructor does.
    void Append(std::string_view bytes);
    // The next Append empties the file first, as the first one of the run does.
    void StartOver() { emptyFirst_ = true; }
    // Once what it protects is written: removes the checkpoint, where the name still
    // is this run's own file (never an earlier run's or another's), and closes it.
    void Remove();
    const std::filesystem::path& Path() const { return path_; }

private:
    [[noreturn]] void Busy() const;
    void TakeName();
    void RemoveTemp() noexcept;

    std::filesystem::path path_;
    std::filesystem::path tempPath_;  // empty once the file has the checkpoint's name
    FileHandle file_;
    bool emptyFirst_ = true;
};

}  // namespace tarvonel
