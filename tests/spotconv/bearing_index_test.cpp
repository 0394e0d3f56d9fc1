#include "spotconv/bearing_index.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "lookup_fixtures.h"
#include "sequential_lookup.h"

namespace tarvonel {
namespace {

// Random texts over a tiny alphabet, so keys, prefixes and the beacon collide often;
// its one small letter tries the case-folded order of the lists.
class CaseMaker {
public:
    explicit CaseMaker(unsigned seed) : rng_(seed) {}

    std::string Text(std::size_t maxLength) {
        static constexpr char kAlphabet[] = "QZ17Aa ";
        const std::size_t length = Pick(maxLength + 1);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += kAlphabet[Pick(sizeof kAlphabet - 1)];
        return text;
    }
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    LineList Skim() {
        LineList list(LineList::Order::Sorted);
        const std::size_t n = Pick(12);
        for (std::size_t i = 0; i < n; ++i) {
            const std::string bearing = Pick(4) == 0 ? "" : std::to_string(Pick(360));
            list.Add(Text(5) + ",AA00," + bearing);
        }
        return list;
    }

    LineList Country() {
        LineList list(LineList::Order::Sorted);
        const std::size_t n = Pick(6);
        for (std::size_t i = 0; i < n; ++i) {
            list.Add(Text(4) + ",Land,EU {" + std::to_string(Pick(160)) + ".5^-" + std::to_string(Pick(300)) + "}");
        }
        return list;
    }

private:
    std::mt19937 rng_;
};

std::string Answer(const std::function<std::string()>& lookup) {
    try {
        return lookup();
    } catch (const AppError& e) {
        return std::string("error: ") + e.what();
    }
}

TEST(BearingIndex, AnswersExactlyAsTheSequentialSearch) {
    CaseMaker make(20261215);
    for (int world = 0; world < 400; ++world) {
        const LineList skim = make.Skim();
        const LineList country = make.Country();
        const std::string beacon = make.Text(4);
        BearingIndex index(beacon, "QF55HJ", skim, country);
        // The first world asks many times more, so that the kept answers outgrow their first table.
        for (int spot = 0; spot < (world == 0 ? 4000 : 40); ++spot) {
            const std::string line = test::SpotWith(make.Text(5), make.Text(4), beacon);
            const std::string expected =
                Answer([&] { return test::LookupBearing(line, beacon, "QF55HJ", skim, country); });
            ASSERT_EQ(Answer([&] { return index.Lookup(line); }), expected)
                << "beacon '" << beacon << "' line '" << line << "'";
        }
    }
}

TEST(BearingIndex, ReportsABadCountryLineEveryTimeItIsReached) {
    const LineList skim = test::Sorted({"K1AB,FN42,290"});
    const LineList country = test::Sorted({"ZZ,Nowhere,EU {bad^1}"});
    BearingIndex index("QZ7RLM", "QF55HJ", skim, country);
    for (int i = 0; i < 2; ++i) {
        EXPECT_THROW(index.Lookup(test::SpotWith("ZZ1A", "ZZ")), AppError);
    }
}

// A contest day has tens of thousands of partners: each keeps its answer, and the
// answers stay put while the index grows.
TEST(BearingIndex, ManyPartnersKeepTheirAnswers) {
    const LineList skim = test::Sorted({"K1AB,FN42,290"});
    const LineList country = test::Sorted({"DL,Germany,EU {1}"});
    BearingIndex index("QZ7RLM", "QF55HJ", skim, country);
    constexpr int kPartners = 40000;
    const PartnerFix& first = index.LocatePartner("K1AB,K0");
    for (int i = 1; i < kPartners; ++i) {
        ASSERT_EQ(index.LocatePartner("K1AB,K" + std::to_string(i)).bearing, "290") << i;
    }
    for (int i = 0; i < kPartners; i += 997) EXPECT_EQ(index.LocatePartner("K1AB,K" + std::to_string(i)).bearing, "290");
    EXPECT_EQ(&index.LocatePartner("K1AB,K0"), &first);
    EXPECT_EQ(first.source, PartnerFix::Source::Skim);
}

// One set of tables serves every call of a query, each call with its own
// four-space rule; the answers' ids tell partners apart across all the calls, and
// a partner met again keeps its id and its degree, read from the bearing text.
TEST(BearingIndex, EachCallHasItsOwnRuleAndEveryAnswerItsOwnId) {
    const LineList skim = test::Sorted({"K1A,AA00,010", "K1ABC,FN42,050"});
    const LineList country = test::Sorted({"DL,Germany,EU {1^2}"});
    const BearingTables tables({"QZ7RLM", "K1ABC"}, "QF55HJ", skim, country);
    BearingIndex index(tables);
    const PartnerFix& forQz = index.LocatePartner("K1ABC,K", 0);
    const PartnerFix& forK1abc = index.LocatePartner("K1ABC,K", 1);
    const PartnerFix& none = index.LocatePartner("ZZ9Z,ZZ", 0);
    EXPECT_EQ(forQz.bearing, "050");
    EXPECT_EQ(forQz.degree, 50);
    EXPECT_EQ(forK1abc.bearing, "010") << "K1ABC's own line is masked for K1ABC: the key K1A of the first line";
    EXPECT_EQ(forK1abc.degree, 10);
    EXPECT_EQ(none.bearing, "");
    EXPECT_EQ(none.degree, kNoBearing);
    EXPECT_EQ(forQz.id, 0u);
    EXPECT_EQ(forK1abc.id, 1u);
    EXPECT_EQ(none.id, 2u);
    EXPECT_EQ(index.LocatePartner("K1ABC,K", 0).id, 0u);
    EXPECT_EQ(index.LocatePartner("K1ABC,KX", 0).id, 3u) << "another prefix is another answer";
}

}  // namespace
}  // namespace tarvonel
