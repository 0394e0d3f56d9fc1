#include "line_list.h"

#include <algorithm>
#include <limits>

#include "app_error.h"
#include "cr_or_lf_line_reader.h"
#include "file_writer.h"
#include "text_rules.h"

namespace tarvonel {

namespace {

// Every line followed by CR LF, in one block.
template <typename Lines>
std::string WithCrLf(const Lines& lines) {
    std::size_t size = 0;
    for (std::string_view line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace

LineList::Span LineList::Append(std::string_view line) {
    // Places and lengths are kept in 32 bits: a list is a table, kept whole in memory.
    if (line.size() > std::numeric_limits<std::uint32_t>::max() - text_.size()) {
        throw AppError("a list of lines holds at most 4 GB of text");
    }
    const Span span{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(line.size())};
    text_ += line;
    return span;
}

void LineList::Add(std::string_view line) {
    if (!sorted_) {
        spans_.push_back(Append(line));
        return;
    }
    // The first line that is not before the new one: an equal one keeps its place
    // and the new one is dropped.
    const auto at = std::lower_bound(spans_.begin(), spans_.end(), line,
                                     [&](Span a, std::string_view b) { return CompareIgnoringCase(View(a), b) < 0; });
    if (at != spans_.end() && CompareIgnoringCase(View(*at), line) == 0) return;
    const std::size_t index = static_cast<std::size_t>(at - spans_.begin());
    const Span span = Append(line);
    spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(index), span);
}

void LineList::AddLines(const LineList& lines) {
    if (&lines == this) {
        const LineList copy = lines;
        AddLines(copy);
        return;
    }
    try {
        for (const std::string_view line : lines) spans_.push_back(Append(line));
    } catch (...) {
        if (sorted_) SortSpans();
        throw;
    }
    // Stable: of equal lines, the one added first stays, as with Add.
    if (sorted_) SortSpans();
}

void LineList::Clear() {
    text_.clear();
    spans_.clear();
}

void LineList::SortSpans() {
    const auto before = [&](Span a, Span b) { return CompareIgnoringCase(View(a), View(b)) < 0; };
    // Tables are saved in this order, so a loaded one is usually sorted already.
    if (!std::is_sorted(spans_.begin(), spans_.end(), before)) std::stable_sort(spans_.begin(), spans_.end(), before);
    spans_.erase(std::unique(spans_.begin(), spans_.end(),
                             [&](Span a, Span b) { return CompareIgnoringCase(View(a), View(b)) == 0; }),
                 spans_.end());
}

std::string_view LineList::At(long long index) const {
    if (index < 0 || index >= static_cast<long long>(spans_.size())) throw ListIndexOutOfBounds(index);
    return View(spans_[static_cast<std::size_t>(index)]);
}

LineList::Iterator LineList::begin() const { return Iterator(this, 0); }

LineList::Iterator LineList::end() const {
    return Iterator(this, static_cast<Iterator::difference_type>(spans_.size()));
}

void LineList::LoadFromFile(const std::filesystem::path& path) {
    // A table is kept whole anyway: its lines may be of any length.
    CrOrLfLineReader reader(path, CrOrLfLineReader::kAnyLength, CrOrLfLineReader::kTableChunk);
    Clear();
    // Room for the whole file at once spares the copies of a growing block; table
    // lines are some 30 to 40 bytes.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size <= std::numeric_limits<std::uint32_t>::max()) {
        text_.reserve(static_cast<std::size_t>(size));
        spans_.reserve(static_cast<std::size_t>(size / 32));
    }
    // Taken in file order, then sorted once; a read that fails part way leaves the
    // lines read so far, in order.
    std::string_view line;
    try {
        while (reader.Next(line)) spans_.push_back(Append(line));
    } catch (...) {
        if (sorted_) SortSpans();
        throw;
    }
    if (sorted_) SortSpans();
}

void LineList::SaveToFile(const std::filesystem::path& path) const { WriteFileReplacing(path, WithCrLf(*this)); }

void SaveLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    WriteFileReplacing(path, WithCrLf(lines));
}

}  // namespace tarvonel
