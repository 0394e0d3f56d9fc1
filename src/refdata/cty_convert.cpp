#include "cty_convert.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "common/extract_field.h"
#include "common/file_writer.h"
#include "common/line_list.h"
#include "common/lf_line_reader.h"
#include "common/text_rules.h"
#include "refdata/cty_prefix_rules.h"
#include "refdata/reference_errors.h"

namespace tarvonel {

namespace {

namespace fs = std::filesystem;

// The values of the last entity header read; alias lines inherit them. Before the
// first header they are all empty.
struct Entity {
    std::string prefix;
    std::string name;
    std::string continent;
    std::string latitude;
    std::string longitude;  // positive to the west, as cty.dat has it
};

// A control character other than TAB: no published cty.dat holds one, random bytes
// and binary files almost always do, and a NUL would end the table's text early
// for its reader.
bool IsControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 32 && c != '\t') || code == 127;
}

// cty.dat line by line, numbered from 1. cty.dat has no empty lines and no control
// characters; either stands for a damaged or cut file (an empty download among
// them), which must not become the table the conversion runs look countries up in.
// Errors name the file as `shown`.
class CtyLines {
public:
    CtyLines(const fs::path& path, std::string shown) : shown_(std::move(shown)), reader_(path) {}

    bool AtEnd() const { return reader_.AtEnd(); }

    std::string Next() {
        std::string line = reader_.ReadLine();
        ++number_;
        if (line.empty()) throw EmptyCtyLine(number_, shown_);
        for (const char c : line) {
            if (IsControl(c)) throw ControlCharacterInCty(static_cast<unsigned char>(c), number_, shown_);
        }
        // Line-by-line reading drops a lone CR without ending the line, so a file
        // with CR line ends would read as one header line of the whole file and give
        // a one-line table. A lone CR further on, in a file of LF or CR LF lines,
        // stays dropped.
        if (number_ == 1 && reader_.CrInsideLine()) throw LoneCrLineEnds(shown_);
        return line;
    }

    std::size_t Number() const { return number_; }
    const std::string& Shown() const { return shown_; }

private:
    std::string shown_;
    LfLineReader reader_;
    std::size_t number_ = 0;
};

std::string CountryLine(std::string_view prefix, const Entity& entity) {
    std::string line;
    line.reserve(prefix.size() + entity.name.size() + entity.continent.size() + entity.latitude.size() +
                 entity.longitude.size() + 6);
    line.append(prefix).append(",").append(entity.name).append(",").append(entity.continent);
    line.append(" {").append(entity.latitude).append("^").append(entity.longitude).append("}");
    return line;
}

Entity ReadEntityHeader(std::string_view line) {
    const auto field = [line](int index) { return std::string(Trim(ExtractFieldView(line, ':', index))); };
    return Entity{PrimaryPrefix(field(8)), field(1), field(4), field(5), field(6)};
}

// An entity's aliases, from the line that opens the list up to the ";" that closes
// it, whatever the lines in between begin with. A list that the end of the file
// cuts off means the file was cut short (a transfer broken off, a disk full): its
// table would lack every entity after the cut, so it is refused. Before any header
// there was no country file to cut.
void ReadAliasList(const std::string& firstLine, CtyLines& lines, const Entity& entity, bool anyEntity,
                   LineList& table) {
    const std::size_t firstNumber = lines.Number();
    std::string gathered(Trim(firstLine));
    while (gathered.find(';') == std::string::npos) {
        if (lines.AtEnd() && !anyEntity) throw NoCtyEntity(lines.Shown());
        if (lines.AtEnd()) throw CutCtyAliasList(firstNumber, lines.Shown());
        gathered += Trim(lines.Next());
    }

    std::string_view rest = gathered;
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view raw = rest.substr(0, comma);
        const bool last = comma == std::string_view::npos || raw.find(';') != std::string_view::npos;
        const std::string alias = CleanAlias(raw);
        // The entity's own prefix is in its list too; the header line stands for it.
        if (alias != entity.prefix) table.Add(CountryLine(alias, entity));
        if (last) break;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace

bool IsCtyEntityHeader(std::string_view line) {
    constexpr std::size_t kFields = 8;
    return !line.empty() && line.front() != ' ' &&
           static_cast<std::size_t>(std::count(line.begin(), line.end(), ':')) >= kFields - 1;
}

LineList ReadCtyTable(const fs::path& ctyFile, const std::string& shownAs) {
    LineList table(LineList::Order::Unsorted);  // in file order, sorted once at the end
    CtyLines lines(ctyFile, shownAs);
    Entity entity;
    bool anyEntity = false;
    do {
        const std::string line = lines.Next();
        if (line.front() == ' ') {
            ReadAliasList(line, lines, entity, anyEntity, table);
        } else {
            // A web page, a message or binary junk in place of the country file
            // starts here, and its lines would become "countries".
            if (!IsCtyEntityHeader(line)) throw NotACtyHeader(lines.Number(), lines.Shown());
            entity = ReadEntityHeader(line);
            table.Add(CountryLine(entity.prefix, entity));
            anyEntity = true;
        }
    } while (!lines.AtEnd());
    if (!anyEntity) throw NoCtyEntity(lines.Shown());
    LineList sorted(LineList::Order::Sorted);
    sorted.AddLines(table);
    return sorted;
}

std::size_t ConvertCtyFile(const fs::path& dataFolder) {
    const fs::path ctyFile = dataFolder / "cty.dat";
    // ctybasic.txt may be a link, and a link's file is replaced: never cty.dat.
    CheckNotRead(dataFolder / "ctybasic.txt", {ctyFile});
    const LineList table = ReadCtyTable(ctyFile, ShownPath(ctyFile));
    table.SaveToFile(dataFolder / "ctybasic.txt");
    return table.Count();
}

}  // namespace tarvonel
