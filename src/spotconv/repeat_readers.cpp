#include "repeat_readers.h"

#include "common/utc_time.h"
#include "spotconv/spot_fields.h"

namespace tarvonel {

std::int64_t SpotTimeReader::ReadAnew(std::string_view text) {
    const std::optional<std::int64_t> time = SpotTime(text);
    if (!time) return kNoTime;
    std::memcpy(&hourHead_, text.data(), 8);
    std::memcpy(&hourTail_, text.data() + 5, 8);
    const std::int64_t day = DayOf(*time);
    hourStart_ = day * kSecondsPerDay + (*time - day * kSecondsPerDay) / 3600 * 3600;
    haveHour_ = true;
    return *time;
}

const PartnerFix& RepeatedFixes::Add(std::size_t at, std::uint32_t tag, const ShortKey& key, std::string_view text) {
    const PartnerFix& fix = lookup_.LocatePartner(text, call_);
    slots_[at] = Slot{tag, static_cast<std::uint32_t>(entries_.size())};
    entries_.push_back(Entry{key, &fix});
    longKeys_.push_back(key.size > ShortKey::kExact ? std::string(text) : std::string());
    if (entries_.size() * 4 > slots_.size()) Resize(64 - shift_ + 1);
    return fix;
}

void RepeatedFixes::Resize(int bits) {
    slots_.assign(std::size_t{1} << bits, Slot{});
    shift_ = 64 - bits;
    mask_ = slots_.size() - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::uint64_t hash = entries_[i].key.Hash();
        std::size_t at = hash >> shift_;
        while (slots_[at].entry != kFree) at = (at + 1) & mask_;
        slots_[at] = Slot{static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(i)};
    }
}

}  // namespace tarvonel
