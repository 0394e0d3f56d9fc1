// The test feed server on its own, for trying the live commands by hand and for the
// benchmarks: replays a real day's zip on 127.0.0.1 at a chosen rate.
//   tarvonel-test-feed DAY.zip LINES_PER_SECOND [PORT_FILE]
// prints the port (and writes it to PORT_FILE), then serves until killed.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "feed_server.h"

int main(int argc, char** argv) {
    using namespace tarvonel::test;
    if (argc < 3) {
        std::cerr << "usage: tarvonel-test-feed DAY.zip LINES_PER_SECOND [PORT_FILE]\n";
        return 2;
    }
    std::vector<std::string> lines;
    for (const std::string& archive : RealDayLines(argv[1])) lines.push_back(FeedLineOfArchive(archive));
    if (lines.empty()) {
        std::cerr << "no spot lines in " << argv[1] << '\n';
        return 1;
    }
    FeedVisit visit;
    visit.end = FeedVisit::End::Stall;
    FeedServer server(lines, {visit}, std::atof(argv[2]));
    std::cout << server.Port() << std::endl;
    if (argc > 3) std::ofstream(argv[3]) << server.Port() << '\n';
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
