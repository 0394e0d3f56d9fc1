#pragma once

#include <string>
#include <string_view>

namespace tarvonel {

// The rules that turn cty.dat's prefixes into the keys of ctybasic.txt.

// An entity's primary prefix (field 8 of its header line, trimmed): a leading "*"
// marks an entity that only some award lists count, and "/" a call area written as
// "3D2/c" (3D2C) or "XQ/a" (XQ0A).
std::string PrimaryPrefix(std::string_view field);

// One alias of an entity's list with its markers removed, trimmed.
std::string CleanAlias(std::string_view raw);

}  // namespace tarvonel
