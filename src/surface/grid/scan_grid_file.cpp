#include "surface/grid/scan_grid_file.h"

#include <cstddef>
#include <cstring>

void TScanGridHeader::Init(TScanGridHeader& h) {
  std::memset(&h, 0, sizeof h);
  h.Version = SG_VERSION;
  h.ZMinMkm = h.ZMaxMkm = h.ZDeltaMkm = h.ZScanBaseDeltaMkm = SG_NO_Z;
  h.WpzX = h.WpzY = INT_MAX;
  h.PScanDzMaxFrame = -1;
}

int64_t ScanGridFileBytes(int64_t nx, int64_t ny) {
  // Counts come from the file itself: a length beyond what the mapping can address is refused
  // before anything is multiplied past 64 bits.
  constexpr int64_t kMaxCount = INT32_MAX;
  if (nx < 0 || ny < 0 || nx > kMaxCount || ny > kMaxCount) return -1;
  const int64_t bytes = (nx * static_cast<int64_t>(sizeof(TScanPoint)) + 4) * ny +
                        static_cast<int64_t>(sizeof(TScanGridHeader));
  if (static_cast<uint64_t>(bytes) > SIZE_MAX / 2) return -1;
  return bytes;
}
