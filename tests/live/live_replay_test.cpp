// A real day replayed through the test feed server keeps the same spots, with the
// same values, as the day's archive file read by the road that `convert` takes.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/extract_field.h"
#include "feed_server.h"
#include "live/feed_source.h"
#include "recording_reporter.h"
#include "refdata/cty_convert.h"
#include "refdata/skim_build.h"
#include "spotconv/spot_road.h"
#include "spotconv/spot_searcher.h"
#include "test_support.h"

namespace tarvonel {
namespace {

namespace fs = std::filesystem;

// What must agree: partner, band, SNR, minute and the partner's continent; the
// bearing wherever the partner's prefix is the archive's.
struct SpotValues {
    std::string partner, band;
    std::optional<double> snr;
    std::int64_t minute;
    std::string continent;
    std::string prefix, bearing;
    // Compares every field, SNR included, without tolerance; the test evens out prefix, bearing
    // and continent beforehand where the prefixes differ.
    bool operator==(const SpotValues&) const = default;
};

// Copies what is compared out of each kept spot into a vector the caller owns, which has to
// outlive the sink. Both roads end in one of these, so their results have the same form.
class ValueSink : public SpotSink {
public:
    ValueSink(std::vector<SpotValues>& into, Side side) : into_(into), side_(side) {}
    void Keep(const KeptSpot& spot) override {
        // An archive line gives each call followed by its prefix and continent, as in
        // DL1ABC,DL,EU, so both are found from the partner's own field on either side.
        const int prefixField = PartnerField(side_) + 1;
        // Whole minutes: 00:00:03 on the day replayed, 1500249603, and 00:00:00 both give
        // 25004160. A spot without a time gets -1.
        into_.push_back({std::string(spot.partner), std::string(spot.band), spot.snr, spot.time ? *spot.time / 60 : -1,
                         ExtractField(spot.line, ',', prefixField + 1), ExtractField(spot.line, ',', prefixField),
                         spot.fix.bearing});
    }

private:
    std::vector<SpotValues>& into_;
    Side side_;
};

// The first `count` lines of a source after its header, then its end.
class FirstLines : public LineSource {
public:
    // One more than count, for the header that the source gives first.
    FirstLines(LineSource& source, std::size_t count) : source_(source), left_(count + 1) {}
    // Counts down before it reads, and at 0 returns without calling the source, which on a stalled
    // feed could wait for a line that never comes. With a count of 2, three calls reach the source
    // and the fourth ends.
    bool Next(std::string_view& line) override { return left_ > 0 && (--left_, source_.Next(line)); }
    std::size_t LinesRead() const override { return source_.LinesRead(); }
    std::uintmax_t BytesRead() const override { return source_.BytesRead(); }
    std::size_t NulLine() const override { return 0; }

private:
    LineSource& source_;
    std::size_t left_;
};

struct ReplayCase {
    const char* name;
    Side side;
    const char* call;
};

class LiveReplayTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(LiveReplayTest, KeepsWhatTheArchiveDayKeeps) {
    if (!TARVONEL_ZIP) GTEST_SKIP() << "this build reads no zip files, and the day replayed is a zip";
    TARVONEL_REQUIRE_REAL_DATA(day, "rbn-days/20170717.zip");
    TARVONEL_REQUIRE_REAL_DATA(cty, "cty.dat");
    TARVONEL_REQUIRE_REAL_DATA(nodes, "rbn-nodes-with-header.txt");
    const std::string grid = "JN97";
    test::TempDir data;
    fs::copy_file(cty, data / "cty.dat");
    fs::copy_file(nodes, data / "skimmers.txt");
    test::WriteFile(data / "calls.txt", "");
    test::WriteFile(data / "basicVKinfo.txt", "");
    // This call and BuildSkimFile make the ctybasic.txt and skim.txt that the live half loads
    // further down, from the folder the archive road is given too, so both work out bearings from
    // the same tables.
    ConvertCtyFile(data.path());
    test::RecordingReporter reporter;
    BuildSkimFile(data.path(), GetParam().call, grid, reporter);

