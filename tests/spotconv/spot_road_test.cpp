#include "spotconv/spot_road.h"

#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "common/extract_field.h"
#include "spotconv/spot_fields.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::WriteFile;

class NullSink : public SpotSink {
public:
    void Keep(const KeptSpot&) override {}
};

// Gathers what one input hands on: each kept line with its call's index, partner and
// bearing, and each line a query for every line passes by.
class Gather : public SpotSink {
public:
    explicit Gather(std::string& into) : into_(into) {}
    void Keep(const KeptSpot& spot) override {
        into_ += std::to_string(spot.call) + " " + std::string(spot.partner) + " " + spot.fix.bearing + " " +
                 std::string(spot.band) + " " + (spot.snr ? std::to_string(static_cast<int>(*spot.snr)) : "-") + " " +
                 (spot.time ? std::to_string(*spot.time) : "-") + "\n";
    }
    void Listen(const ListeningLine& line) override {
        into_ += "listen " + std::string(line.skimmer) + " " + std::string(line.band) + " " +
                 line.skimmerFix.bearing + "\n";
    }

private:
    std::string& into_;
};

std::vector<SpotInput> InputsOf(const std::vector<std::filesystem::path>& files) {
    std::vector<SpotInput> inputs;
    for (const auto& file : files) inputs.push_back(ExpandSpotInput(file).front());
    return inputs;
}

RoadSetup SetupFor(const test::TempDir& dir, Side side, std::vector<std::string> calls, unsigned jobs = 1) {
    RoadSetup setup;
    setup.query = SpotQuery{side, std::move(calls), false};
    setup.refGrid = "QF55HJ";
    setup.dataFolder = dir.path();
    setup.jobs = jobs;
    return setup;
}

TEST(ReadSpots, ParallelRunsGiveWhatOneAtATimeGivesAndAFailureStaysAlone) {
    test::TempDir dir;
    // A big skim table saved unsorted: the list sorts itself on first read, which
    // the threads must never do at the same time.
    std::string skim;
    for (int i = 20000; i > 0; --i) skim += "QZ" + std::to_string(i) + "AB,AA00," + std::to_string(i % 360) + "\r\n";
    skim += "QZ1ABC,AA00AA,050\r\n";
    WriteFile(dir / "skim.txt", skim);

    std::vector<std::filesystem::path> files;
    for (int day = 1; day <= 8; ++day) {
        std::string text = "callsign,x\n";
        for (int i = 0; i < day * 50; ++i) text += "QZ7RLM,a,b,c,20m,QZ1ABC,QZ,e,f,7,2021-01-15 07:08:09,h\nK1AB,x\n";
        files.push_back(dir / ("day" + std::to_string(day) + ".csv"));
        WriteFile(files.back(), text);
    }
    std::vector<SpotInput> inputs = InputsOf(files);
    inputs.insert(inputs.begin() + 3, SpotInput{dir / "missing.csv", {}, dir / "missing.csv", 0});

    auto run = [&](unsigned jobs, std::vector<std::string>& texts) {
        texts.assign(inputs.size(), {});
        return ReadSpots(inputs, SetupFor(dir, Side::Beacon, {"QZ7RLM"}, jobs),
                         [&](std::size_t i, const SpotInput&) { return std::make_unique<Gather>(texts[i]); });
    };
    std::vector<std::string> alone, parallel;
    const RoadResult parallelRun = run(4, parallel);
    const RoadResult aloneRun = run(1, alone);
    EXPECT_EQ(parallel, alone);
    // 2021-01-15 07:08:09 UTC is 18642 days and 25689 s after 1970: 1610694489.
    EXPECT_EQ(alone[0].substr(0, alone[0].find('\n')), "0 QZ1ABC 050 20m 7 1610694489");
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(parallelRun.outcomes[i].error.empty(), i != 3) << i;
        EXPECT_EQ(parallelRun.outcomes[i].counts.kept, aloneRun.outcomes[i].counts.kept) << i;
    }
    EXPECT_EQ(parallelRun.outcomes[0].counts.kept, 50u);
    EXPECT_EQ(parallelRun.outcomes[0].counts.linesRead, 101u);
    EXPECT_EQ(parallelRun.outcomes[0].counts.bearings, 50u);
    EXPECT_EQ(parallelRun.total.kept, 50u * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8));
}

