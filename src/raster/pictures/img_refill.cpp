#include "raster/pictures/img_refill.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "raster/pictures/code_all_pixels.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "raster/pictures/img_file_at.h"

namespace {

// The buffer's own file mapping may be written over: it is writable, no other buffer shares
// it, and it is still whole and the file at its path.
bool IsOwnWholeMapping(const TImgBuf& b) {
  return b.IsAttached() && b.File->IsWritable() && !b.IsShared && b.Mapping.use_count() == 1 &&
         b.ViewBase && b.Pixels && b.File->Length() == static_cast<int64_t>(b.ViewSize) &&
         IsImgFileAt(*b.File, b.File->Path());
}

}  // namespace

bool RefillImgBuf(TImgBuf& buf, const TImgBuf& source) {
  if (&source == &buf || !IsOwnWholeMapping(buf)) return false;
  // A source file cut short since it was mapped would fault in the copy.
  if (!source.IsAttached() || !source.ViewBase || !source.Pixels ||
      source.File->Length() < static_cast<int64_t>(source.ViewSize))
    return false;
  const auto rowsAt = static_cast<size_t>(source.Pixels - source.ViewBase);
  const size_t rows = static_cast<size_t>(source.Stride) * static_cast<size_t>(source.Height);
  if (source.ViewSize != buf.ViewSize || rowsAt != static_cast<size_t>(buf.Pixels - buf.ViewBase) ||
      rowsAt + rows > buf.ViewSize)
    return false;
  std::memcpy(buf.ViewBase, source.ViewBase, rowsAt);
  if (buf.IsOffsetCoded)
    CodeAllPixels(buf.Pixels, source.Pixels, rows);
  else
    std::memcpy(buf.Pixels, source.Pixels, rows);
  std::memcpy(buf.Pixels + rows, source.Pixels + rows, buf.ViewSize - rowsAt - rows);
  buf.InfoHeader = buf.ViewBase + (source.InfoHeader - source.ViewBase);
  buf.Palette = source.Palette ? buf.ViewBase + (source.Palette - source.ViewBase) : nullptr;
  buf.Width = source.Width;
  buf.Height = source.Height;
  buf.Stride = source.Stride;
  buf.SetMask(nullptr, nullptr);
  return true;
}
