/*
 * Reads the whole file into memory and closes it in the constructor, then serves lines from a
 * position that only moves forward.
 */
#include "text_file_reader.h"

#include <cerrno>
#include <cstdio>

#include "app_error.h"
#include "platform_file.h"

namespace tarvonel {

TextFileReader::TextFileReader(const std::filesystem::path& path) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) throw TextFileError(errno);
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text_.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) throw TextFileError(error == 0 ? EIO : error);
    // The text ends at the first 0x1A byte, the DOS end-of-file mark.
    if (const std::size_t eof = text_.find('\x1a'); eof != std::string::npos) text_.resize(eof);
}

// An empty string means a blank line or the end of the text. "a\r\nb\rc" reads as "a", then "bc".
std::string TextFileReader::ReadLine() {
    std::string line;
    while (pos_ < text_.size()) {
        const char c = text_[pos_++];
        if (c == '\n') break;
        if (c == '\r') {
            if (pos_ < text_.size() && text_[pos_] == '\n') {
                ++pos_;
                break;
            }
            continue;  // a lone CR is dropped
        }
        line += c;
    }
    return line;
}

}  // namespace tarvonel
