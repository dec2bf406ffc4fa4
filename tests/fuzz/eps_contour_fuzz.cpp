// Fuzz target of the workpiece contour's EPS reader: any bytes as an EPS file, read into a
// contour; never crash, and a contour read lies within the width and height it gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "fuzz_scratch.h"
#include "trace/workpiece/eps_contour_reader.h"

namespace {

std::string gEpsPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string home = MakeFuzzFolder("eps_contour_fuzz");
  setenv("HOME", home.c_str(), 1);
  ResetDataFolder();
  gEpsPath = home + "/contour.eps";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(gEpsPath, data, size)) return 0;
  std::vector<Txy> contour;
  int32_t width = 0, height = 0;
  if (!ReadEpsContour(gEpsPath, contour, width, height)) {
    if (!contour.empty()) std::abort();
    return 0;
  }
  for (const Txy& p : contour)
    if (p.x < 0 || p.y < 0 || p.x > width || p.y > height) std::abort();
  return 0;
}
