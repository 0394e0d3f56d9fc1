#include "spotconv/skim_grid_check.h"

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

LineList SkimTable(std::initializer_list<const char*> rows) {
    LineList table(LineList::Order::Sorted);
    for (const char* row : rows) table.Add(row);
    return table;
}

// Bearings from the south-west corners of the squares, worked out with the
// atan2 form of the initial great-circle course (not this program's formula)
// and rounded: from JN97 (47N 18E) and from FN42 (42N 72W).
const LineList kBuiltForJn97 = SkimTable({
    "OE3DIA,JN88,307",     // 307.24
    "W3LPL,FN31,302",      // 301.75
    "JA1XYZ,PM95,46",      // 45.77
    "4X1ABC,KM72,135",     // 135.13
    "G4ZFE,IO91,294",      // 294.37
    "VK3XYZ,QF22LE,121",   // a basicVKinfo.txt row: its bearing is not the square's
    "VK2XYZ,,77",          // a basicVKinfo.txt row without a grid
});
const LineList kBuiltForFn42 = SkimTable({
    "OE3DIA,JN88,51",      // 51.25
    "W3LPL,FN31,237",      // 236.94
    "JA1XYZ,PM95,336",     // 335.55
    "4X1ABC,KM72,56",      // 55.98
    "G4ZFE,IO91,54",       // 53.76
});
const LineList kOneStaleRow = SkimTable({
    "OE3DIA,JN88,307",
    "W3LPL,FN31,302",
    "JA1XYZ,PM95,45",  // from somewhere else
});
const LineList kNoSquares = SkimTable({"VK3XYZ,QF22LE,121", "VK2XYZ,,77", "K1ABC,FN4,12"});

std::string GridWarning(const char* grid) {
    return std::string("skim.txt was built from another grid than ") + grid +
           "; rebuild it with \"Process skimmer data\" (or tarvonel-cli skim --grid " + grid +
           ") for bearings from " + grid;
}

TEST(SkimGridWarning, TellsATableBuiltFromAnotherGrid) {
    const struct {
        const char* name;
        const LineList& table;
        const char* grid;
        bool warns;
    } rows[] = {
        {"built_for_the_grid_in_use", kBuiltForJn97, "JN97", false},
        {"built_for_another_grid", kBuiltForJn97, "FN42", true},
        {"the_other_way_round", kBuiltForFn42, "JN97", true},
        {"built_for_fn42_used_at_fn42", kBuiltForFn42, "FN42", false},
        // JN97AA names the same corner as JN97: the bearings are the same.
        {"subsquare_at_the_same_corner", kBuiltForJn97, "JN97AA", false},
        // Another point of the same square moves the bearings of some stations.
        {"another_point_of_the_square", kBuiltForJn97, "JN97WD", true},
        {"one_row_alone_differs", kOneStaleRow, "JN97", true},
        {"no_row_with_a_square", kNoSquares, "FN42", false},
        {"empty_table", SkimTable({}), "FN42", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SkimGridWarning(row.table, row.grid), row.warns ? GridWarning(row.grid) : "") << row.name;
    }
}

}  // namespace
}  // namespace tarvonel
