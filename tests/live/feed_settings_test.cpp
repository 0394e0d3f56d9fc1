// The ports a user's text names, for the command line's --port and the Live tab.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "live/feed_settings.h"

namespace tarvonel {
namespace {

TEST(FeedPortsOf, NamesBothFeedsOrOnePortAndNothingElse) {
    using Ports = std::optional<std::vector<unsigned short>>;
    const struct {
        std::string text;
        Ports ports;
    } cases[] = {
        {"both", std::vector<unsigned short>{7000, 7001}},
        {"7001", std::vector<unsigned short>{7001}},
        {"1", std::vector<unsigned short>{1}},
        {"65535", std::vector<unsigned short>{65535}},
        {"0", std::nullopt},
        {"65536", std::nullopt},  // the Live tab once took it for port 0
        {"70x", std::nullopt},
        {"", std::nullopt},
        {"-7000", std::nullopt},
        {"Both", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FeedPortsOf(c.text), c.ports) << c.text;
}

}  // namespace
}  // namespace tarvonel
