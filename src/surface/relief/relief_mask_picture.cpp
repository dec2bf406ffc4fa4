#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/files/file_replace.h"
#include "common/files/regular_file.h"
#include "common/options/options_record.h"
#include "common/pictures/image_strips.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "surface/relief/relief.h"

namespace {

// The picture resampled to the grid lives in a file of a name no other file has in the data
// folder, so that it never lands on the relief's own working copy; it goes when read.
class TMaskScratch {
 public:
  ~TMaskScratch() {
    if (File) std::fclose(File);
    if (!Name.empty()) std::remove(Name.c_str());
  }
  bool Create() {
    const int fd = CreateTempFileBeside(GetDataPath("imgm.kwv"), Name);
    if (fd < 0) {
      Name.clear();
      return false;
    }
    // The name is ours now; it is opened again for reading back what is written.
    close(fd);
    File = CreateRegularFileStream(Name, "w+b");
    return File != nullptr;
  }
  std::FILE* File = nullptr;
  std::string Name;
};

}  // namespace

int TRelief::LoadMaskPicture() {
  if (!IsOpen()) return 0;
  TImgBuf source;
  std::unique_ptr<TImgFile> in = TImgFile::Open(XOptions.ScanOpt.MaskImgName, false);
  if (!in || !source.AttachFile(in)) return 0;

  // Rows go to the scratch file bottom row first, the order of the mask's own rows. Nearest
  // sampling keeps the edge of the mask where the picture draws it.
  TMaskScratch scratch;
  std::vector<uint8_t> unused;
  if (!scratch.Create() ||
      !ReadImageStrips(source.Width, source.Height, Columns, Rows, scratch.File, nullptr, source,
                       STRIPS_STORED_ORDER | STRIPS_NEAREST | STRIPS_QUIET, unused) ||
      std::fflush(scratch.File) != 0 || std::fseek(scratch.File, 0, SEEK_SET) != 0)
    return 0;

  std::vector<uint8_t> row(static_cast<size_t>(Stride));
  for (int32_t stored = 0; stored < Rows; ++stored) {
    if (std::fread(row.data(), 1, row.size(), scratch.File) != row.size()) return 0;
    uint8_t* m = Mask + int64_t{stored} * Stride;
    for (int32_t x = 0; x < Columns; ++x) m[x] = row[x] == 0 ? RM_OUTSIDE : 0;
  }
  return 1;
}
