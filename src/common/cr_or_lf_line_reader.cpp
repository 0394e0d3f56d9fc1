#include "cr_or_lf_line_reader.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace tarvonel {

namespace {

constexpr std::size_t kChunk = 1 << 20;

// The first place of `needle` in [from, last), or last. glibc's memmem compares many
// bytes per step; elsewhere the standard searcher does.
const char* FindBytes(const char* from, const char* last, std::string_view needle) {
#ifdef __GLIBC__
    const void* hit = memmem(from, static_cast<std::size_t>(last - from), needle.data(), needle.size());
    return hit ? static_cast<const char*>(hit) : last;
#else
    return std::search(from, last, std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
#endif
}

// True when the bytes hold a CR or a NUL: one pass, in blocks that compilers turn
// into a vector loop, instead of a memchr for each.
bool HoldsCrOrNul(const char* data, std::size_t size) {
    constexpr std::size_t kBlock = 4096;
    for (std::size_t i = 0; i < size;) {
        const std::size_t blockEnd = std::min(size, i + kBlock);
        unsigned char seen = 0;
        for (; i < blockEnd; ++i) {
            const auto c = static_cast<unsigned char>(data[i]);
            seen |= static_cast<unsigned char>((c == '\r') | (c == 0));
        }
        if (seen) return true;
    }
    return false;
}

}  // namespace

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

CrOrLfLineReader::CrOrLfLineReader(const std::filesystem::path& path)
    : CrOrLfLineReader(std::make_unique<FileByteSource>(path)) {}

CrOrLfLineReader::CrOrLfLineReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)), buffer_(kChunk) {}

bool CrOrLfLineReader::Refill() {
    if (eof_) return false;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        consumed_ += pos_;
        pos_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const std::size_t got = source_->Read(buffer_.data() + end_, buffer_.size() - end_);
    if (got == 0) {
        eof_ = true;
        return false;
    }
    // Most spot files end lines with LF alone; then one memchr per line suffices.
    // The bytes kept from the last fill (a part line) were clean if that fill was;
    // otherwise they are checked again, being few.
    const char* fresh = buffer_.data() + end_;
    const bool keptClean = lfOnly_ || !HoldsCrOrNul(buffer_.data(), end_);
    end_ += got;
    lfOnly_ = keptClean && !HoldsCrOrNul(fresh, got);
    return true;
}

bool CrOrLfLineReader::Next(std::string_view& line) {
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
                nulLine_ = lines_ + 1;
                pos_ = static_cast<std::size_t>(stop - base);
                if (line.empty()) return false;
                ++lines_;
                return true;
            }
            std::size_t next = static_cast<std::size_t>(stop - base) + 1;
            if (*stop == '\r' && next < end_ && base[next] == '\n') ++next;
            pos_ = next;
            ++lines_;
            return true;
        }
        scanned = end_ - pos_;
        if (!Refill()) {
            done_ = true;
            line = std::string_view(buffer_.data() + pos_, end_ - pos_);
            pos_ = end_;
            if (line.empty()) return false;
            ++lines_;
            return true;
        }
        scanned += pos_;
    }
}

bool CrOrLfLineReader::NextStartingWith(std::string_view head, std::string_view& line) {
    std::string needle = "\n";
    needle += head;
    for (;;) {
        if (done_) return false;
        if (lfOnly_ && pos_ < end_) {
            // pos_ always stands at the start of a line.
            const char* base = buffer_.data();
            const char* from = base + pos_;
            const char* last = base + end_;
            const char* start = nullptr;
            if (static_cast<std::size_t>(last - from) >= head.size() && std::memcmp(from, head.data(), head.size()) == 0) {
                start = from;
            } else if (const char* hit = FindBytes(from, last, needle); hit != last) {
                start = hit + 1;
            }
            if (start != nullptr) {
                lines_ += CountLineFeeds(from, static_cast<std::size_t>(start - from));
                pos_ = static_cast<std::size_t>(start - base);
                if (const char* lf = static_cast<const char*>(std::memchr(start, '\n', last - start))) {
                    line = std::string_view(start, static_cast<std::size_t>(lf - start));
                    pos_ = static_cast<std::size_t>(lf - base) + 1;
                    ++lines_;
                    return true;
                }
                // The line goes on past the buffer: Next reads the rest of it.
            } else {
                // Nothing here; the unfinished last line may still turn out to match.
                const char* lastLf = from;
                for (const char* p = last; p > from; --p) {
                    if (p[-1] == '\n') {
                        lastLf = p;
                        break;
                    }
                }
                lines_ += CountLineFeeds(from, static_cast<std::size_t>(lastLf - from));
                pos_ = static_cast<std::size_t>(lastLf - base);
            }
        }
        if (!Next(line)) return false;
        if (line.substr(0, head.size()) == head) return true;
    }
}

}  // namespace tarvonel
