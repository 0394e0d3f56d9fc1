/*
 * Converts several spot files with ConvertSpotInputs, which asks a factory for a sink per input,
 * hands the kept lines to that sink and returns one outcome per input, in input order. The first
 * test compares four jobs with one and puts a missing file among the inputs; the second makes a
 * lookup table unreadable and expects an exception before a sink is made.
 */
#include "spotconv/spot_conversion.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::WriteFile;

// Gathers the kept lines of one input.
class Gather : public SpotSink {
public:
    // The string belongs to the caller and must outlive the sink, since the text is read after the
    // run has finished.
    explicit Gather(std::string& into) : into_(into) {}
    void Keep(const KeptSpot& spot) override {
        into_ += spot.line;
        into_ += '\n';
    }

private:
    std::string& into_;
};

TEST(ConvertSpotInputs, ParallelRunsGiveWhatOneAtATimeGivesAndAFailureStaysAlone) {
    test::TempDir dir;
    // A big skim table saved unsorted: the list sorts itself on first read, which
    // the threads must never do at the same time.
    std::string skim;
    for (int i = 20000; i > 0; --i) skim += "QZ" + std::to_string(i) + "AB,AA00," + std::to_string(i % 360) + "\r\n";
    skim += "QZ1ABC,AA00,050\r\n";
    WriteFile(dir / "skim.txt", skim);
    const ConversionSetup setup{"QZ7RLM", "QF55HJ", dir.path()};

    std::vector<SpotInput> inputs;
    for (int day = 1; day <= 8; ++day) {
        std::string text = "callsign,x\n";
        for (int i = 0; i < day * 50; ++i) text += "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\nK1AB,x\n";
        const auto path = dir / ("day" + std::to_string(day) + ".csv");
        WriteFile(path, text);
        inputs.push_back(ExpandSpotInput(path).front());
    }
    // Takes index 3, between day 3 and day 4, so that good inputs on both sides show that its
    // failure does not spread.
    inputs.insert(inputs.begin() + 3, SpotInput{dir / "missing.csv", {}, dir / "missing.csv", 0});

    auto run = [&](unsigned jobs, std::vector<std::string>& texts) {
        // The vector gets its full size before the run, so the references held by the sinks stay
        // valid, and each sink writes to its own string.
        texts.assign(inputs.size(), {});
        return ConvertSpotInputs(
            inputs, setup, jobs, [&](std::size_t i, const SpotInput&) { return std::make_unique<Gather>(texts[i]); },
            {});
    };
    std::vector<std::string> alone, parallel;
    const auto parallelOutcomes = run(4, parallel);
    const auto aloneOutcomes = run(1, alone);
    EXPECT_EQ(parallel, alone);
    // The bearing comes from the exact call QZ1ABC and keeps its leading zero, so it is handed on
    // as text.
    EXPECT_EQ(alone[0].substr(0, alone[0].find('\n')), "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h,050");
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(parallelOutcomes[i].error.empty(), i != 3) << i;
        EXPECT_EQ(parallelOutcomes[i].counts.kept, aloneOutcomes[i].counts.kept) << i;
    }
    EXPECT_EQ(parallelOutcomes[0].counts.kept, 50u);
    // Day 1 has a header and 50 pairs of lines: 1 + 2 * 50 = 101 read, of which the QZ7RLM half is
    // kept.
    EXPECT_EQ(parallelOutcomes[0].counts.linesRead, 101u);
    EXPECT_EQ(parallelOutcomes[0].counts.bearings, 50u);
}

TEST(ConvertSpotInputs, ATableThatCannotBeReadStopsTheRunBeforeAnyOutput) {
    test::TempDir dir;
    // An absent ctybasic.txt is no error, as the test above runs without one; a folder of that
    // name exists but cannot be read as a table.
    std::filesystem::create_directory(dir / "ctybasic.txt");  // there, but no file
    WriteFile(dir / "day.csv", "callsign,x\nQZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\n");
    const std::vector<SpotInput> inputs{ExpandSpotInput(dir / "day.csv").front()};
    bool sinkMade = false;
    EXPECT_THROW(ConvertSpotInputs(
                     inputs, {"QZ7RLM", "QF55HJ", dir.path()}, 2,
                     [&](std::size_t, const SpotInput&) -> std::unique_ptr<SpotSink> {
                         sinkMade = true;
                         return nullptr;
                     },
                     {}),
                 AppError);
    EXPECT_FALSE(sinkMade);
}

}  // namespace
}  // namespace tarvonel
