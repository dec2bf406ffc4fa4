// Fuzz target of the relief file's reader: any bytes as a relief working copy (.kws), checked,
// repaired and mapped as opening does, then its statistics counted and every cell read; never
// crash, never read outside the mapping.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_scratch.h"
#include "surface/relief/relief.h"

namespace {

std::string gReliefPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string home = MakeFuzzFolder("relief_read_fuzz");
  setenv("HOME", home.c_str(), 1);
  gReliefPath = home + "/relief.kws";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(gReliefPath, data, size)) return 0;
  static TRelief relief;
  if (!relief.OpenFile(gReliefPath, false)) {
    if (relief.IsOpen()) std::abort();
    return 0;
  }
  if (relief.Columns <= 0 || relief.Rows <= 0 || !relief.Heights || !relief.Mask) std::abort();
  relief.UpdateStats();
  uint8_t mask = 0;
  bool interpolated = false;
  for (int32_t r = -1; r <= relief.Rows; ++r)
    for (int32_t c = -1; c <= relief.Columns; ++c) relief.GetPoint(c, r, mask, interpolated);
  relief.CloseFile(false);
  return 0;
}
