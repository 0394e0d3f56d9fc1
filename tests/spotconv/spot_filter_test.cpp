/*
 * Checks which spots a SpotFilter lets through, how it describes itself, and how FilteredSink
 * applies it in front of another sink. Four sample lines in the formats of different years go
 * through Judge, which answers Pass, Fail or UnknownMode. The sink forwards what passes and counts
 * per call, and NoSpotPassesWarning turns those counts into a message. The last test covers the
 * time and mode readers that the verdicts rest on.
 */
#include "spotconv/spot_filter.h"

#include <gtest/gtest.h>

#include "spotconv/spot_fields.h"

namespace tarvonel {
namespace {

// A kept spot of `line` as the road hands it on (the heard side: the partner is field 1).
struct Spot {
    explicit Spot(std::string text) : line(std::move(text)) {}
    // Splits the line by hand, so the filter is tested without the program's own splitter. The
    // line needs at least eleven fields, because field 11 is read as the time. The values are
    // views into `line`, so the Spot has to outlive their use.
    KeptSpot Kept() const {
        auto field = [&](int n) {
            std::size_t start = 0;
            for (int i = 1; i < n; ++i) start = line.find(',', start) + 1;
            // In the 11-field line no comma follows field 11; the length is then far too large and
            // substr cuts it at the end of the line.
            return std::string_view(line).substr(start, line.find(',', start) - start);
        };
        return KeptSpot{line, 0, field(5), field(1), SpotSnr(field(10)), SpotTime(field(11)), fix};
    }
    std::string line;
    PartnerFix fix;
};

// Lines of each era: 13 columns (2011 on), 12 with the speed's unit, 11 (2009-2010,
// time with "+00").
const Spot kCw13("DK8NE,DL,EU,14025.0,20m,K1ABC,K,NA,CQ,18,2017-07-17 19:05:00,22,CW");
const Spot kRtty13("W3OA,K,NA,7040.0,40m,K1ABC,K,NA,CQ,7,2017-07-17 23:30:00,45,RTTY");
const Spot kWpm12("HA6PX,HA,EU,14025.0,20m,K1ABC,K,NA,DX,12,2010-06-01 21:00:00,24 WPM");
const Spot kOld11("HA6PX,HA,EU,14025.0,20m,K1ABC,K,NA,CQ,12,2009-03-01 00:15:00+00");

SpotFilter::Verdict Judge(const SpotFilter& filter, const Spot& spot) { return filter.Judge(spot.Kept()); }

TEST(SpotFilterTest, EachChoiceTakesAndLeavesSpots) {
    using V = SpotFilter::Verdict;
    // Each filter below sets a single choice, so a wrong verdict points to that choice. The four
    // verdicts are in the order of the sample lines above.
    struct Case {
        const char* name;
        SpotFilter filter;
        V cw13, rtty13, wpm12, old11;
    };
    SpotFilter band;
    band.bands = {"20m"};
    SpotFilter mode;
    // The oldest line has neither a mode field nor a speed, so its mode cannot be told; that gives
    // UnknownMode rather than Fail.
    mode.modes = {"CW"};
    SpotFilter type;
    type.types = {"dx"};
    SpotFilter hours;  // 22-2 wraps: 23:30 and 00:15 are in it, 19:05 and 21:00 are not
    hours.hours = SpotFilter::Hours{22, 2};
    SpotFilter evening;
    // The spot at 21:00 passes, so the closing hour belongs to the range; the one at 23:30 does
    // not.
    evening.hours = SpotFilter::Hours{18, 21};
    SpotFilter deCont;
    deCont.deConts = {"EU"};
    SpotFilter snr;
    // The lines have 18, 7, 12 and 12 dB: 12 itself passes and only the 7 fails.
    snr.minSnr = 12;
    SpotFilter skimmer;
    skimmer.skimmers = {"w3oa"};
    SpotFilter span;  // 2017-07-17 19:00 to 2017-07-17 23:30:00, both included
    span.from = 1500318000;
    // The RTTY spot at 23:30:00 falls exactly on this second and still passes.
    span.to = 1500334200;
    const Case cases[] = {
        {"band", band, V::Pass, V::Fail, V::Pass, V::Pass},
        {"mode: tx_mode, WPM is CW, no speed is unknown", mode, V::Pass, V::Fail, V::Pass, V::UnknownMode},
        {"type ignoring case", type, V::Fail, V::Fail, V::Pass, V::Fail},
        {"hours wrapping", hours, V::Fail, V::Pass, V::Fail, V::Pass},
        {"hours both ends included", evening, V::Pass, V::Fail, V::Pass, V::Fail},
        {"skimmer's continent", deCont, V::Pass, V::Fail, V::Pass, V::Pass},
        {"SNR at least", snr, V::Pass, V::Fail, V::Pass, V::Pass},
        {"skimmer ignoring case", skimmer, V::Fail, V::Pass, V::Fail, V::Fail},
        {"span both ends included", span, V::Pass, V::Pass, V::Fail, V::Fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Judge(c.filter, kCw13), c.cw13);
        EXPECT_EQ(Judge(c.filter, kRtty13), c.rtty13);
        EXPECT_EQ(Judge(c.filter, kWpm12), c.wpm12);
        EXPECT_EQ(Judge(c.filter, kOld11), c.old11);
    }
}

TEST(SpotFilterTest, DescriptionAndOptionsNameEveryChoice) {
    SpotFilter filter;
    EXPECT_TRUE(filter.Empty());
    EXPECT_EQ(filter.Description(), "");
    filter.bands = {"20m"};
    filter.modes = {"CW"};
    filter.deConts = {"EU"};
    // Set after the continent but printed before it: both texts follow a fixed order, not the
    // order in which the choices were made.
    filter.hours = SpotFilter::Hours{18, 22};
    EXPECT_FALSE(filter.Empty());
    EXPECT_EQ(filter.Description(), "20m · CW · 18–22 UTC · EU skimmers");
    EXPECT_EQ(filter.OptionsText(), "--band 20m --mode CW --hours 18-22 --de-cont EU");
}

// A sink that records what reaches it.
class Recorder : public SpotSink {
public:
    void Keep(const KeptSpot& spot) override { lines.emplace_back(spot.line); }
    std::vector<std::string> lines;
};

TEST(SpotFilterTest, SinkHandsOnWhatPassesAndWarnsWhenNothingDoes) {
    SpotFilter filter;
    filter.bands = {"6m"};
    Recorder inner;
    // The 1 is the number of calls to count for; the sample spots carry call index 0, which is the
    // entry read from CountsByCall below.
    FilteredSink sink(inner, filter, 1);
    for (const Spot* spot : {&kCw13, &kRtty13, &kWpm12}) sink.Keep(spot->Kept());
    EXPECT_TRUE(inner.lines.empty());
    // The count in brackets is of spots that reached the filter, which tells a filter that is too
    // narrow from a call without spots.
    EXPECT_EQ(NoSpotPassesWarning("HG17WP", filter, sink.CountsByCall()[0]),
              "no spot of HG17WP passes --band 6m (3 before the filter)");
    filter.bands = {"40m"};
    // One of the two spots is on 40m, and a single spot that passes is enough to leave the warning
    // empty.
    FilteredSink some(inner, filter, 1);
    for (const Spot* spot : {&kCw13, &kRtty13}) some.Keep(spot->Kept());
    EXPECT_EQ(inner.lines, std::vector<std::string>{kRtty13.line});
    EXPECT_EQ(NoSpotPassesWarning("HG17WP", filter, some.CountsByCall()[0]), "");
}

TEST(SpotFilterTest, TimesOfEveryEraAreUtc) {
    // 2009-03-01 is day 14304 after 1970: 14304 * 86400 + 900 = 1235866500. The "+00" adds
    // nothing, so both forms give the same second.
    EXPECT_EQ(SpotTime("2009-03-01 00:15:00+00"), 1235866500);
    EXPECT_EQ(SpotTime("2009-03-01 00:15:00"), 1235866500);
    EXPECT_EQ(SpotTime("2009-03-01 00:15:00+01"), std::nullopt);  // no other offset was ever written
    EXPECT_EQ(SpotMode(kWpm12.line), "CW");
    EXPECT_EQ(SpotMode(kOld11.line), "");
    // A speed in BPS gives no mode, unlike one in WPM, so the answer is empty as for a line
    // without a speed.
    EXPECT_EQ(SpotMode("HA6PX,HA,EU,14080.0,20m,K1ABC,K,NA,CQ,12,2010-06-01 21:00:00,45 BPS"), "");
}

}  // namespace
}  // namespace tarvonel
