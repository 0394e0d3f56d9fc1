#include "file_line_reader.h"

#include <algorithm>
#include <cstring>

#include "app_error.h"
#include "path_text.h"
#include "platform_file.h"

namespace tarvonel {

namespace {

constexpr std::size_t kChunk = 1 << 20;

// Counts in blocks of at most 255 bytes into a byte counter, which compilers turn
// into a vector loop.
std::size_t CountLineFeeds(const char* data, std::size_t size) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < size;) {
        const std::size_t blockEnd = std::min(size, i + 255);
        unsigned char block = 0;
        for (; i < blockEnd; ++i) block = static_cast<unsigned char>(block + (data[i] == '\n'));
        count += block;
    }
    return count;
}

}  // namespace

FileLineReader::FileLineReader(const std::filesystem::path& path)
    : path_(PathText(path)), buffer_(kChunk) {
    file_ = OpenFile(path, "rb");
    if (file_ == nullptr) throw CannotOpenFile(path_, LastSystemErrorText());
    std::setvbuf(file_, nullptr, _IONBF, 0);  // reads go straight into our buffer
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
    // Most spot files end lines with LF alone; then one memchr per line suffices.
    lfOnly_ = std::memchr(buffer_.data(), '\r', end_) == nullptr && std::memchr(buffer_.data(), '\0', end_) == nullptr;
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
        const char* cr = lfOnly_ ? nullptr : static_cast<const char*>(std::memchr(from, '\r', span));
        const char* nul = lfOnly_ ? nullptr : static_cast<const char*>(std::memchr(from, '\0', cr ? cr - from : span));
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
    // Fast path for LF-only text: count LFs chunk by chunk. A CR or NUL anywhere
    // sends the count through the reader's full rules instead.
    {
        std::FILE* file = OpenFile(path, "rb");
        if (file == nullptr) throw CannotOpenFile(PathText(path), LastSystemErrorText());
        std::setvbuf(file, nullptr, _IONBF, 0);
        std::vector<char> chunk(kChunk);
        std::size_t count = 0;
        bool plain = true;
        char last = '\n';
        std::size_t got = 0;
        while (plain && (got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) {
            plain = std::memchr(chunk.data(), '\r', got) == nullptr && std::memchr(chunk.data(), '\0', got) == nullptr;
            count += CountLineFeeds(chunk.data(), got);
            last = chunk[got - 1];
        }
        const bool failed = std::ferror(file) != 0;
        std::fclose(file);
        if (failed) throw CannotOpenFile(PathText(path), LastSystemErrorText());
        if (plain) return count + (last != '\n' ? 1 : 0);
    }
    FileLineReader reader(path);
    std::size_t count = 0;
    std::string_view line;
    while (reader.Next(line)) ++count;
    return count;
}

}  // namespace tarvonel
