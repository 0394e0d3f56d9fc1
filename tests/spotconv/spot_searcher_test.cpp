#include "spotconv/spot_searcher.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lookup_fixtures.h"

namespace tarvonel {
namespace {

// Lines from memory, one at a time, as a live feed would hand them: no faster search
// than the interface's own, line by line.
class MemoryLines : public LineSource {
public:
    explicit MemoryLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    bool Next(std::string_view& line) override {
        if (next_ == lines_.size()) return false;
        line = lines_[next_++];
        bytes_ += line.size() + 1;
        return true;
    }
    std::size_t LinesRead() const override { return next_; }
    std::uintmax_t BytesRead() const override { return bytes_; }
    std::size_t NulLine() const override { return 0; }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::uintmax_t bytes_ = 0;
};

class Gather : public SpotSink {
public:
    void Keep(const KeptSpot& spot) override {
        kept.push_back(std::string(spot.partner) + " " + spot.fix.bearing + " " + std::to_string(spot.fix.id) + " " +
                       std::to_string(spot.bytesRead));
    }
    std::vector<std::string> kept;
};

// Any source enters the same search; the searcher keeps its answers from one source
// to the next, so a partner met again in the second keeps its id.
TEST(SpotSearcher, ReadsAnySourceAndKeepsItsAnswersFromOneToTheNext) {
    const LineList skim = test::Sorted({"K1AB,FN42,050"});
    const LineList country;
    const SpotQuery query{Side::Beacon, {"QZ7RLM"}, false};
    const BearingTables tables(query.calls, "QF55HJ", skim, country);
    SpotSearcher searcher(query, tables);
    std::vector<std::string> first(20, "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2021-01-15 00:00:01,22,CW");
    first.push_back("QZ7RLM,QZ,OC,14025,20m,K1AB,K,NA,CQ,12,2021-01-15 00:00:02,22,CW");  // 64 bytes and its end
    first.push_back("QZ7RLM,QZ,OC,14025,20m,K2CD,K,NA,CQ,12,2021-01-15 00:00:02,22,CW");
    MemoryLines one(first);
    Gather gotOne;
    std::vector<std::uintmax_t> progress;
    const std::stop_token noCancel;
    const SearchResult a =
        searcher.Search(one, gotOne, noCancel, [&](std::uintmax_t bytes) { progress.push_back(bytes); });
    EXPECT_EQ(gotOne.kept, (std::vector<std::string>{"K1AB 050 0 1365", "K2CD 050 1 1430"}));
    EXPECT_EQ(progress, (std::vector<std::uintmax_t>{1365, 1430}));
    EXPECT_EQ(a.counts.linesRead, 22u);
    EXPECT_EQ(a.counts.kept, 2u);
    EXPECT_EQ(a.counts.bearings, 2u);
    EXPECT_TRUE(a.sawSpotLine);

    MemoryLines two({"QZ7RLM,QZ,OC,14025,20m,K1AB,K,NA,CQ,12,2021-01-15 00:00:02,22,CW", "no spot"});
    Gather gotTwo;
    const SearchResult b = searcher.Search(two, gotTwo, noCancel, [](std::uintmax_t) {});
    EXPECT_EQ(gotTwo.kept, (std::vector<std::string>{"K1AB 050 0 65"}));
    EXPECT_EQ(b.counts.linesRead, 2u);
    EXPECT_EQ(searcher.KeptPerCall(), (std::vector<std::size_t>{3}));
}

}  // namespace
}  // namespace tarvonel
