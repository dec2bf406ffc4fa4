#pragma once
// The green-noise screen tile of the running program: loaded and scaled by the first build of a
// working picture that asks for it, and kept for the builds after it until its source or size
// changes.

#include "raster/halftone/screen_tile.h"

extern TScreenTile gScreenTile;
