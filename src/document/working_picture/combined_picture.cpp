/*
 * Enlarges a picture into a BMP file in two stages: the header goes out through TImgFile, then
 * ReadImageStrips appends the resampled rows to the same file's stream. Sizes are checked before
 * the file is created, so a refused size leaves an existing file untouched.
 */
#include "document/working_picture/combined_picture.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/pictures/image_strips.h"
#include "document/doc/kwelt_doc.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"

std::string CombinedPictureFile() {
  if (gDoc) return gDoc->TmpFileR;
  std::string name = "imgr.kwv";
  MakeCfgFileName(name);
  return GetDataPath(name);
}

bool WriteCombinedPicture(const TImgBuf& source, int cellSize, const std::string& path,
                          int* cancelOut) {
  Ui().SetStatusText("Building combined bitmap");
  if (cellSize < 1 || !source.Pixels) return false;
  // The product is taken in 64 bits so that the limit sees the true size: 10000 pixels at cellSize
  // 4 give 40000 and are refused.
  const int64_t w = int64_t{source.Width} * cellSize;
  const int64_t h = int64_t{source.Height} * cellSize;
  if (w > BMP_MAX_SIDE || h > BMP_MAX_SIDE) return false;
  auto file = TImgFile::Create(path);
  if (!file || !WriteBmpHeader8(*file, static_cast<int>(w), static_cast<int>(h), &source))
    return false;
  std::FILE* out = file->AppendStream();
  if (!out) return false;
  bool escaped = false;
  std::vector<uint8_t> unused;
  const bool ok = ReadImageStrips(source.Width, source.Height, static_cast<int>(w),
                                  static_cast<int>(h), out, cancelOut ? &escaped : nullptr, source,
                                  STRIPS_STORED_ORDER, unused);
  // Buffered rows may reach the disk only on closing, so a failed fclose also fails the picture.
  const bool closed = std::fclose(out) == 0;
  if (escaped) *cancelOut = 1;
  return ok && closed;
}
