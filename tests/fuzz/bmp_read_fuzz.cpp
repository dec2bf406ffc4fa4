// Fuzz target of the BMP readers: any bytes as a picture file, checked in memory as the
// clipboard and the picture check take it, then opened as a layer picture and as its mask
// (mapped from the file), and read row by row with the mask applied; never crash, never read
// outside the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/pictures/bmp_info.h"
#include "fuzz_scratch.h"
#include "raster/pictures/bmp8_check.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"

namespace {

std::string gPicture, gMask;

// The file opened and attached as an 8-bit picture; false when it is refused.
bool Attach(const std::string& path, TImgBuf& buf) {
  std::unique_ptr<TImgFile> file = TImgFile::Open(path, false);
  if (!file) return false;
  int errorId = 0;
  return buf.AttachFile(file, &errorId);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string folder = MakeFuzzFolder("bmp_read_fuzz");
  gPicture = folder + "/picture.bmp";
  gMask = folder + "/mask.bmp";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes are copied so that a read past them is caught.
  const std::vector<uint8_t> bytes(data, data + size);
  TBmpInfo info;
  int errorId = 0;
  ParseBmpFile(bytes.data(), bytes.size(), info, errorId);
  CheckBmp8File(bytes.data(), bytes.size(), info, errorId);
  if (size > 14) CheckBmp8Dib(bytes.data() + 14, bytes.size() - 14, info, errorId);

  if (!WriteFuzzFile(gPicture, data, size) || !WriteFuzzFile(gMask, data, size)) return 0;
  ReadBmpFileInfo(gPicture, info, errorId);
  TImgBuf picture;
  if (!Attach(gPicture, picture)) return 0;
  if (picture.Width <= 0 || picture.Height <= 0 || !picture.Pixels) std::abort();
  TImgBuf mask;
  TMaskState state;
  state.IsMaskOn = 1;
  state.MaskMode = static_cast<int32_t>(size % 2);
  if (Attach(gMask, mask)) picture.SetMask(&mask, &state);
  std::vector<uint8_t> row(static_cast<size_t>(picture.Width));
  for (int y = 0; y < picture.Height; ++y) picture.CopyRow(y, row.data(), false, false, 0, picture.Width);
  return 0;
}