TEST(ReadSpots, ATableThatCannotBeReadStopsTheRunBeforeAnyOutput) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "ctybasic.txt");  // there, but no file
    WriteFile(dir / "day.csv", "callsign,x\nQZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\n");
    bool sinkMade = false;
    EXPECT_THROW(ReadSpots(InputsOf({dir / "day.csv"}), SetupFor(dir, Side::Beacon, {"QZ7RLM"}, 2),
                           [&](std::size_t, const SpotInput&) -> std::unique_ptr<SpotSink> {
                               sinkMade = true;
                               return nullptr;
                           }),
                 AppError);
    EXPECT_FALSE(sinkMade);
}

// The first pool thread is already reading (and waiting for the tables) when the
// second cannot be started: the run must fail, not wait for ever.
TEST(ReadSpots, AThreadThatCannotStartFailsTheRunWithoutHanging) {
    test::TempDir dir;
    WriteFile(dir / "a.csv", "callsign,x\nQZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\n");
    WriteFile(dir / "b.csv", "callsign,x\nQZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\n");
    RoadSetup setup = SetupFor(dir, Side::Beacon, {"QZ7RLM"}, 2);
    int started = 0;
    setup.startThread = [&](std::function<void()> work) {
        if (++started == 2) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::jthread(std::move(work));
    };
    bool sinkMade = false;
    EXPECT_THROW(ReadSpots(InputsOf({dir / "a.csv", dir / "b.csv"}), setup,
                           [&](std::size_t, const SpotInput&) -> std::unique_ptr<SpotSink> {
                               sinkMade = true;
                               return nullptr;
                           }),
                 std::system_error);
    EXPECT_FALSE(sinkMade);
}

// Field 1 is the skimmer, field 6 the station heard. The heard side keeps the lines
// whose field 6 is the call and bears to field 1, masking the call's own skim line.
TEST(ReadSpots, EachSideKeepsItsFieldAndBearsToTheOther) {
    test::TempDir dir;
    WriteFile(dir / "skim.txt", "K1AB,FN42AA,050\r\nQZ7RLM,AA00AA,123\r\nSK1M,JO01AA,300\r\n");
    WriteFile(dir / "day.csv",
              // No header: a first line is kept when it is a spot of the call.
              "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2021-01-15 00:00:01,22,CW\n"
              "QZ7RLM,QZ,OC,14025,20m,K1AB,K,NA,CQ,12,2021-01-15 00:00:02,22,CW\n"
              "K1AB,K,NA,7025,40m,QZ7RLM,QZ,OC,CQ,9,2021-01-15 00:00:03,22,CW\n"
              "SK1M,SK,EU,7025,40m,XQZ7RLM,QZ,OC,CQ,1,2021-01-15 00:00:04,22,CW\n"  // no: field 6 differs
              "SK1M,SK,EU,7025,40m,K1AB,QZ7RLM,NA,CQ,1,2021-01-15 00:00:05,22,CW\n"   // no: the call in field 7
              "QZ7RLM,QZ,OC,7025,40m,QZ7RLM,QZ,OC,CQ,2,2021-01-15 00:00:06,22,CW\n");  // itself, both sides
    struct Case {
        const char* name;
        Side side;
        std::string expected;
    };
    for (const Case& c : {Case{"beacon", Side::Beacon,
                               "0 K1AB 050 20m 12 1610668802\n"
                               // its own skim line is passed over for the exact call, but
                               // its three-character key QZ7 still matches
                               "0 QZ7RLM 123 40m 2 1610668806\n"},
                          Case{"heard", Side::Heard,
                               "0 SK1M 300 20m 5 1610668801\n"
                               "0 K1AB 050 40m 9 1610668803\n"
                               "0 QZ7RLM 123 40m 2 1610668806\n"}}) {
        std::string got;
        const RoadResult result =
            ReadSpots(InputsOf({dir / "day.csv"}), SetupFor(dir, c.side, {"QZ7RLM"}),
                      [&](std::size_t, const SpotInput&) { return std::make_unique<Gather>(got); });
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(result.total.linesRead, 6u) << c.name;
    }
}

