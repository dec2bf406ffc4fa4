// Fuzz target of the workpiece contour's BMP reader: any bytes as a pattern picture, its
// largest black shape traced into a contour; never crash, never read outside the picture.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "fuzz_scratch.h"
#include "trace/workpiece/bmp_contour_reader.h"

namespace {

std::string gPatternPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string home = MakeFuzzFolder("bmp_contour_fuzz");
  setenv("HOME", home.c_str(), 1);
  ResetDataFolder();
  gPatternPath = home + "/pattern.bmp";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(gPatternPath, data, size)) return 0;
  std::vector<Txy> contour;
  int32_t width = 0, height = 0;
  Txy origin{};
  if (!ReadBmpContour(width, height, origin, gPatternPath, contour) && !contour.empty())
    std::abort();
  return 0;
}
