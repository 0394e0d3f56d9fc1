#pragma once

#include <vector>

#include "geodesy/locator.h"

namespace tarvonel {

using Ring = std::vector<LatLon>;

// The land of the world (Natural Earth), loaded once from the program's resources:
// the 1:50m outlines when `detailed`, else the 1:110m ones.
const std::vector<Ring>& LandOutlines(bool detailed);

}  // namespace tarvonel
