#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "common/pictures/image_strips.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "raster/transforms/picture_file_writer.h"
#include "raster/transforms/picture_writers.h"

namespace {

struct TStripsFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WriteResampledFile(const std::string& path, const TImgBuf& src, int newWidth, int newHeight,
                        bool* cancel) {
  // Resampling polls Escape and shows its progress itself.
  if (cancel) *cancel = false;
  TPictureFileWriter out(path, nullptr);
  if (!src.Pixels || !out.Begin(newWidth, newHeight, src)) return false;
  // The rows follow the header through a stream on the same open file (a second handle that
  // shares its write position).
  const int fd = dup(out.File().Handle());
  if (fd < 0) return false;
  std::unique_ptr<std::FILE, TStripsFileCloser> rows(fdopen(fd, "wb"));
  if (!rows) {
    close(fd);
    return false;
  }
  std::vector<uint8_t> none;
  const unsigned flags = STRIPS_STORED_ORDER | (cancel ? 0u : unsigned{STRIPS_QUIET});
  if (!ReadImageStrips(src.Width, src.Height, newWidth, newHeight, rows.get(), cancel, src, flags,
                       none))
    return false;
  if (std::fclose(rows.release()) != 0) return false;
  return out.Finish();
}
