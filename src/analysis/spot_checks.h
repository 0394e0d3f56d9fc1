#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "spotconv/short_key.h"
#include "spotconv/spot_road.h"

namespace tarvonel {

// What an analysis takes of a line: the RBN began on 2009-02-21 and writes SNRs of
// a few dozen dB, so a time before that day or after tomorrow (UTC), or an SNR
// outside -30 to 99 dB, is no spot's but a damaged line's. The rule stands here
// once, for every analysis; the conversion does not look at either.
inline constexpr std::int64_t kFirstRbnDay = 14296;  // 2009-02-21, in days since 1970
inline constexpr double kLowestSnr = -30;
inline constexpr double kHighestSnr = 99;
// A band is free text, and every table by band has rows per band: an input's
// first 64 distinct bands (ignoring case) are its bands, a line of any other is damaged.
inline constexpr std::size_t kMostBands = 64;

bool SnrAllowed(double db);

// The damaged lines of one input, by what was wrong with them.
struct DamagedLines {
    std::uint64_t time = 0;
    std::uint64_t snr = 0;
    std::uint64_t band = 0;

    std::uint64_t Total() const { return time + snr + band; }
};

// The checks of one input's lines, in file order.
class SpotChecks {
public:
    // `now`: seconds since 1970 UTC; the checks take times to the end of its next day.
    explicit SpotChecks(std::int64_t now);

    bool TimeAllowed(std::int64_t time) const { return time >= first_ && time < end_; }
    // True when a kept spot is one; counts it among the damaged lines otherwise.
    bool Takes(const KeptSpot& spot);
    // True when a listening line's time and band can be taken (it is not counted).
    // Called for every line of a day: the look for the band stays here, inlined.
    bool TakesListening(const ListeningLine& line) {
        return (!line.time || TimeAllowed(*line.time)) && BandAllowed(line.band);
    }

    const DamagedLines& Damaged() const { return damaged_; }
    // The last day a time may fall on (tomorrow).
    std::int64_t LastDay() const { return end_ / 86400 - 1; }

private:
    // The spellings met of the bands taken, each as a short key, so that most lines
    // cost a few compares of two words.
    struct Spelling {
        ShortKey key;
        std::string text;
    };
    static constexpr std::size_t kMostSpellings = 256;  // one band may come in many letter cases

    bool BandAllowed(std::string_view band) {
        const ShortKey key = ShortKey::Of(band);
        for (const Spelling& spelling : spellings_) {
            if (spelling.key == key && (key.size <= ShortKey::kExact || spelling.text == band)) return true;
        }
        return NewSpelling(key, band);
    }
    bool NewSpelling(const ShortKey& key, std::string_view band);

    std::int64_t first_;
    std::int64_t end_;
    std::vector<std::string> bands_;  // as first spelled
    std::vector<Spelling> spellings_;
    DamagedLines damaged_;
};

// The seconds since 1970 UTC now.
std::int64_t SecondsNow();

// "\"day.csv\": 3 damaged lines left out: 2 with a time outside 2009-02-21 to
// 2026-12-20, 1 with an SNR outside -30 to 99 dB", or empty text when none was.
std::string DamagedWarning(const std::string& inputName, const DamagedLines& damaged, std::int64_t lastDay);

}  // namespace tarvonel
