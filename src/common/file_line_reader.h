#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform_file.h"

namespace tarvonel {

// Streams the lines of a whole-file text: a line ends at CR LF, at a lone CR or at
// a lone LF; a last line without a line end is kept; a NUL ends the text. Memory
// stays at one buffer (larger only for a line longer than it), whatever the file size.
class FileLineReader {
public:
    // Raises "Cannot open file "%s". %s".
    explicit FileLineReader(const std::filesystem::path& path);

    // The next line without its line end; valid until the next call. False at the end.
    bool Next(std::string_view& line);

private:
    bool Refill();  // false when nothing more could be read

    std::string path_;
    FileHandle file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;   // the file has no more bytes
    bool done_ = false;  // the text has ended (end of file or NUL)
    bool lfOnly_ = false;  // the buffer holds no CR and no NUL
};

// Number of lines FileLineReader gives for the file.
std::size_t CountFileLines(const std::filesystem::path& path);

}  // namespace tarvonel