    SpotQuery query;
    query.side = GetParam().side;
    query.calls = {GetParam().call};

    std::vector<SpotValues> archived;
    RoadSetup setup;
    setup.query = query;
    setup.refGrid = grid;
    setup.dataFolder = data.path();
    const RoadResult result = ReadSpots(ExpandSpotInput(day), setup, [&](std::size_t, const SpotInput&) {
        return std::make_unique<ValueSink>(archived, query.side);
    });
    ASSERT_TRUE(result.outcomes.front().error.empty()) << result.outcomes.front().error;
    // Two empty lists would be equal too, so the archive has to yield a fair number of spots
    // first.
    ASSERT_GT(archived.size(), 100u);

    std::vector<std::string> feedLines;
    for (const std::string& line : test::RealDayLines(day)) feedLines.push_back(test::FeedLineOfArchive(line));
    test::FeedVisit visit;
    visit.end = test::FeedVisit::End::Stall;
    test::FeedServer server(feedLines, {visit});
    LineList skim(LineList::Order::Sorted), country(LineList::Order::Sorted);
    LoadTableIfPresent(skim, data / "skim.txt");
    LoadTableIfPresent(country, data / "ctybasic.txt");
    skim.Count();
    country.Count();
    FeedSettings settings;
    settings.host = "127.0.0.1";
    settings.ports = {server.Port()};
    settings.login = "N0CALL";
    FeedSource feed(settings, country, [] { return std::int64_t{1500292800}; });  // 2017-07-17 12:00 UTC
    feed.Start();
    const BearingTables tables(query.calls, grid, skim, country);
    SpotSearcher searcher(query, tables);
    std::vector<SpotValues> live;
    ValueSink sink(live, query.side);
    FirstLines lines(feed, feedLines.size());
    // Runs until FirstLines gives its end; the empty stop token can never ask for a stop, and
    // progress is ignored.
    searcher.Search(lines, sink, std::stop_token(), [](std::uintmax_t) {});
    feed.Stop();

    // Spots are paired by index below, so equal sizes come first; both roads must keep the spots
    // in the same order.
    ASSERT_EQ(live.size(), archived.size());
    std::size_t otherPrefix = 0;
    std::size_t otherContinent = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        const SpotValues& a = archived[i];
        SpotValues l = live[i];
        // The archive's prefix can differ from the list's longest (SM for SK3W); the
        // skim table's prefix steps then may find another skimmer's bearing. And
        // today's cty.dat places a few calls elsewhere than the 2017 archive did
        // (EA9HU: Spain now, Ceuta and Melilla then).
        if (l.prefix != a.prefix) {
            // Only spots with another prefix are evened out. A different continent under the same
            // prefix still fails, as does a difference in partner, band, SNR or minute.
            ++otherPrefix;
            if (l.continent != a.continent) ++otherContinent;
            l.prefix = a.prefix;
            l.bearing = a.bearing;
            l.continent = a.continent;
        }
        ASSERT_EQ(l, a) << "spot " << i << " of " << a.partner << " at minute " << a.minute << ": bearing "
                        << l.bearing << " vs " << a.bearing << ", continent " << l.continent << " vs " << a.continent;
    }
    // At most one spot in a hundred: of 250, 2 may differ (200 <= 250) but not 3 (300).
    EXPECT_LE(otherContinent * 100, live.size()) << otherContinent << " spots on another continent";
    RecordProperty("spots", static_cast<int>(live.size()));
    RecordProperty("other_prefix", static_cast<int>(otherPrefix));
    std::cout << live.size() << " spots, " << otherPrefix << " with another prefix than the archive's, "
              << otherContinent << " of them on another continent\n";
}

INSTANTIATE_TEST_SUITE_P(Sides, LiveReplayTest,
                         ::testing::Values(ReplayCase{"heard", Side::Heard, "HG17WP"},
                                           ReplayCase{"beacon", Side::Beacon, "DK9IP"}),
                         test::RowName);

}  // namespace
}  // namespace tarvonel
