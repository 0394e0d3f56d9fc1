#include "body_checks.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "common/app_error.h"
#include "common/extract_field.h"
#include "common/lf_line_reader.h"
#include "common/platform_file.h"
#include "common/text_rules.h"
#include "geodesy/degrees.h"
#include "refdata/cty_convert.h"
#include "refdata/reference_errors.h"

namespace tarvonel {

namespace {

namespace fs = std::filesystem;

constexpr char kCtrlZ = 26;

std::string WholeFile(const fs::path& path) {
    const FileHandle file(OpenFile(path, "rb"));
    std::string bytes;
    if (!file) return bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
    return bytes;
}

// Lines split at CR, LF or CR LF, with their numbers; blank lines are dropped.
std::vector<std::pair<std::size_t, std::string_view>> Lines(std::string_view text) {
    std::vector<std::pair<std::size_t, std::string_view>> lines;
    std::size_t number = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        const std::string_view line = text.substr(start, i - start);
        if (!Trim(line).empty()) lines.emplace_back(number, line);
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        ++number;
        start = i + 1;
    }
    return lines;
}

// A web page, a NUL or another control byte: no text file of the program has them.
std::string NotText(std::string_view text) {
    const std::string_view start = Trim(text.substr(0, 512));
    if (!start.empty() && start.front() == '<') return "it is a web page";
    std::size_t line = 1;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '\n') ++line;
        if (code < 32 && c != '\t' && c != '\r' && c != '\n' && c != kCtrlZ) {
            return "it holds a control byte (code " + std::to_string(code) + ") on line " +
                   std::to_string(line);
        }
    }
    return {};
}

// An error's text within a line: "Empty line 4 in ..." after "Download failed: ".
std::string Lowered(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::string NotThe(const char* fileName, const std::string& why) {
    return std::string("the server sent no ") + fileName + ": " + why;
}

bool IsNumberText(std::string_view text) {
    text = Trim(text);
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') {
            return false;
        }
    }
    return digit;
}

bool HasNoBlank(std::string_view text) {
    for (const char c : text) {
        if (IsBlank(c)) return false;
    }
    return !text.empty();
}

template <typename RowRule>
std::string RowProblem(const fs::path& body, const char* fileName, const char* shape, RowRule&& isRow) {
    const std::string text = WholeFile(body);
    if (std::string why = NotText(text); !why.empty()) return NotThe(fileName, why);
    const auto lines = Lines(text);
    if (lines.empty()) return NotThe(fileName, "it has no lines");
    for (const auto& [number, line] : lines) {
        if (!isRow(line)) {
            return NotThe(fileName, "line " + std::to_string(number) + " is not " + shape);
        }
    }
    return {};
}

}  // namespace

std::string CtyDatProblem(const fs::path& body) {
    const std::string text = WholeFile(body);
    if (std::string why = NotText(text); !why.empty()) return NotThe("cty.dat", why);
    const auto lines = Lines(text);
    if (lines.empty() || lines.front().first != 1 || !IsCtyEntityHeader(lines.front().second)) {
        return NotThe("cty.dat", "its first line is not an entity header with 8 fields");
    }
    // Read as the conversion will read it, with every one of its refusals: a body cut
    // off inside an alias list, by a broken transfer or a wrong Content-Length,
    // must not replace a whole cty.dat.
    try {
        ReadCtyTable(body, "the cty.dat sent");
    } catch (const AppError& e) {
        return Lowered(e.what());
    }
    return {};
}

std::string CallsProblem(const fs::path& body) {
    // Read as the skim build reads it: CR line ends would give it one line.
    if (LfLineReader reader(body); !reader.AtEnd()) {
        reader.ReadLine();
        if (reader.CrInsideLine()) return Lowered(LoneCrLineEnds("the calls.txt sent").what());
    }
    return RowProblem(body, "calls.txt", "call,grid", [](std::string_view line) {
        return HasNoBlank(ExtractFieldView(line, ',', 1)) && !Trim(ExtractFieldView(line, ',', 2)).empty();
    });
}

std::string VkInfoProblem(const fs::path& body) {
    std::string why =
        RowProblem(body, "basicVKinfo.txt", "call,latitude,longitude,grid", [](std::string_view line) {
            return HasNoBlank(ExtractFieldView(line, ',', 1)) && IsNumberText(ExtractFieldView(line, ',', 2)) &&
                   IsNumberText(ExtractFieldView(line, ',', 3));
        });
    if (!why.empty()) return why;
    // A point off the globe would give the skim build a wrong bearing; the build
    // refuses it as well, by the same rule.
    const std::string text = WholeFile(body);
    for (const auto& [number, line] : Lines(text)) {
        try {
            LatitudeDegrees(ExtractFieldView(line, ',', 2));
            LongitudeDegrees(ExtractFieldView(line, ',', 3));
        } catch (const AppError& e) {
            return NotThe("basicVKinfo.txt", "on line " + std::to_string(number) + ", " + Lowered(e.what()));
        }
    }
    return {};
}

}  // namespace tarvonel
