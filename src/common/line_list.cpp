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

void LineList::Add(std::string_view line) {
    // Places and lengths are kept in 32 bits: a list is a table, kept whole in memory.
    if (line.size() > std::numeric_limits<std::uint32_t>::max() - text_.size()) {
        throw AppError("a list of lines holds at most 4 GB of text");
    }
    spans_.push_back({static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(line.size())});
    text_ += line;
    if (sorted_) pending_ = true;
}

void LineList::Clear() {
    text_.clear();
    spans_.clear();
    pending_ = false;
}

void LineList::Normalize() const {
    if (!pending_) return;
    const auto before = [&](Span a, Span b) { return CompareIgnoringCase(View(a), View(b)) < 0; };
    // Tables are saved in this order, so a loaded one is usually sorted already.
    if (!std::is_sorted(spans_.begin(), spans_.end(), before)) std::stable_sort(spans_.begin(), spans_.end(), before);
    spans_.erase(std::unique(spans_.begin(), spans_.end(),
                             [&](Span a, Span b) { return CompareIgnoringCase(View(a), View(b)) == 0; }),
                 spans_.end());
    pending_ = false;
}

std::size_t LineList::Count() const {
    Normalize();
    return spans_.size();
}

std::string_view LineList::At(long long index) const {
    Normalize();
    if (index < 0 || index >= static_cast<long long>(spans_.size())) throw ListIndexOutOfBounds(index);
    return View(spans_[static_cast<std::size_t>(index)]);
}

LineList::Iterator LineList::begin() const {
    Normalize();
    return Iterator(this, 0);
}

LineList::Iterator LineList::end() const {
    Normalize();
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
    std::string_view line;
    while (reader.Next(line)) Add(line);
}

void LineList::SaveToFile(const std::filesystem::path& path) const { WriteFileReplacing(path, WithCrLf(*this)); }

void SaveLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    WriteFileReplacing(path, WithCrLf(lines));
}

}  // namespace tarvonel
