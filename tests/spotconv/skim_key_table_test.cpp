/*
 * Checks the table that maps a key, under one search step, to the number of a skim line. Note
 * enters a key and Find returns its line number, or kNone when that step has no such key. The
 * first number noted wins, so noting the lines in list order makes Find give the first matching
 * line, as a search from the top would.
 */
#include "spotconv/skim_key_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

using Step = SkimKeyTable::Step;
constexpr std::uint32_t kNone = SkimKeyTable::kNone;

TEST(SkimKeyTable, TheFirstLineNotedForAKeyStaysAndEachStepHasItsOwnKeys) {
    const std::string text = "K1ABK1AB";  // the same key at two places in the text
    SkimKeyTable table;
    table.Note(Step::Head3, std::string_view(text).substr(0, 4), 7);
    // The smaller number comes second and must still lose: the order of the calls decides, not the
    // line number. The key lies at another address, so keys have to be compared by their text.
    table.Note(Step::Head3, std::string_view(text).substr(4, 4), 2);
    table.Note(Step::Head2, "K1AB", 9);
    table.Note(Step::ExactCall, "", 5);
    EXPECT_EQ(table.Find(Step::Head3, "K1AB"), 7u);
    EXPECT_EQ(table.Find(Step::Head2, "K1AB"), 9u);
    EXPECT_EQ(table.Find(Step::DigitRule, "K1AB"), kNone);
    EXPECT_EQ(table.Find(Step::Head3, "K1A"), kNone);
    EXPECT_EQ(table.Find(Step::Head3, "k1ab"), kNone) << "keys match exactly, case and all";
    EXPECT_EQ(table.Find(Step::ExactCall, ""), 5u);
    // A default string_view has a null data pointer, but it is the same empty key as "".
    EXPECT_EQ(table.Find(Step::ExactCall, std::string_view()), 5u);
    EXPECT_EQ(table.Find(Step::Head2, ""), kNone);
}

TEST(SkimKeyTable, GrowsPastItsFirstSizeAndKeepsEveryKey) {
    std::vector<std::string> keys;
    for (int i = 0; i < 5000; ++i) {
        std::string key = "Q";
        keys.push_back(key += std::to_string(i));
    }
    SkimKeyTable table(10);
    for (std::uint32_t i = 0; i < keys.size(); ++i) table.Note(Step::Head3Prefix, keys[i], i);
    // Noting the keys again shows whether growth lost one: a lost key would be entered anew and
    // give 99999 instead of its own index.
    for (std::uint32_t i = 0; i < keys.size(); ++i) table.Note(Step::Head3Prefix, keys[i], 99999);
    EXPECT_EQ(table.Find(Step::Head3Prefix, "Q0"), 0u);
    EXPECT_EQ(table.Find(Step::Head3Prefix, "Q1234"), 1234u);
    EXPECT_EQ(table.Find(Step::Head3Prefix, "Q4999"), 4999u);
    EXPECT_EQ(table.Find(Step::Head3Prefix, "Q5000"), kNone);
    EXPECT_EQ(table.Find(Step::ExactCall, "Q1234"), kNone);
}

}  // namespace
}  // namespace tarvonel
