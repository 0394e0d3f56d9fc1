#include "line_list.h"

#include <algorithm>

#include "app_error.h"
#include "cr_or_lf_line_reader.h"
#include "file_writer.h"
#include "text_rules.h"

namespace tarvonel {

void LineList::Add(std::string line) {
    lines_.push_back(std::move(line));
    if (sorted_) pending_ = true;
}

void LineList::Clear() {
    lines_.clear();
    pending_ = false;
}

void LineList::Normalize() const {
    if (!pending_) return;
    const auto before = [](const std::string& a, const std::string& b) { return CompareIgnoringCase(a, b) < 0; };
    // Tables are saved in this order, so a loaded one is usually sorted already.
    if (!std::is_sorted(lines_.begin(), lines_.end(), before)) std::stable_sort(lines_.begin(), lines_.end(), before);
    lines_.erase(std::unique(lines_.begin(), lines_.end(),
                             [](const std::string& a, const std::string& b) {
                                 return CompareIgnoringCase(a, b) == 0;
                             }),
                 lines_.end());
    pending_ = false;
}

std::size_t LineList::Count() const { return Lines().size(); }

const std::vector<std::string>& LineList::Lines() const {
    Normalize();
    return lines_;
}

const std::string& LineList::At(long long index) const {
    const auto& lines = Lines();
    if (index < 0 || index >= static_cast<long long>(lines.size())) throw ListIndexOutOfBounds(index);
    return lines[static_cast<std::size_t>(index)];
}

void LineList::LoadFromFile(const std::filesystem::path& path) {
    // A table is kept whole anyway: its lines may be of any length.
    CrOrLfLineReader reader(path, CrOrLfLineReader::kAnyLength, CrOrLfLineReader::kTableChunk);
    Clear();
    // Table lines are some 30 to 40 bytes: room for them all at once spares the
    // moves of a growing vector.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error) lines_.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size / 32, 1u << 20)));
    std::string_view line;
    while (reader.Next(line)) Add(std::string(line));
}

void LineList::SaveToFile(const std::filesystem::path& path) const { SaveLines(path, Lines()); }

void SaveLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    WriteFileReplacing(path, text);
}

}  // namespace tarvonel
