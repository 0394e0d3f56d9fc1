/*
 * Loads the whole file in the constructor, cut at the first Ctrl-Z, so that ReadLine only moves a
 * position through memory.
 */
#include "lf_line_reader.h"

#include <cerrno>
#include <cstdio>

#include "app_error.h"
#include "platform_file.h"

namespace tarvonel {

LfLineReader::LfLineReader(const std::filesystem::path& path) {
    const FileHandle file(OpenFile(path, "rb"));
    if (file == nullptr) throw TextFileError(errno);
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text_.append(buffer, got);
    // A failed read need not set errno; a zero one is reported as EIO.
    if (std::ferror(file.get()) != 0) throw TextFileError(errno == 0 ? EIO : errno);
    if (const std::size_t eof = text_.find('\x1a'); eof != std::string::npos) text_.resize(eof);
}

std::string LfLineReader::ReadLine() {
    std::string line;
    crInside_ = false;
    bool dropped = false;
    while (pos_ < text_.size()) {
        const char c = text_[pos_++];
        if (c == '\n') break;
        if (c == '\r') {
            if (pos_ < text_.size() && text_[pos_] == '\n') {
                ++pos_;
                break;
            }
            // The flag waits for a further kept character: "A\rB" sets crInside_, while "\rA" and
            // a CR ending the text do not.
            dropped = !line.empty();
            continue;  // a lone CR is dropped
        }
        crInside_ = crInside_ || dropped;
        line += c;
    }
    return line;
}

}  // namespace tarvonel
