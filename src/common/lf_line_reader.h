#pragma once

#include <filesystem>
#include <string>

namespace tarvonel {

// Line-by-line reading of calls.txt and cty.dat, with the old text-file rules: a
// line ends at LF or CR LF; a CR not followed by LF is dropped without ending the
// line; a Ctrl-Z (code 26) is the end of the file; a file ending with a line end
// gives no empty last line.
class LfLineReader {
public:
    // Raises "File not found", "File access denied" or "I/O error %d".
    explicit LfLineReader(const std::filesystem::path& path);

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The next line; empty text once the end has been reached.
    std::string ReadLine();
    // Whether the line last read had a lone CR dropped from between its characters:
    // what a file with CR line ends gives on its first line.
    bool CrInsideLine() const { return crInside_; }

private:
    std::string text_;
    std::size_t pos_ = 0;
    bool crInside_ = false;
};

}  // namespace tarvonel