// Past the first lines the heard side searches for ",CALL," and checks that it is
// field 6: the call as a prefix, in field 7, inside a longer call or on a CR line.
TEST(ReadSpots, TheHeardSearchKeepsOnlyField6) {
    test::TempDir dir;
    WriteFile(dir / "skim.txt", "SK1M,JO01AA,300\r\n");
    std::string day = test::kSpotHeaderLf;
    for (int i = 0; i < 20; ++i) day += "SK1M,SK,EU,7025,40m,ZZ9Z,ZZ,OC,CQ,1,2021-01-15 00:00:00,22,CW\n";
    day += "SK1M,SK,EU,7025,40m,K1AB,QZ7RLM,NA,CQ,1,2021-01-15 00:00:01,22,CW\n"    // field 7
           "SK1M,SK,EU,7025,40m,QZ7RLMX,QZ,OC,CQ,2,2021-01-15 00:00:02,22,CW\n"     // a longer call
           "SK1M,SK,EU,7025,40m,QZ7RLM,QZ,OC,CQ,3,2021-01-15 00:00:03,22,CW\r"      // kept
           "QZ7RLM,QZ,OC,7025,40m,K1AB,K,NA,CQ,4,2021-01-15 00:00:04,22,CW\n"       // field 1
           "SK1M,SK,EU,7025,40m,QZ7RLM,QZ,OC,CQ,5,2021-01-15 00:00:05,22,CW";         // kept, no line end
    WriteFile(dir / "day.csv", day);
    std::string got;
    const RoadResult result = ReadSpots(InputsOf({dir / "day.csv"}), SetupFor(dir, Side::Heard, {"QZ7RLM"}),
                                        [&](std::size_t, const SpotInput&) { return std::make_unique<Gather>(got); });
    EXPECT_EQ(got, "0 SK1M 300 40m 3 1610668803\n0 SK1M 300 40m 5 1610668805\n");
    EXPECT_EQ(result.total.linesRead, 26u);
}

// Two calls at once (a comparison): each line says whose it is; a query for every
// line also hands each line's skimmer with its heard-side bearing.
TEST(ReadSpots, TwoCallsAndEveryLine) {
    test::TempDir dir;
    WriteFile(dir / "skim.txt", "SK1M,JO01AA,300\r\n");
    WriteFile(dir / "day.csv", test::kSpotHeaderLf +
                                   "SK1M,SK,EU,14025,20m,AA1A,AA,OC,CQ,5,2021-01-15 00:00:01,22,CW\n"
                                   "SK1M,SK,EU,14025,20m,BB1B,BB,OC,CQ,6,2021-01-15 00:00:02,22,CW\n"
                                   "SK2M,SK,EU,7025,40m,CC1C,CC,OC,CQ,7,2021-01-15 00:00:03,22,CW\n");
    std::string got;
    RoadSetup setup = SetupFor(dir, Side::Heard, {"BB1B", "AA1A"});
    ReadSpots(InputsOf({dir / "day.csv"}), setup,
              [&](std::size_t, const SpotInput&) { return std::make_unique<Gather>(got); });
    EXPECT_EQ(got, "1 SK1M 300 20m 5 1610668801\n0 SK1M 300 20m 6 1610668802\n");

    got.clear();
    setup.query = SpotQuery{Side::Heard, {"CC1C"}, true};
    ReadSpots(InputsOf({dir / "day.csv"}), setup,
              [&](std::size_t, const SpotInput&) { return std::make_unique<Gather>(got); });
    EXPECT_EQ(got,
              "listen callsign band \n"
              "listen SK1M 20m 300\n"
              "listen SK1M 20m 300\n"
              "listen SK2M 40m 300\n"  // SK2M: no call of its own, the prefix rule finds SK1M's line
              "0 SK2M 300 40m 7 1610668803\n");
}

