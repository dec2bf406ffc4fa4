/*
 * Gives one view of an 8-bit picture whose bytes lie in a mapped file or in a clipboard block.
 * Attaching first drops the old picture, checks the new header and then points the header, palette
 * and pixel pointers into those bytes; row copies go through these pointers and add or remove the
 * offset code on the way. Buffers that share a picture use the same pixels, and the mapping lasts
 * until its last holder lets go.
 */
#include "raster/pictures/img_buf.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include "common/files/le_bytes.h"
#include "common/files/populate_pages.h"
#include "raster/pictures/bmp8_check.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/code_all_pixels.h"
#include "raster/pictures/pixel_runs.h"

namespace {

constexpr int NOT_A_BITMAP_MSG = 442;
constexpr uint32_t FILE_SIZE_FIELD_EXTRA = BMP8_HEADER_SIZE + 2;

// The palette is there whole when the picture has all 256 entries (a colour count of 0 or 256).
bool HasFullPalette(const TBmpInfo& info) { return info.Palette.size() == 256; }

int32_t AbsHeight(const TBmpInfo& info) {
  return info.Height < 0 ? static_cast<int32_t>(-static_cast<int64_t>(info.Height)) : info.Height;
}

void SetError(int* errorId, int id) {
  if (errorId) *errorId = id;
}

}  // namespace

TImgBuf::~TImgBuf() { Detach(); }

void TImgBuf::Detach() {
  Mapping.reset();
  // The coding flag is carried over the reset because AttachFile detaches first and then reads the
  // flag to decide whether to code the new picture.
  const int32_t coded = IsOffsetCoded;
  File.reset();
  Width = Height = Stride = 0;
  ViewBase = nullptr;
  ViewSize = 0;
  Global = nullptr;
  InfoHeader = Palette = Pixels = nullptr;
  MaskBuf = nullptr;
  MaskOwner = nullptr;
  IsGlobal = 0;
  IsShared = 0;
  IsOffsetCoded = coded;
}

// Takes over the base's view without copying pixels. The File stays with the base, while the
// shared Mapping keeps the pages valid even after the base detaches. A clipboard block has no such
// shared holder and must outlive both buffers. An empty base leaves this buffer detached.
void TImgBuf::ShareFrom(const TImgBuf& base) {
  if (&base == this) return;
  Detach();
  if (!base.Pixels) return;
  Width = base.Width;
  Height = base.Height;
  Stride = base.Stride;
  // The flag has to come along with the pixels, or this buffer would decode them differently from
  // the base.
  IsOffsetCoded = base.IsOffsetCoded;
  Mapping = base.Mapping;
  ViewBase = base.ViewBase;
  ViewSize = base.ViewSize;
  Global = base.Global;
  IsGlobal = base.IsGlobal;
  InfoHeader = base.InfoHeader;
  Palette = base.Palette;
  Pixels = base.Pixels;
  MaskBuf = base.MaskBuf;
  MaskOwner = base.MaskOwner;
  IsShared = 1;
}

bool TImgBuf::AttachFile(std::nullptr_t) {
  Detach();
  return false;
}

// Ownership of the file moves here only on success; on failure the caller still holds it.
// Attaching the file already held, or a file while a clipboard block is attached, is refused with
// the current picture kept. Failures after Detach leave the buffer empty.
bool TImgBuf::AttachFile(std::unique_ptr<TImgFile>& file, int* errorId) {
  SetError(errorId, 0);
  if (file && file.get() == File.get()) return false;
  if (IsGlobal && file) return false;
  Detach();
  if (!file || !file->IsOpen()) return false;

  const int64_t length = file->Length();
  if (length <= 0) {
    SetError(errorId, NOT_A_BITMAP_MSG);
    return false;
  }
  const auto size = static_cast<size_t>(length);
  // A user's picture is mapped copy-on-write: the buffer may change its pixels, the file never.
  void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                    file->IsWritable() ? MAP_SHARED : MAP_PRIVATE, file->Handle(), 0);
  if (view == MAP_FAILED) return false;
  auto* base = static_cast<uint8_t*>(view);
  TBmpInfo info;
  int err = 0;
  if (!CheckBmp8File(base, size, info, err)) {
    munmap(view, size);
    SetError(errorId, err);
    return false;
  }

  ViewBase = base;
  ViewSize = size;
  // The mapping stays valid after the file is closed, so its lifetime hangs on this shared pointer
  // and not on File.
  Mapping = std::shared_ptr<void>(view, [size](void* v) { munmap(v, size); });
  InfoHeader = base + BMP_FILE_HEADER_SIZE;
  Palette = HasFullPalette(info) ? InfoHeader + info.InfoSize : nullptr;
  Pixels = base + info.PixelOffset;
  Width = info.Width;
  Stride = Bmp8Stride(Width);
  Height = AbsHeight(info);
  IsGlobal = 0;
  if (IsOffsetCoded) {
    // Every page is about to be written: one call makes them all writable, where a fault on
    // each page would cost several times the coding itself. A system without the call leaves
    // the faults to the writes.
    PopulateForWrite(view, size);
    // The padding bytes are coded too, since the offsets run over whole strides. For a writable
    // file the codes go into the file itself; otherwise they stay in the private copy.
    CodeAllPixels(Pixels, Pixels, static_cast<size_t>(Stride) * static_cast<size_t>(Height));
  }
  File = std::move(file);
  return true;
}

