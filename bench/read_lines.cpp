// The reading floor under every analysis: the spot inputs read with one of the line
// reader's ways, counting what it finds, for run-bench to time beside grep.
//   read_lines every INPUT...           every line (Next)
//   read_lines holding NEEDLE INPUT...  the lines that hold NEEDLE (NextContaining)
//   read_lines starting HEAD INPUT...   the lines that begin with HEAD (NextStartingWith)
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/app_error.h"
#include "common/cr_or_lf_line_reader.h"
#include "spotinput/spot_input.h"

int main(int argc, char** argv) {
    using namespace tarvonel;
    const bool every = argc >= 3 && std::strcmp(argv[1], "every") == 0;
    const bool holding = argc >= 4 && std::strcmp(argv[1], "holding") == 0;
    const bool starting = argc >= 4 && std::strcmp(argv[1], "starting") == 0;
    if (!every && !holding && !starting) {
        std::fprintf(stderr, "usage: read_lines every|holding NEEDLE|starting HEAD INPUT...\n");
        return 2;
    }
    const std::string searched = every ? "" : argv[2];
    std::size_t found = 0;
    std::size_t lines = 0;
    std::size_t bytes = 0;
    try {
        for (int i = every ? 2 : 3; i < argc; ++i) {
            for (const SpotInput& input : ExpandSpotInput(argv[i])) {
                CrOrLfLineReader reader(OpenSpotInput(input));
                std::string_view line;
                while (every ? reader.Next(line)
                             : holding ? reader.NextContaining(searched, line) : reader.NextStartingWith(searched, line)) {
                    ++found;
                    bytes += line.size();
                }
                lines += reader.LinesRead();
            }
        }
    } catch (const AppError& e) {
        std::fprintf(stderr, "read_lines: %s\n", e.what());
        return 1;
    }
    std::printf("%zu lines found (%zu bytes) of %zu\n", found, bytes, lines);
    return 0;
}