TEST(ReadSpots, WarnsOfOtherLetterCaseAndOfTextsWithoutSpots) {
    test::TempDir dir;
    WriteFile(dir / "skim.txt", "K1AB,FN42AA,050\r\n");
    std::string day = test::kSpotHeaderLf;
    for (int i = 0; i < 1200; ++i) day += "HA6PX,HA,EU,7009,40m,K1AB,K,NA,CQ,8,2017-07-17 00:00:25,28,CW\n";
    day += "Ha6Px,HA,EU,7009,40m,K1AB,K,NA,CQ,8,2017-07-17 00:00:25,28,CW\n";
    WriteFile(dir / "day.csv", day);
    WriteFile(dir / "junk.csv", "just,some\ntext\n");
    struct Case {
        const char* name;
        std::string call;
        std::vector<std::string> warnings;
    };
    for (const Case& c : {Case{"other case", "ha6px",
                               {"no spot of ha6px; 1,200 spots of HA6PX, 1 spot of Ha6Px",
                                "no line of junk.csv looks like an RBN spot line"}},
                          Case{"found", "HA6PX", {"no line of junk.csv looks like an RBN spot line"}},
                          Case{"absent in every case", "K9ZZ",
                               {"no spot of K9ZZ in 2 inputs", "no line of junk.csv looks like an RBN spot line"}},
                          Case{"no letter to change", "7009", {"no spot of 7009 in 2 inputs", "no line of junk.csv looks like an RBN spot line"}},
                          Case{"heard, not a skimmer", "K1AB",
                               {"K1AB is heard in 1,201 lines: choose \"Heard\"",
                                "no line of junk.csv looks like an RBN spot line"}}}) {
        RoadSetup setup = SetupFor(dir, Side::Beacon, {c.call});
        std::vector<std::string> warnings;
        setup.warn = [&](const std::string& text) { warnings.push_back(text); };
        const RoadResult result =
            ReadSpots(InputsOf({dir / "day.csv", dir / "junk.csv"}), setup,
                      [&](std::size_t, const SpotInput&) { return std::make_unique<NullSink>(); });
        for (const InputOutcome& outcome : result.outcomes) {
            warnings.insert(warnings.end(), outcome.warnings.begin(), outcome.warnings.end());
        }
        EXPECT_EQ(warnings, c.warnings) << c.name;
    }
}

TEST(ReadSpots, ACallOnTheOtherSideOnlyIsToldWhichSideToChoose) {
    test::TempDir dir;
    WriteFile(dir / "skim.txt", "K1AB,FN42AA,050\r\n");
    std::string day = test::kSpotHeaderLf;
    for (int i = 0; i < 2992; ++i) day += "KM3T,K,NA,7009,40m,HG17WP,HA,EU,CQ,8,2017-07-17 00:00:25,28,CW\n";
    WriteFile(dir / "day.csv", day);
    RoadSetup setup = SetupFor(dir, Side::Heard, {"KM3T"});
    std::vector<std::string> warnings;
    setup.warn = [&](const std::string& text) { warnings.push_back(text); };
    ReadSpots(InputsOf({dir / "day.csv"}), setup,
              [&](std::size_t, const SpotInput&) { return std::make_unique<NullSink>(); });
    EXPECT_EQ(warnings, std::vector<std::string>{"KM3T is a skimmer in 2,992 lines: choose \"Skimmer hears\""});
}

// The search for other spellings stops at the end of the first input, in the
// inputs' order, that shows one: a year is not read a second time for a warning.
TEST(ReadSpots, OtherSpellingsAreCountedInTheFirstInputThatHasThem) {
    test::TempDir dir;
    WriteFile(dir / "skim.txt", "K1AB,FN42AA,050\r\n");
    const std::string spot = ",HA,EU,7009,40m,K1AB,K,NA,CQ,8,2017-07-17 00:00:25,28,CW\n";
    WriteFile(dir / "a.csv", test::kSpotHeaderLf + "K1AB" + spot);
    WriteFile(dir / "b.csv", test::kSpotHeaderLf + "Ha6Px" + spot + "Ha6Px" + spot);
    WriteFile(dir / "c.csv", test::kSpotHeaderLf + "HA6PX" + spot + "HA6PX" + spot + "HA6PX" + spot);
    RoadSetup setup = SetupFor(dir, Side::Beacon, {"ha6px"}, 2);
    std::vector<std::string> warnings;
    setup.warn = [&](const std::string& text) { warnings.push_back(text); };
    ReadSpots(InputsOf({dir / "a.csv", dir / "b.csv", dir / "c.csv"}), setup,
              [&](std::size_t, const SpotInput&) { return std::make_unique<NullSink>(); });
    EXPECT_EQ(warnings, std::vector<std::string>{"no spot of ha6px; 2 spots of Ha6Px"});
}