// Keeps a plain pointer to the block, so the block must stay in place while attached. A null block
// just detaches and counts as success, whereas the block already attached gives false and changes
// nothing.
bool TImgBuf::AttachGlobal(TDibBlock* block, int* errorId) {
  SetError(errorId, 0);
  if (block && block == Global) return false;
  Detach();
  if (!block) return true;

  uint8_t* data = block->data();
  const size_t size = block->size();
  const bool blank = size >= BMP_INFO_HEADER_SIZE && std::all_of(data, data + BMP_INFO_HEADER_SIZE,
                                                                 [](uint8_t b) { return b == 0; });
  // A header of 40 zero bytes marks a block still to be filled: it is accepted without pixels, and
  // InitDibHeader sets the pointers later.
  if (blank) {
    Global = block;
    IsGlobal = 1;
    return true;
  }
  TBmpInfo info;
  int err = 0;
  if (!CheckBmp8Dib(data, size, info, err)) {
    SetError(errorId, err);
    return false;
  }
  Global = block;
  IsGlobal = 1;
  InfoHeader = data;
  Palette = HasFullPalette(info) ? data + info.InfoSize : nullptr;
  Pixels = data + info.PixelOffset;
  Width = info.Width;
  Stride = Bmp8Stride(Width);
  Height = AbsHeight(info);
  return true;
}

bool TImgBuf::InitDibHeader(int width, int height, double pixelSizeMm) {
  if (!IsGlobal || !Global) return false;
  if (width < 1 || width > BMP_MAX_SIDE || height < 1 || height > BMP_MAX_SIDE) return false;
  const uint64_t rows = static_cast<uint64_t>(Bmp8Stride(width)) * static_cast<uint64_t>(height);
  // 5 × 2 pixels need 1064 + 16 = 1080 bytes; a smaller block is refused before anything in it is
  // written.
  if (Global->size() < DIB8_PIXEL_OFFSET + rows) return false;
  uint8_t* data = Global->data();
  FillBitmapInfo8(data, data + BMP_INFO_HEADER_SIZE, width, height, pixelSizeMm);
  InfoHeader = data;
  Palette = data + BMP_INFO_HEADER_SIZE;
  Pixels = data + DIB8_PIXEL_OFFSET;
  Width = width;
  Stride = Bmp8Stride(width);
  Height = height;
  return true;
}

// Puts a 14-byte file header in front of the unchanged block, which already holds info header,
// palette and rows.
bool TImgBuf::WriteBmp(TImgFile& file) const {
  if (!IsGlobal || !Global || Global->empty() || !Pixels) return false;
  const uint8_t* data = Global->data();
  uint8_t h[BMP_FILE_HEADER_SIZE] = {'B', 'M'};
  const uint64_t rows = static_cast<uint64_t>(Stride) * static_cast<uint64_t>(Height);
  PutLe32(h + 2, static_cast<uint32_t>(rows + FILE_SIZE_FIELD_EXTRA));
  // The rows move back by the file header: those at 1064 in the block start at 1078 in the file.
  PutLe32(h + 10, static_cast<uint32_t>(BMP_FILE_HEADER_SIZE + (Pixels - data)));
  if (!file.Write(h, sizeof h) || !file.Write(data, Global->size())) return false;
  const int64_t length = file.Length();
  if (length < 0) return false;
  // Rounds the length up to a multiple of 4, so 1094 becomes 1096.
  const auto padded = (static_cast<uint64_t>(length) + 3) / 4 * 4;
  return padded == static_cast<uint64_t>(length) || file.SetLength(padded);
}

// Neither pointer is owned, so both objects must outlive their use here. A mask that is absent or
// not mapped removes the one set before.
bool TImgBuf::SetMask(const TImgBuf* maskBuf, const TMaskState* owner) {
  if (maskBuf && maskBuf->IsMapped()) {
    MaskBuf = maskBuf;
    MaskOwner = owner;
    return true;
  }
  MaskBuf = nullptr;
  MaskOwner = nullptr;
  return false;
}

void TImgBuf::CopyRow(int row, uint8_t* buffer, bool toPicture, bool storedOrder, int x0, int x1) {
  const int start = std::max(x0, 0);
  // The columns are clipped to the picture and buffer[0] belongs to the first column left: x0 = -3
  // and x1 = 5 copy columns 0 to 4 to the start of the buffer.
  const int64_t count = static_cast<int64_t>(std::min(x1, Width)) - start;
  if (count <= 0 || row < 0 || row >= Height || !Pixels) return;
  const int stored = storedOrder ? row : Height - 1 - row;
  // The offset counts whole strides from Pixels because the offset code and the mask use the same
  // numbering. In a picture of height 3 and stride 8, row 0 from the top at column 2 has offset 2
  // × 8 + 2 = 18.
  const size_t first = static_cast<size_t>(stored) * static_cast<size_t>(Stride) + start;
  const auto n = static_cast<size_t>(count);
  uint8_t* p = Pixels + first;
  if (toPicture) {
    if (IsOffsetCoded)
      AddOffsetCode(p, buffer, first, n, gPixelOffsetTable.data());
    else
      std::memcpy(p, buffer, n);
    return;
  }
  if (IsOffsetCoded)
    RemoveOffsetCode(buffer, p, first, n, gPixelOffsetTable.data());
  else
    std::memcpy(buffer, p, n);
  // The mask works on the decoded values in the buffer and only when reading; the write path has
  // returned above, so stored pixels are not masked.
  if (!IsMaskApplied()) return;
  const bool clear = MaskOwner->MaskMode == 1;
  if (const uint8_t* plain = MaskBuf->PlainPixels()) {
    ApplyMaskRun(buffer, plain + first, n, clear);
    return;
  }
  // Without plain mask bytes to run over, each mask value is fetched through GetPixel at the
  // picture's own offset, so mask and picture need the same stride.
  for (size_t i = 0; i < n; ++i) buffer[i] = ApplyMask(buffer[i], MaskBuf->GetPixel(first + i));
}
