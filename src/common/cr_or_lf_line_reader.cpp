#include "cr_or_lf_line_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app_error.h"
#include "line_end_search.h"
#include "line_start_scan.h"

namespace tarvonel {

CrOrLfLineReader::CrOrLfLineReader(const std::filesystem::path& path, std::size_t longestLine, std::size_t chunk,
                                   CutLine cutLine)
    : CrOrLfLineReader(std::make_unique<FileByteSource>(path), longestLine, chunk, cutLine) {}

// A source of known size smaller than a buffer gets a buffer of its size (and the
// byte that finds its end): the reference tables are read this way at every run.
CrOrLfLineReader::CrOrLfLineReader(std::unique_ptr<ByteSource> source, std::size_t longestLine, std::size_t chunk,
                                   CutLine cutLine)
    : CrOrLfLineReader(longestLine, chunk, cutLine) {
    Restart(std::move(source));
}

CrOrLfLineReader::CrOrLfLineReader(std::size_t longestLine, std::size_t chunk, CutLine cutLine)
    : longestLine_(longestLine), cutLine_(cutLine), chunk_(chunk), capacity_(0), done_(true) {}

// The buffer only grows: a small source after a large one reads into the room it has.
void CrOrLfLineReader::Restart(std::unique_ptr<ByteSource> source) {
    source_ = std::move(source);
    pos_ = end_ = consumed_ = lines_ = nulLine_ = 0;
    eof_ = done_ = !source_;
    capacity_ = source_ ? std::min(chunk_, source_->Size().value_or(chunk_) + 1) : 0;
    if (buffer_.size() < capacity_) buffer_.resize(capacity_);
}

void CrOrLfLineReader::CheckLength(std::size_t length) const {
    if (length <= longestLine_) return;
    throw AppError("line " + std::to_string(lines_ + 1) + " of \"" + source_->Name() + "\" is longer than " +
                   std::to_string(longestLine_) + " bytes: this is no RBN spot file");
}

bool CrOrLfLineReader::Refill() {
    if (eof_) return false;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        consumed_ += pos_;
        pos_ = 0;
    }
    if (end_ == capacity_) {
        // Only a line longer than the buffer gets here (with no length limit).
        capacity_ *= 2;
        if (buffer_.size() < capacity_) buffer_.resize(capacity_);
    }
    const std::size_t got = source_->Read(buffer_.data() + end_, capacity_ - end_);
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
        const std::size_t end = FindLineEnd(std::string_view(from, avail));
        if (end < avail) {
            const char* stop = from + end;
            if (*stop == '\r' && stop + 1 == base + end_ && !eof_) {
                // A CR at the end of the buffer: the next byte decides whether it is CR LF.
                scanned = static_cast<std::size_t>(stop - base) - pos_;
                Refill();
                scanned += pos_;
                continue;
            }
            line = std::string_view(base + pos_, static_cast<std::size_t>(stop - (base + pos_)));
            CheckLength(line.size());
            if (*stop == '\0') {
                done_ = true;
                nulLine_ = lines_ + 1;
                pos_ = static_cast<std::size_t>(stop - base);
                if (line.empty()) return false;
                ++lines_;
                return cutLine_ == CutLine::Keep;
            }
            std::size_t next = static_cast<std::size_t>(stop - base) + 1;
            if (*stop == '\r' && next < end_ && base[next] == '\n') ++next;
            pos_ = next;
            ++lines_;
            return true;
        }
        scanned = end_ - pos_;
        // Checked before the buffer can grow: the line so far is already too long.
        CheckLength(scanned);
        if (!Refill()) {
            done_ = true;
            line = Buffered();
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
        const LineStartStop stop = ScanLineStarts(Buffered(), head);
        lines_ += stop.lineFeeds;
        pos_ += stop.lineStart;
        // The line there is read by the full rules: it may go on past the buffer, end
        // in CR, hold a NUL or be too long.
        if (!Next(line)) return false;
        if (line.substr(0, head.size()) == head) return true;
    }
}

bool CrOrLfLineReader::NextContaining(std::string_view needle, std::string_view& line) {
    for (;;) {
        if (done_) return false;
        const LineStartStop stop = ScanLineHolding(Buffered(), needle);
        lines_ += stop.lineFeeds;
        pos_ += stop.lineStart;
        if (!Next(line)) return false;
        if (line.find(needle) != std::string_view::npos) return true;
    }
}

}  // namespace tarvonel
