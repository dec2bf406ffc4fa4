#pragma once
// Where the work region (a selection held in work units) lies in the layout view: its edges in
// view pixels of the mapping, before the scroll.

#include "common/math/rect.h"
#include "views/mapping/view_mapping.h"

// The region's rectangle, normalised, each edge the mapped edge plus the rounded distance from
// the work origin; false (and out untouched) for an empty region.
bool WorkRegionViewRect(const TViewMapping& m, const TRect& region, TRect& out);
