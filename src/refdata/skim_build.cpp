#include "skim_build.h"

#include <algorithm>
#include <string_view>
#include <vector>
#include <system_error>

#include "common/app_error.h"
#include "common/extract_field.h"
#include "common/file_writer.h"
#include "common/line_list.h"
#include "common/number_text.h"
#include "common/path_text.h"
#include "common/lf_line_reader.h"
#include "common/text_rules.h"
#include "geodesy/bearing.h"
#include "geodesy/degrees.h"
#include "geodesy/locator.h"
#include "refdata/reference_errors.h"

namespace tarvonel {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeaderStart = "callsign";

// skimmers.txt and calls.txt carry locators of any length; the table keeps the square.
std::string Square(std::string_view locator) { return std::string(locator.substr(0, 4)); }

std::string TableLine(std::string_view call, std::string_view grid, std::string_view bearing) {
    std::string line;
    line.reserve(call.size() + grid.size() + bearing.size() + 2);
    line.append(call).append(",").append(grid).append(",").append(bearing);
    return line;
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A text editor may save skimmers.txt as UTF-8 with a byte order mark before the
// first line.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view WithoutBom(std::string_view line) {
    if (line.substr(0, kUtf8Bom.size()) == kUtf8Bom) line.remove_prefix(kUtf8Bom.size());
    return line;
}

bool IsHeader(const LineList& lines, std::size_t row) {
    return BeginsWith(row == 0 ? WithoutBom(lines[row]) : lines[row], kHeaderStart);
}

// Rows pasted with spaces or commas where the nodes page has TABs give no station at
// all; an empty table would silence every skimmer bearing, so that paste is refused.
// Blank lines after the header say nothing either way.
void CheckRowsAreTabSeparated(const LineList& lines, std::size_t firstRow,
                              const fs::path& skimmersFile) {
    bool anyRow = false;
    for (std::size_t row = firstRow; row < lines.Count(); ++row) {
        if (lines[row].find('\t') != std::string_view::npos) return;
        anyRow = anyRow || !Trim(lines[row]).empty();
    }
    if (anyRow) throw NoTabSeparatedSkimmerRows(skimmersFile);
}

// The rows follow the header the nodes page puts above its table; what a browser
// copies before it (menus, titles) is not part of the list.
void AddSkimmerRows(const LineList& skimmers, const fs::path& skimmersFile, const LatLon& reference,
                    LineList& table) {
    const LineList& lines = skimmers;
    std::size_t row = 0;
    while (row < lines.Count() && !IsHeader(lines, row)) ++row;
    if (row == lines.Count()) throw NoSkimmerHeader(skimmersFile);
    CheckRowsAreTabSeparated(lines, row + 1, skimmersFile);
    for (++row; row < lines.Count(); ++row) {
        const std::string_view call = ExtractFieldView(lines[row], '\t', 1);
        const std::string grid = Square(ExtractFieldView(lines[row], '\t', 3));
        // Computed before the row is judged: a square the formula cannot take stops
        // the build even on a row that would not be written.
        const std::string bearing = LocatorBearingText(reference, grid);
        if (!call.empty() && !grid.empty()) table.Add(TableLine(call, grid, bearing));
    }
}

void AddCallsRows(const fs::path& callsFile, const std::string& beaconCall, const LatLon& reference,
                  LineList& table) {
    LfLineReader calls(callsFile);
    for (bool first = true; !calls.AtEnd(); first = false) {
        const std::string line = calls.ReadLine();
        if (first && calls.CrInsideLine()) throw LoneCrLineEnds(PathText(callsFile));
        const std::string_view call = ExtractFieldView(line, ',', 1);
        if (call.empty()) continue;
        const std::string grid = Square(ExtractFieldView(line, ',', 2));
        const std::string bearing = LocatorBearingText(reference, grid);
        // A line for the beacon would lend its bearing to every partner sharing its prefix.
        if (!grid.empty() && call != beaconCall) table.Add(TableLine(call, grid, bearing));
    }
}

// basicVKinfo.txt in file order and as the sorted list the build works through,
// so that a line that fails can be named by its place in the file.
struct VkInfo {
    fs::path file;
    LineList fileOrder{LineList::Order::Unsorted};
    LineList sorted{LineList::Order::Sorted};

    void Load(const fs::path& path) {
        file = path;
        fileOrder.LoadFromFile(path);
        for (const std::string_view line : fileOrder) sorted.Add(line);
    }

    // 1-based number of the first line of the file that reads exactly `line`.
    std::size_t LineNumberOf(std::string_view line) const {
        return static_cast<std::size_t>(std::find(fileOrder.begin(), fileOrder.end(), line) - fileOrder.begin()) + 1;
    }
};

void AddVkRows(const VkInfo& vkInfo, const std::string& beaconCall, const LatLon& reference, LineList& table) {
    for (const std::string_view line : vkInfo.sorted) {
        const std::string_view call = ExtractFieldView(line, ',', 1);
        std::string bearing;
        try {
            const double lat = LatitudeDegrees(ExtractFieldView(line, ',', 2));
            const double lon = LongitudeDegrees(ExtractFieldView(line, ',', 3));
            bearing = GridBearingText(reference, {lat, lon});
        } catch (const AppError& e) {
            throw InVkInfoLine(e, vkInfo.LineNumberOf(line), vkInfo.file);
        }
        if (!call.empty() && call != beaconCall) {
            table.Add(TableLine(call, ExtractFieldView(line, ',', 4), bearing));
        }
    }
}

}  // namespace

fs::path SkimmersFile(const fs::path& dataFolder) { return dataFolder / "skimmers.txt"; }

void BuildSkimFile(const fs::path& dataFolder, const std::string& beaconCall, const std::string& refGrid,
                   RunReporter& reporter) {
    reporter.ClearLog();
    reporter.Log("Starting skim data");

    const fs::path skimmersFile = SkimmersFile(dataFolder);
    LineList skimmers(LineList::Order::Unsorted);
    skimmers.LoadFromFile(skimmersFile);

    VkInfo vkInfo;
    if (const fs::path vkFile = dataFolder / "basicVKinfo.txt"; FileExists(vkFile)) vkInfo.Load(vkFile);
    reporter.ShowCount(Count::VkLines, vkInfo.sorted.Count());

    const LatLon reference = LocatorToLatLon(refGrid);
    LineList table(LineList::Order::Sorted);
    AddSkimmerRows(skimmers, skimmersFile, reference, table);
    if (const fs::path callsFile = dataFolder / "calls.txt"; FileExists(callsFile)) {
        AddCallsRows(callsFile, beaconCall, reference, table);
    }
    AddVkRows(vkInfo, beaconCall, reference, table);

    // skim.txt may be a link, and a link's file is replaced: never one of the lists read.
    CheckNotRead(dataFolder / "skim.txt", {skimmersFile, dataFolder / "basicVKinfo.txt", dataFolder / "calls.txt"});
    table.SaveToFile(dataFolder / "skim.txt");
    reporter.ShowCount(Count::SkimLines, table.Count());
    reporter.Log("Done..");
}

}  // namespace tarvonel
