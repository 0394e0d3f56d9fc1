#include "file_line_reader.h"

#include <cstring>

#include "app_error.h"
#include "platform_file.h"

namespace tarvonel {

namespace {
constexpr std::size_t kChunk = 1 << 20;
}

FileLineReader::FileLineReader(const std::filesystem::path& path)
    : path_(path.string()), buffer_(kChunk) {
    file_ = OpenFile(path, "rb");
    if (file_ == nullptr) throw CannotOpenFile(path_, LastSystemErrorText());
}

FileLineReader::~FileLineReader() {
    if (file_ != nullptr) std::fclose(file_);
}

bool FileLineReader::Refill() {
    if (eof_) return false;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (got == 0) {
        if (std::ferror(file_)) throw CannotOpenFile(path_, LastSystemErrorText());
        eof_ = true;
        return false;
    }
    end_ += got;
    return true;
}

bool FileLineReader::Next(std::string_view& line) {
    if (done_) return false;
    std::size_t scanned = pos_;  // bytes before this are known to hold no line end
    for (;;) {
        const char* base = buffer_.data();
        const char* from = base + scanned;
        const std::size_t avail = end_ - scanned;
        // The nearest of LF, CR and NUL: LF first with memchr, then the shorter
        // stretch before it for the rarer two.
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', avail));
        const std::size_t span = lf ? static_cast<std::size_t>(lf - from) : avail;
        const char* cr = static_cast<const char*>(std::memchr(from, '\r', span));
        const char* nul = static_cast<const char*>(std::memchr(from, '\0', cr ? cr - from : span));
        const char* stop = nul ? nul : (cr ? cr : lf);
        if (stop != nullptr) {
            if (*stop == '\r' && stop + 1 == base + end_ && !eof_) {
                // A CR at the end of the buffer: the next byte decides whether it is CR LF.
                scanned = static_cast<std::size_t>(stop - base) - pos_;
                Refill();
                scanned += pos_;
                continue;
            }
            line = std::string_view(base + pos_, static_cast<std::size_t>(stop - (base + pos_)));
            if (*stop == '\0') {
                done_ = true;
                return !line.empty();
            }
            std::size_t next = static_cast<std::size_t>(stop - base) + 1;
            if (*stop == '\r' && next < end_ && base[next] == '\n') ++next;
            pos_ = next;
            return true;
        }
        scanned = end_ - pos_;
        if (!Refill()) {
            done_ = true;
            line = std::string_view(buffer_.data() + pos_, end_ - pos_);
            pos_ = end_;
            return !line.empty();
        }
        scanned += pos_;
    }
}

std::size_t CountFileLines(const std::filesystem::path& path) {
    FileLineReader reader(path);
    std::size_t count = 0;
    std::string_view line;
    while (reader.Next(line)) ++count;
    return count;
}

}  // namespace tarvonel