// A kept line is split for its values however few fields it has, by the first
// lines' full look and by the search past them alike: a missing field is empty, and
// a partner without a prefix field still gets its bearing.
TEST(ReadSpots, AKeptLineWithFewFieldsGivesEmptyValues) {
    test::TempDir dir;
    WriteFile(dir / "skim.txt", "QZ1ABC,AA00AA,050\r\n");
    const std::string shortLines = "QZ7RLM,a,b\nQZ7RLM,a,b,c,d,QZ1ABC\nQZ7RLM,a,b,c,d,QZ1ABC,QZ\nQZ7RLM\n";
    std::string day = shortLines;
    for (int i = 0; i < 20; ++i) day += "SK1M,SK,EU,14025,20m,K1AB,K,OC,CQ,5,2021-01-15 00:00:01,22,CW\n";
    day += shortLines;
    WriteFile(dir / "day.csv", day);
    std::string got;
    ReadSpots(InputsOf({dir / "day.csv"}), SetupFor(dir, Side::Beacon, {"QZ7RLM"}),
              [&](std::size_t, const SpotInput&) { return std::make_unique<Gather>(got); });
    const std::string once = "0    - -\n0 QZ1ABC 050 d - -\n0 QZ1ABC 050 d - -\n0    - -\n";
    EXPECT_EQ(got, once + once);
}

TEST(ReadSpots, ProgressOnlyGrowsAndEndsWhole) {
    test::TempDir dir;
    std::vector<std::filesystem::path> files;
    for (int day = 1; day <= 6; ++day) {
        std::string text = test::kSpotHeaderLf;
        for (int i = 0; i < 3000 * day; ++i) text += "QZ7RLM,a,b,c,20m,QZ1ABC,QZ,e,f,7,2021-01-15 07:08:09,h\n";
        files.push_back(dir / ("day" + std::to_string(day) + ".csv"));
        WriteFile(files.back(), text);
    }
    RoadSetup setup = SetupFor(dir, Side::Beacon, {"QZ7RLM"}, 3);
    std::vector<std::uintmax_t> seen;
    std::uintmax_t whole = 0;
    setup.progress = [&](std::uintmax_t done, std::uintmax_t total) {
        seen.push_back(done);
        whole = total;
    };
    ReadSpots(InputsOf(files), setup, [&](std::size_t, const SpotInput&) { return std::make_unique<NullSink>(); });
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), whole);
}

TEST(ReadSpots, ACancelledRunSaysSo) {
    test::TempDir dir;
    WriteFile(dir / "day.csv", test::kSpotHeaderLf + "QZ7RLM,a,b,c,20m,QZ1ABC,QZ,e,f,7,2021-01-15 07:08:09,h\n");
    std::stop_source stop;
    stop.request_stop();
    RoadSetup setup = SetupFor(dir, Side::Beacon, {"QZ7RLM"});
    setup.cancel = stop.get_token();
    const RoadResult result = ReadSpots(InputsOf({dir / "day.csv"}), setup,
                                        [&](std::size_t, const SpotInput&) { return std::make_unique<NullSink>(); });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.outcomes[0].error, "cancelled");
}

