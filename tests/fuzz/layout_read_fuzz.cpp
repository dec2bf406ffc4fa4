// Fuzz target of the layout reader: any bytes, opened as a layout file, never crash the reader
// or read outside the file; every record and name it hands out is walked.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/layouts/layout_file.h"
#include "fuzz_scratch.h"

namespace {

std::string gPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gPath = MakeFuzzFolder("layout_read_fuzz") + "/input.kwl";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(gPath, data, size)) return 0;
  TLayoutFile file;
  if (!file.Open(1, gPath)) return 0;
  if (file.GetLength() != static_cast<int64_t>(size)) std::abort();
  TLayoutHeader header{};
  int sizeIndex = LAYOUT_SIZE_NONE;
  file.CheckHeader(&header, &sizeIndex);
  for (int i = 0; i <= 31; ++i) {
    TLayoutLayer layer{};
    std::string picture, mask;
    if (!file.GetLyrRecord(i, layer, picture, mask)) break;
    if (picture.empty()) std::abort();
  }
  TLayoutWorkpiece workpiece{};
  std::string contour, psd;
  file.GetWorkpieceRecord(workpiece, contour, psd);
  TLayoutMill mill{};
  std::string program;
  file.GetMillRecord(mill, program);
  for (int32_t kind = 10; kind <= 14; ++kind) {
    TLayoutRecPos pos;
    if (!file.FindRecord(kind, 0, pos)) continue;
    if (pos.Offset < 0 || pos.Size < 0 || pos.Offset + pos.Size > file.GetLength()) std::abort();
    TLayoutStrings strings;
    file.GetStrings(pos, 2, strings);
  }
  return 0;
}
