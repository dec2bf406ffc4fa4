// Fuzz target of the halftone screen tile's reader: any bytes as the user's tile picture,
// loaded and scaled to a tile of the side the input's length picks (or the picture's own);
// never crash, never read outside the picture, and a tile made has its side squared values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/options/options_record.h"
#include "fuzz_scratch.h"
#include "raster/halftone/screen_tile.h"

namespace {

std::string gTilePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gTilePath = MakeFuzzFolder("screen_tile_fuzz") + "/tile.bmp";
  XOptions.IsGNoiseExtMask = 1;
  XOptions.StrGNoiseExtMask = gTilePath;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(gTilePath, data, size)) return 0;
  TScreenTile tile;
  const int sizes[] = {-1, 70, 71, 128};
  if (!PrepareScreenTile(tile, sizes[size % 4])) return 0;
  if (tile.Size <= 0 || tile.Tile.size() != static_cast<size_t>(tile.Size) * tile.Size) std::abort();
  return 0;
}