// Gathers, for every line, field 1, field 5 and the time; for a kept line also
// fields 5, 6, 10 and 11 as values, the way the sinks read them.
class FieldGather : public SpotSink {
public:
    explicit FieldGather(std::vector<std::string>& into) : into_(into) {}
    void Keep(const KeptSpot& spot) override {
        into_.push_back("keep " + std::string(spot.band) + "|" + std::string(spot.partner) + "|" +
                        (spot.snr ? std::to_string(*spot.snr) : "-") + "|" + TimeText(spot.time));
    }
    void Listen(const ListeningLine& line) override {
        into_.push_back("line " + std::string(line.skimmer) + "|" + std::string(line.band) + "|" + TimeText(line.time));
    }

private:
    static std::string TimeText(const std::optional<std::int64_t>& time) { return time ? std::to_string(*time) : "-"; }
    std::vector<std::string>& into_;
};

// Lines of every shape a split can stumble on: under 16 bytes, a field 11 beyond the
// first 64 bytes, more commas than fields, a last field without a comma after it,
// dates and hours met again with a bad minute or second after a good one, and a date
// before 1970. Each line's fields are found again here by ExtractFieldView and each
// time by SpotTime, line by line, and must be what the road hands on.
TEST(ReadSpots, EveryLineIsSplitAndTimedAsItsOwnFieldsSay) {
    test::TempDir dir;
    const std::vector<std::string> lines = {
        "A,b,c,d,20m,QZ7RLM,f,g,h,1,2017-07-17 00:00:01",  // no field after 11
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-17 00:00:02,22,CW",
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-17 00:61:02,22,CW",  // minute 61, same hour
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-17 00:59:60,22,CW",  // second 60
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-17 00:59:59,22,CW",
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-17 24:00:00,22,CW",  // no hour 24
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-17 01:00:00,22,CW",
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-17 01:0x:00,22,CW",
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-17 01-00:00,22,CW",
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-17 01:00:00 ,22,CW",  // 20 characters
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-02-29 01:00:00,22,CW",   // no such day
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,1969-12-31 23:59:59,22,CW",
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,1969-12-31 23:00:00,22,CW",
        "SOMEVERYLONGSKIMMERNAME-WITH-MORE,SOMEVERYLONGPREFIX,EUROPE,14025.000000,20m,QZ7RLM,QZ,OC,CQ,-7,"
        "2017-07-18 12:34:56,22,CW",  // field 11 far beyond 64 bytes
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-18 12:34:57,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
        "a,b",             // short lines
        ",,,,,,,,,,,,",    // nothing but commas
        "x",
        "",
        "SK1M,SK,EU,14025,20m,QZ7RLM,QZ,OC,CQ,5,2017-07-18 12:34:58",
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    WriteFile(dir / "day.csv", text);
    std::vector<std::string> expected;
    for (const std::string& line : lines) {
        const std::optional<std::int64_t> time = SpotTime(ExtractFieldView(line, ',', 11));
        const std::string timeText = time ? std::to_string(*time) : "-";
        expected.push_back("line " + std::string(ExtractFieldView(line, ',', 1)) + "|" +
                           std::string(ExtractFieldView(line, ',', 5)) + "|" + timeText);
        if (ExtractFieldView(line, ',', 6) != "QZ7RLM") continue;
        const std::optional<double> snr = SpotSnr(ExtractFieldView(line, ',', 10));
        expected.push_back("keep " + std::string(ExtractFieldView(line, ',', 5)) + "|" +
                           std::string(ExtractFieldView(line, ',', 1)) + "|" + (snr ? std::to_string(*snr) : "-") + "|" +
                           timeText);
    }
    // Spot checks of the reference itself: 1500249602 is 2017-07-17 00:00:02, and the
    // last second of 1969 is -1.
    ASSERT_EQ(expected[2], "line SK1M|20m|1500249602");
    ASSERT_EQ(expected[4], "line SK1M|20m|-");
    ASSERT_EQ(expected[22], "line SK1M|20m|-1");
    std::vector<std::string> got;
    RoadSetup setup = SetupFor(dir, Side::Heard, {"QZ7RLM"});
    setup.query.everyLine = true;
    ReadSpots(InputsOf({dir / "day.csv"}), setup,
              [&](std::size_t, const SpotInput&) { return std::make_unique<FieldGather>(got); });
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace tarvonel
