#pragma once
// The limit of the depth grid: cells of 0.1 mm over the toolpath's extent, one row per relief
// line. Beyond it (2 GiB of cells, a relief of metres at this cell size) the check refuses
// the toolpath before the grid's file exists.

#include <cstdint>
#include <string>

constexpr int64_t DIVE_GRID_MAX_CELLS = int64_t{1} << 30;

// Whether the disk holding path has room for bytes more.
bool DiskTakes(const std::string& path, int64_t bytes);
