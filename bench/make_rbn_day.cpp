// Writes a realistic, deterministic RBN day for the benchmark: a spot file, a
// skim.txt and a ctybasic.txt in the folder given.
//   make_rbn_day FOLDER [LINES]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Named as the spotter on about 3% of the spot lines, far more than a single skimmer gets.
constexpr const char* kBusyBeacon = "HA6PX";

// Joins a prefix, one digit and one to three letters, such as "DL", "4" and "QX" to DL4QX. Calls
// are not checked for duplicates.
std::string RandomCall(std::mt19937& rng) {
    static const char* kPrefixes[] = {"K", "W", "N", "DL", "G", "F", "I", "EA", "OE", "HA", "SP", "OK", "JA",
                                      "VK", "ZL", "PY", "LU", "UA", "R", "SM", "OH", "ON", "PA", "YO", "LZ"};
    // The distribution includes both ends, hence the - 1 to stay inside the array.
    std::uniform_int_distribution<int> prefix(0, sizeof kPrefixes / sizeof *kPrefixes - 1);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> suffix(1, 3);
    std::string call = kPrefixes[prefix(rng)];
    call += static_cast<char>('0' + digit(rng));
    for (int i = suffix(rng); i > 0; --i) call += static_cast<char>('A' + letter(rng));
    return call;
}

// Cuts before the first digit, so HA6PX gives "HA"; a call without a digit comes back whole.
std::string Prefix(const std::string& call) {
    std::size_t n = 0;
    while (n < call.size() && !(call[n] >= '0' && call[n] <= '9')) ++n;
    return call.substr(0, n);
}

// Two letters from A to R, then two digits, as in "JN97".
std::string RandomGrid(std::mt19937& rng) {
    std::uniform_int_distribution<int> field(0, 17);
    std::uniform_int_distribution<int> square(0, 9);
    std::string grid;
    grid += static_cast<char>('A' + field(rng));
    grid += static_cast<char>('A' + field(rng));
    grid += static_cast<char>('0' + square(rng));
    grid += static_cast<char>('0' + square(rng));
    return grid;
}

// Binary mode keeps the line ends as the format strings write them, "\r\n" in the two tables and
// "\n" in the spots, on Windows too. The caller closes the file; a failed open ends the process.
std::FILE* Create(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.string().c_str());
        std::exit(1);
    }
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_rbn_day FOLDER [LINES]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const long lines = argc > 2 ? std::atol(argv[2]) : 5'000'000;
    std::filesystem::create_directories(folder);
    // The fixed seed makes the draws repeat. All three files share this one generator, so a draw
    // added or moved changes everything written after it.
    std::mt19937 rng(20170717);

    std::vector<std::string> skimmers;
    for (int i = 0; i < 400; ++i) skimmers.push_back(RandomCall(rng));
    std::vector<std::string> stations;
    for (int i = 0; i < 20000; ++i) stations.push_back(RandomCall(rng));

    std::FILE* skim = Create(folder / "skim.txt");
    std::uniform_int_distribution<int> degrees(0, 360);
    for (int i = 0; i < 5000; ++i) {
        // The first 400 rows cover every skimmer; the other 4,600 are stations 400 to 4999.
        const std::string& call = i < 400 ? skimmers[i] : stations[i];
        std::fprintf(skim, "%s,%s,%d\r\n", call.c_str(), RandomGrid(rng).c_str(), degrees(rng));
    }
    std::fclose(skim);

    // About 29,000 prefixes over 346 entities, in the shape of ctybasic.txt.
    std::FILE* cty = Create(folder / "ctybasic.txt");
    std::uniform_real_distribution<double> lat(-60, 70);
    std::uniform_real_distribution<double> lon(-180, 180);
    for (int entity = 0; entity < 346; ++entity) {
        // Drawn once per entity, so its 84 aliases share one position.
        const double la = lat(rng);
        const double lo = lon(rng);
        for (int alias = 0; alias < 84; ++alias) {
            // The first alias is the bare prefix of a station that is spotted, so part of the
            // table matches the spots; the others are whole random calls. 346 * 84 gives 29,064
            // lines.
            const std::string prefix = alias == 0 ? Prefix(stations[entity]) : RandomCall(rng);
            std::fprintf(cty, "%s,Entity %d,EU {%.2f^%.2f}\r\n", prefix.c_str(), entity, la, lo);
        }
    }
    std::fclose(cty);

    std::FILE* spots = Create(folder / "day.csv");
    std::fputs("callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n", spots);
    std::uniform_int_distribution<int> pickSkimmer(0, static_cast<int>(skimmers.size()) - 1);
    std::uniform_int_distribution<int> pickStation(0, static_cast<int>(stations.size()) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> khz(3500, 28100);
    std::uniform_int_distribution<int> db(1, 40);
    for (long i = 0; i < lines; ++i) {
        // Of 0 to 99, the values 0, 1 and 2 choose the beacon. A skimmer is drawn only in the
        // other case.
        const std::string& spotter = percent(rng) < 3 ? std::string(kBusyBeacon) : skimmers[pickSkimmer(rng)];
        const std::string& dx = stations[pickStation(rng)];
        const long second = i * 86400 / lines;
        // Second 45,296 splits into 12:34:56. The remainder by 10 turns a percent draw into one
        // even decimal digit of the frequency.
        std::fprintf(spots, "%s,%s,EU,%d.%d,20m,%s,%s,EU,CQ,%d,2017-07-17 %02ld:%02ld:%02ld,24,CW\n", spotter.c_str(),
                     Prefix(spotter).c_str(), khz(rng), percent(rng) % 10, dx.c_str(), Prefix(dx).c_str(), db(rng),
                     second / 3600, second / 60 % 60, second % 60);
    }
    std::fclose(spots);
    std::printf("wrote %ld spot lines, skim.txt and ctybasic.txt to %s\n", lines, folder.string().c_str());
    return 0;
}
