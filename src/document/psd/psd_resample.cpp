/*
 * Maps the source BMP, writes a header for the wanted size, then lets ReadImageStrips append the
 * resampled rows behind it.
 */
#include "document/psd/psd_resample.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "common/pictures/image_strips.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"

bool ResampleBmpToFile(const std::string& path, const std::string& output, int width, int height,
                       const TImgBuf* tmpl) {
  if (width < 1 || height < 1 || width > BMP_MAX_SIDE || height > BMP_MAX_SIDE) return false;
  TImgBuf source;
  std::unique_ptr<TImgFile> in = TImgFile::Open(path, false);
  if (!in || !source.AttachFile(in)) return false;
  std::unique_ptr<TImgFile> file = TImgFile::Create(output);
  if (!file || !WriteBmpHeader8(*file, width, height, tmpl)) return false;
  std::FILE* out = file->AppendStream();
  if (!out) return false;
  std::vector<uint8_t> unused;
  const bool ok = ReadImageStrips(source.Width, source.Height, width, height, out, nullptr, source,
                                  STRIPS_STORED_ORDER | STRIPS_QUIET, unused);
  // The close stands first so that it happens even after failed strips. Its result counts too,
  // because buffered bytes may reach the disk only then.
  return std::fclose(out) == 0 && ok;
}
