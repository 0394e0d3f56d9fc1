#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "live/feed_settings.h"

namespace tarvonel::cli {

// What `live` and `record` share: where the feed comes from, who logs in, and how long to run.
struct ConnectionOptions {
    std::string login;
    std::string host = "telnet.reversebeacon.net";
    std::string port = "7000";
    std::string dataFolder;
    std::string forSeconds;  // empty: until interrupted

    // The feed's settings, checked: a login given, a port of 7000, 7001, "both" or a
    // number. A usage error otherwise.
    FeedSettings Settings() const;
    // --for as seconds, 0 when not given.
    int Seconds() const;
};

void AddConnectionOptions(CLI::App& command, ConnectionOptions& options);

// Set by SIGINT (and SIGTERM) while a live command runs: it ends the run cleanly.
bool Interrupted();
void CatchInterrupts();

// True when standard output is a terminal: the live screen; otherwise one line per spot.
bool StdoutIsTerminal();

}  // namespace tarvonel::cli
