#pragma once

#include <string>
#include <string_view>

#include "common/line_list.h"

namespace tarvonel {

// skim.txt keeps each station's bearing as computed from the grid typed when it was
// built. A conversion from another grid would mix two reference points: skimmer
// partners with the old bearings, country partners with new ones.
//
// Recomputes, from refGrid and by the builder's own rule, the bearing of every row
// of `skimList` (skim.txt's lines) whose grid is a 4-character square, and returns
// the warning text for the front ends when a stored bearing differs; empty when
// every one agrees (or there is no such row). refGrid is the grid in use, as typed
// and checked.
std::string SkimGridWarning(const LineList& skimList, std::string_view refGrid);

}  // namespace tarvonel
