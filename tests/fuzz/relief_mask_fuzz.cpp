// Fuzz target of the relief mask picture's reader: any bytes as the mask picture, opened and
// resampled onto the grid of a small open relief as the mask is loaded; never crash, never read
// outside the picture, never write outside the relief's mask.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "fuzz_scratch.h"
#include "surface/relief/relief.h"

namespace {

TRelief gMaskRelief;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string home = MakeFuzzFolder("relief_mask_fuzz");
  setenv("HOME", home.c_str(), 1);
  ResetDataFolder();
  // An odd width, so that the mask rows carry padding. The relief is made without a mask
  // picture; each input is then loaded as one.
  gMaskRelief.Columns = 13;
  gMaskRelief.Rows = 9;
  XOptions.ScanOpt.MaskImgName.clear();
  if (!gMaskRelief.OpenFile(home + "/relief.kws", true)) std::abort();
  XOptions.ScanOpt.MaskImgName = home + "/mask.bmp";
  std::atexit([] { gMaskRelief.CloseFile(true); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(XOptions.ScanOpt.MaskImgName, data, size)) return 0;
  gMaskRelief.LoadMaskPicture();
  return 0;
}
