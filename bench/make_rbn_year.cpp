// Writes a year of RBN days for the benchmark, made only of real days: day N of the
// year is real day N modulo their number, its lines re-dated by the days between
// the two (field 11, "YYYY-MM-DD HH:MM:SS"; every other byte as it was), stored as
// YYYYMMDD.zip holding YYYYMMDD.csv, deflated at zlib's default level as the RBN's are.
//   make_rbn_year REAL_DAYS_FOLDER OUT_FOLDER [YEAR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <zip.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "make_rbn_year: %s\n", what.c_str());
    std::exit(1);
}

// The date from the zip's name and the whole unpacked csv; main keeps all real days in memory and
// reuses them through the year.
struct RealDay {
    sys_days date;
    std::string text;
};

// "YYYYMMDD" of a zip's name.
sys_days DateOfName(const std::string& stem) {
    // "20170717" splits into 2017, 07 and 17.
    const int y = std::stoi(stem.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(stem.substr(4, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(stem.substr(6, 2)));
    return sys_days(std::chrono::year{y} / m / d);
}

// Unpacks member 0 into memory in one read of the size the archive lists. Anything shorter ends
// the program, so no day is built from a part of its source.
std::string ReadFirstMember(const fs::path& zipPath) {
    int code = 0;
    zip_t* zip = zip_open(zipPath.string().c_str(), ZIP_RDONLY, &code);
    if (zip == nullptr) Die("cannot open " + zipPath.string());
    zip_stat_t stat;
    if (zip_stat_index(zip, 0, 0, &stat) != 0) Die("cannot list " + zipPath.string());
    std::string text(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(zip, 0, 0);
    if (file == nullptr || zip_fread(file, text.data(), text.size()) != static_cast<zip_int64_t>(text.size())) {
        Die("cannot read " + zipPath.string());
    }
    zip_fclose(file);
    zip_discard(zip);
    return text;
}

// Always pads month and day to two digits, which the fixed positions in AppendRedated and the file
// names in main both need.
std::string DateText(sys_days date) {
    const year_month_day ymd(date);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

// Field 11's date moved on by `shift` days; a line without such a field (the header)
// is kept as it is.
void AppendRedated(std::string& out, std::string_view line, days shift) {
    std::size_t start = 0;
    // Passing ten commas leaves `start` on the first character of field 11.
    for (int field = 1; field < 11; ++field) {
        start = line.find(',', start);
        if (start == std::string_view::npos) {
            out += line;
            return;
        }
        ++start;
    }
    const std::string_view date = line.substr(start, 10);
    // The size is tested first, since substr gives fewer characters near the line's end and
    // date[4] would then lie outside. A header going on "date,speed" fails at date[4], which is a
    // comma.
    const bool isDate = date.size() == 10 && date[4] == '-' && date[7] == '-' &&
                        std::all_of(date.begin(), date.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
    if (!isDate) {
        out += line;
        return;
    }
    const year_month_day old{std::chrono::year{std::stoi(std::string(date.substr(0, 4)))},
                             std::chrono::month{static_cast<unsigned>(std::stoi(std::string(date.substr(5, 2))))},
                             std::chrono::day{static_cast<unsigned>(std::stoi(std::string(date.substr(8, 2))))}};
    out += line.substr(0, start);
    // Counting in days carries over months and leap years: 2017-07-17 moved by 533 days is
    // 2019-01-01. A line dated the day after becomes 2019-01-02, so lines keep their distance.
    out += DateText(sys_days(old) + shift);
    out += line.substr(start + 10);
}

std::string Redated(const std::string& text, days shift) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        // The line feed stays with its line, so line ends are copied unchanged; a last line
        // without one ends at the text's end.
        end = end == std::string::npos ? text.size() : end + 1;
        AppendRedated(out, std::string_view(text).substr(at, end - at), shift);
        at = end;
    }
    return out;
}

// Writes under a ".part" name and renames only after zip_close succeeds. Main skips days whose zip
// exists, so a file with the final name must be a finished one, even after an interrupted run.
void WriteDayZip(const fs::path& zipPath, const std::string& member, const std::string& text) {
    const fs::path partial = zipPath.string() + ".part";
    int code = 0;
    zip_t* zip = zip_open(partial.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip == nullptr) Die("cannot create " + partial.string());
    // The 0 leaves the buffer with the caller: libzip reads it only in zip_close, so `text` must
    // live until then.
    zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
    const zip_int64_t index = source ? zip_file_add(zip, member.c_str(), source, 0) : -1;
    if (index < 0 || zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) != 0 ||
        zip_close(zip) != 0) {
        Die("cannot write " + partial.string());
    }
    fs::rename(partial, zipPath);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_rbn_year REAL_DAYS_FOLDER OUT_FOLDER [YEAR]\n");
        return 2;
    }
    const fs::path realFolder = argv[1];
    const fs::path out = argv[2];
    const int yearNumber = argc > 3 ? std::atoi(argv[3]) : 2019;
    std::vector<fs::path> zips;
    for (const auto& entry : fs::directory_iterator(realFolder)) {
        const std::string name = entry.path().filename().string();
        // Eight characters of date and four of ".zip".
        if (name.size() == 12 && name.ends_with(".zip")) zips.push_back(entry.path());
    }
    // Directory order is unspecified; sorting by name puts the days in date order, so a rerun
    // pairs the same days.
    std::sort(zips.begin(), zips.end());
    if (zips.empty()) Die("no YYYYMMDD.zip in " + realFolder.string());
    std::vector<RealDay> real;
    for (const fs::path& zip : zips) real.push_back({DateOfName(zip.stem().string()), ReadFirstMember(zip)});

    fs::create_directories(out);
    const sys_days first(std::chrono::year{yearNumber} / 1 / 1);
    const sys_days next(std::chrono::year{yearNumber + 1} / 1 / 1);
    std::uintmax_t bytes = 0;
    int count = 0;
    // `count` rises for days already on disk too, so a day's source does not depend on which zips
    // exist.
    for (sys_days day = first; day < next; day += days{1}, ++count) {
        std::string stem = DateText(day);
        stem.erase(std::remove(stem.begin(), stem.end(), '-'), stem.end());
        const fs::path zipPath = out / (stem + ".zip");
        if (!fs::exists(zipPath)) {
            // With 7 real days, 10 January has count 9 and takes real[2].
            const RealDay& source = real[static_cast<std::size_t>(count) % real.size()];
            WriteDayZip(zipPath, stem + ".csv", Redated(source.text, day - source.date));
        }
        bytes += fs::file_size(zipPath);
    }
    std::printf("%d day zips from %zu real days in %s, %ju MB\n", count, real.size(), out.string().c_str(),
                bytes >> 20);
    return 0;
}
