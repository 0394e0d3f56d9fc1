#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvonel {

// The first fields of one spot line, split once for all who read them: the sinks
// read fields 1 to 11.
class SplitFields {
public:
    static constexpr int kFields = 11;

    void Split(std::string_view line);

    // Field n, 1 to kFields; the last field the line has runs to its end, and a field
    // it does not have is empty.
    std::string_view Field(int n) const {
        if (n > fields_) return {};
        const std::size_t from = n == 1 ? 0 : ends_[n - 2] + 1;
        return text_.substr(from, ends_[n - 1] - from);
    }
    // Fields n and n + 1 with the comma between, or field n alone when it is the
    // last (n below kFields): what PartnerFields gives for the partner at field n.
    std::string_view FieldPair(int n) const {
        if (n > fields_) return {};
        const std::size_t from = n == 1 ? 0 : ends_[n - 2] + 1;
        const std::size_t to = n == fields_ ? text_.size() : ends_[n];
        return text_.substr(from, to - from);
    }

private:
    std::string_view text_;
    int fields_ = 0;  // ends_[0] to ends_[fields_ - 1] are written; nothing past them is read
    // Where field i + 1 ends: the comma after it, or the line's end for its last field.
    // Every comma of 64 bytes at a time is noted, unchecked, so there is room for them.
    std::uint32_t ends_[kFields + 64];
};

}  // namespace tarvonel
