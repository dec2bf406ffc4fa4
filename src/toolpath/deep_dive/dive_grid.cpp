// The depth grid's file: sized in 64 bits and refused before it exists when it would be too
// large for the mapped store or for the disk.

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_grid.h"

// Asks the file system of the folder, since the file itself need not exist yet. A path without a
// slash means the current folder, and a failed query counts as no room.
bool DiskTakes(const std::string& path, int64_t bytes) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct statvfs st {};
  if (statvfs(folder.c_str(), &st) != 0) return false;
  // Blocks times block size could pass 64 bits, so the product is taken in 128.
  const unsigned __int128 room =
      static_cast<unsigned __int128>(st.f_bavail) * static_cast<unsigned __int128>(st.f_frsize);
  return room >= static_cast<unsigned __int128>(bytes);
}

int TDeepDive::CreateGrid(int64_t columns, int64_t rows) {
  GridCols = GridRows = 0;
  // Bounding each side by 2^30 first keeps the product at 2^60 or less, so it cannot overflow.
  if (columns <= 0 || rows <= 0 || columns > DIVE_GRID_MAX_CELLS || rows > DIVE_GRID_MAX_CELLS)
    return 0;
  const int64_t cells = columns * rows;
  if (cells > DIVE_GRID_MAX_CELLS) return 0;
  if (GridFileName.empty()) NameFiles();
  if (!DiskTakes(GridFileName, cells * static_cast<int64_t>(sizeof(int16_t)))) return 0;
  if (!Grid.BeginWrite(GridFileName)) return 0;
  const std::vector<int16_t> uncut(65536, CELL_UNCUT);
  // Filled in blocks: 100000 cells go out as 65536, then 34464.
  for (int64_t left = cells; left > 0;) {
    const int n = static_cast<int>(std::min<int64_t>(left, static_cast<int64_t>(uncut.size())));
    Grid.AppendMany(uncut.data(), n);
    left -= n;
  }
  if (!Grid.Close(false) || !Grid.OpenRead(GridFileName, TMapOpen::ReadWrite)) {
    Grid.Close(true);
    std::remove(GridFileName.c_str());
    return 0;
  }
  // Set only on success; after any refusal both stay 0.
  GridCols = static_cast<int32_t>(columns);
  GridRows = static_cast<int32_t>(rows);
  return 1;
}
