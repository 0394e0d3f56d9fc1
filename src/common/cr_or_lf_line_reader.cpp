#include "cr_or_lf_line_reader.h"

#include <algorithm>
#include <cstring>

#include "line_start_scan.h"

namespace tarvonel {

namespace {

constexpr std::size_t kChunk = 1 << 20;

}  // namespace

CrOrLfLineReader::CrOrLfLineReader(const std::filesystem::path& path)
    : CrOrLfLineReader(std::make_unique<FileByteSource>(path)) {}

// A source of known size smaller than a buffer gets a buffer of its size (and the
// byte that finds its end): the reference tables are read this way at every run.
CrOrLfLineReader::CrOrLfLineReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), buffer_(std::min(kChunk, source_->Size().value_or(kChunk) + 1)) {}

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
    end_ += got;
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
    for (;;) {
        if (done_) return false;
        // pos_ always stands at the start of a line.
        const LineStartStop stop = ScanLineStarts(std::string_view(buffer_.data() + pos_, end_ - pos_), head);
        lines_ += stop.lineFeeds;
        pos_ += stop.lineStart;
        // The line there is read by the full rules: it may go on past the buffer, end
        // in CR or hold a NUL.
        if (!Next(line)) return false;
        if (line.substr(0, head.size()) == head) return true;
    }
}

}  // namespace tarvonel
