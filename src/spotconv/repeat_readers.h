#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spotconv/bearing_index.h"
#include "spotconv/short_key.h"
#include "spotconv/spot_fields.h"

namespace tarvonel {

// Readers of the values a day of spot lines repeats, for a query for every line:
// each remembers what it read last, or every answer it gave, so that most lines
// cost a compare or a look into a small table. The fast paths stand here, to be
// inlined into the road's loop over the lines.

// What SpotTimeReader gives for a field 11 that is no valid time.
inline constexpr std::int64_t kNoTime = INT64_MIN;

inline std::optional<std::int64_t> TimeOrNone(std::int64_t time) {
    return time == kNoTime ? std::nullopt : std::optional<std::int64_t>(time);
}

// Field 11 as SpotTime reads it (kNoTime for none), remembering the date and hour
// of the last time read: a day's lines come in time order, and mostly only the
// minutes and seconds are read again.
class SpotTimeReader {
public:
    std::int64_t Read(std::string_view text) {
        if (haveHour_ && (text.size() == 19 || HasUtcSuffix(text)) && SameHour(text.data())) return SameHourTime(text);
        return ReadAnew(text);
    }

private:
    std::int64_t ReadAnew(std::string_view text);
    // "YYYY-MM-DD HH" as two fixed loads (bytes 0 to 7 and 5 to 12), not a call of
    // memcmp for every line.
    bool SameHour(const char* text) const {
        std::uint64_t head = 0, tail = 0;
        std::memcpy(&head, text, 8);
        std::memcpy(&tail, text + 5, 8);
        return head == hourHead_ && tail == hourTail_;
    }
    static int TwoDigits(const char* at) {
        const int high = at[0] - '0', low = at[1] - '0';
        return high < 0 || high > 9 || low < 0 || low > 9 ? -1 : high * 10 + low;
    }
    // The rules of ParseUtcTime for the part after a date and hour it already accepted.
    std::int64_t SameHourTime(std::string_view text) const {
        if (text[13] != ':' || text[16] != ':') return kNoTime;
        const int minute = TwoDigits(&text[14]), second = TwoDigits(&text[17]);
        if (minute < 0 || minute > 59 || second < 0 || second > 59) return kNoTime;
        return hourStart_ + minute * 60 + second;
    }

    // Of the last valid time.
    bool haveHour_ = false;
    std::uint64_t hourHead_ = 0;
    std::uint64_t hourTail_ = 0;
    std::int64_t hourStart_ = 0;
};

// The answers of one call's lookups, kept in an open table of short keys before the
// lookup's own table (whose answers stay where they are for as long as the lookup
// lives): a day repeats a few hundred skimmers millions of times, and a beacon's
// partners hundreds of thousands of times, and a short key's slot is found without
// a division or a walk through a bucket's nodes.
class RepeatedFixes {
public:
    // The answers of `lookup` for the query's call `call`.
    explicit RepeatedFixes(BearingIndex& lookup, std::size_t call = 0) : lookup_(lookup), call_(call) { Resize(10); }

    // The lookup's answer for "call,prefix" (PartnerFields).
    const PartnerFix& Locate(std::string_view text) {
        const ShortKey key = ShortKey::Of(text);
        const std::uint64_t hash = key.Hash();
        const auto tag = static_cast<std::uint32_t>(hash);
        for (std::size_t at = hash >> shift_;; at = (at + 1) & mask_) {
            const Slot slot = slots_[at];
            if (slot.entry == kFree) return Add(at, tag, key, text);
            if (slot.tag != tag) continue;
            const Entry& entry = entries_[slot.entry];
            if (entry.key == key && (key.size <= ShortKey::kExact || longKeys_[slot.entry] == text)) return *entry.fix;
        }
    }

private:
    static constexpr std::uint32_t kFree = UINT32_MAX;
    // Eight bytes, so that the slots of a day's skimmers stay in the nearest cache;
    // the keys stand apart, read when the hash's low bits match.
    struct Slot {
        std::uint32_t tag = 0;  // the hash's low 32 bits
        std::uint32_t entry = kFree;
    };
    struct Entry {
        ShortKey key;
        const PartnerFix* fix = nullptr;
    };

    const PartnerFix& Add(std::size_t at, std::uint32_t tag, const ShortKey& key, std::string_view text);
    void Resize(int bits);

    BearingIndex& lookup_;
    std::size_t call_;
    // A power of two of them, at most a quarter used: a second look, whose branch is
    // mispredicted, costs more than the room.
    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
    std::vector<std::string> longKeys_;  // by entry, the keys longer than ShortKey::kExact
    int shift_ = 0;
    std::size_t mask_ = 0;
};

}  // namespace tarvonel
