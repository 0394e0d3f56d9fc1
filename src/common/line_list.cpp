#include "line_list.h"

#include <algorithm>
#include <limits>

#include "app_error.h"
#include "byte_source.h"
#include "line_end_search.h"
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

// Places and lengths are kept in 32 bits: a list is a table, kept whole in memory.
void CheckTextSize(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) throw AppError("a list of lines holds at most 4 GB of text");
}

}  // namespace

LineList::Span LineList::Append(std::string_view line) {
    CheckTextSize(text_.size() + line.size());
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
    // Tables are saved in this order, so a loaded one is usually in it already, each
    // line after the one before: one look at each pair then finds it sorted and
    // without equals.
    const auto after = [&](Span a, Span b) { return CompareIgnoringCase(View(a), View(b)) >= 0; };
    if (std::adjacent_find(spans_.begin(), spans_.end(), after) == spans_.end()) return;
    const auto before = [&](Span a, Span b) { return CompareIgnoringCase(View(a), View(b)) < 0; };
    std::stable_sort(spans_.begin(), spans_.end(), before);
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
    FileByteSource file(path);
    Clear();
    // The whole file into the block, its lines then cut where they stand: a table is
    // kept whole anyway, so no line is copied a second time. Room for the whole
    // file at once spares the copies of a growing block.
    text_.resize(std::max<std::size_t>(file.Size().value_or(0) + 1, 1 << 16));
    std::size_t size = 0;
    try {
        for (;;) {
            if (size == text_.size()) text_.resize(text_.size() * 2);
            const std::size_t got = file.Read(text_.data() + size, text_.size() - size);
            if (got == 0) break;
            size += got;
            CheckTextSize(size);
        }
    } catch (...) {
        // A read that fails part way leaves the lines read whole so far, in order.
        text_.resize(size);
        CutLines(false);
        throw;
    }
    text_.resize(size);
    CutLines(true);
}

void LineList::CutLines(bool whole) {
    // Table lines are some 30 to 40 bytes.
    spans_.reserve(text_.size() / 32);
    const std::string_view text(text_);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = start + FindLineEnd(text.substr(start));
        // A NUL ends the text; what stands before it on its line is a last line.
        const bool nul = end < text.size() && text[end] == '\0';
        if (end == text.size() && !whole) break;  // the rest of a line not read to its end
        if (end > start || (!nul && end < text.size())) {
            spans_.push_back(Span{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
        }
        if (nul || end == text.size()) break;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    if (sorted_) SortSpans();
}

void LineList::SaveToFile(const std::filesystem::path& path) const { WriteFileReplacing(path, WithCrLf(*this)); }

void SaveLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    WriteFileReplacing(path, WithCrLf(lines));
}

}  // namespace tarvonel
