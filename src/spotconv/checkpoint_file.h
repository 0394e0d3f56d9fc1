#pragma once

#include <filesystem>
#include <string_view>

#include "common/byte_source.h"

namespace tarvonel {

// The crash copy of a conversion (temp.txt): opened and locked when the run starts,
// so an unwritable folder fails before any work and a second conversion writing the
// same checkpoint is refused instead of mixing its lines in. The file is emptied on
// the first write and extended by every later one, each write flushed; until then
// an earlier checkpoint stays as it was, and a file this run created but never
// wrote is removed again.
class CheckpointFile {
public:
    // Raises "Cannot create file "%s". %s", or a message that another conversion holds it.
    explicit CheckpointFile(std::filesystem::path path);
    ~CheckpointFile();
    CheckpointFile(const CheckpointFile&) = delete;
    CheckpointFile& operator=(const CheckpointFile&) = delete;

    void Append(std::string_view bytes);
    // The next Append empties the file first, as the first one of the run does.
    void StartOver() { emptyFirst_ = true; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    FileHandle file_;
    bool created_ = false;
    bool written_ = false;
    bool emptyFirst_ = true;
};

}  // namespace tarvonel
