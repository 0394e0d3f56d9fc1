#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvonel {

// Where the live feed comes from and how the client treats it. The RBN asks for one
// connection per client and no hammering: a lost connection is tried again after a
// wait that doubles from 5 s up to 60 s, and a connection silent for 5 minutes is
// taken for lost. Tests shorten every wait.
struct FeedSettings {
    std::string host = "telnet.reversebeacon.net";
    std::vector<unsigned short> ports = {7000};  // 7000: CW and RTTY; 7001: FT8 and FT4
    std::string login;                           // the user's own call; never a made-up one
    std::chrono::milliseconds firstBackoff{5000};
    std::chrono::milliseconds longestBackoff{60000};
    std::chrono::milliseconds silence{std::chrono::minutes(5)};  // no line for this long: reconnect
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(30)};  // the name looked up and connected
    std::chrono::milliseconds promptTimeout{std::chrono::seconds(30)};   // from connecting to the prompt
    std::size_t longestLine = 1024;  // a longer line is passed over, counted, never kept
    std::size_t queuedLines = 1 << 16;  // lines held for the reader; more are dropped and counted
};

// The ports named by the text a user gives: "both" (7000 and 7001), or one port
// number from 1 to 65535; none for anything else.
std::optional<std::vector<unsigned short>> FeedPortsOf(std::string_view text);

}  // namespace tarvonel
