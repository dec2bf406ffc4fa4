#pragma once
// An 8-bit grey picture: the source picture, working dot picture and masks of a layer, the
// stone preview, temporary pictures of the picture operations and the clipboard picture are
// all handled through one TImgBuf. Its pixels live in a mapped BMP file (the program's working
// files read-write, a user's own picture read-only and copy-on-write), in a clipboard block in
// the DIB layout (info header, palette, rows), or in plain memory whose Pixels, Width, Height
// and Stride the owner sets directly and keeps alive.
//
// Pixels are addressed by byte offset: row × Stride + column, rows in stored order (row 0 is
// the bottom line of the picture). Two rules apply on every read through GetPixel and
// CopyRow: an offset-coded buffer removes the run's pixel offset code (pixel_offset_table.h),
// and an attached mask combines each pixel with the mask pixel at the same offset while the
// owner's mask switch is on. Writes apply the offset code and never the mask. Code that
// touches the bytes directly (Row) applies the offset code itself.
//
// Every header from outside is checked before its pixels are used ("BM", an info header of
// at least 40 bytes, 8 bits in one plane, no compression, 1..30000 pixels each way, the
// palette and every row inside the file or block); anything else is refused with the id of
// its message. Offsets given to GetPixel and SetPixel must lie below Stride × Height.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/pictures/image_strips.h"
#include "raster/pictures/img_file.h"
#include "raster/pictures/pixel_offset_table.h"

// The mask settings of the layer that owns a mask: whether the mask applies, and how.
struct TMaskState {
  int32_t IsMaskOn = 0;
  // 0: a pixel is capped at the mask pixel; 1: a pixel under a nonzero mask pixel becomes 0.
  int32_t MaskMode = 0;
};

// A clipboard picture in the DIB layout: info header, palette, rows. Its owner keeps it alive
// while a buffer is attached to it.
using TDibBlock = std::vector<uint8_t>;

class TImgBuf final : public IPixelSource {
 public:
  TImgBuf() = default;
  explicit TImgBuf(bool offsetCoded) : IsOffsetCoded(offsetCoded ? 1 : 0) {}
  ~TImgBuf() override;
  TImgBuf(const TImgBuf&) = delete;
  TImgBuf& operator=(const TImgBuf&) = delete;

  int32_t Width = 0;
  int32_t Height = 0;  // always positive once attached
  int32_t Stride = 0;  // Width rounded up to a multiple of 4
  // Stored pixels carry the run's offset code; kept through every detach.
  int32_t IsOffsetCoded = 0;
  // The mapped picture file, owned once attached; null for clipboard and memory buffers.
  std::unique_ptr<TImgFile> File;
  uint8_t* ViewBase = nullptr;  // the mapped view of the whole file
  size_t ViewSize = 0;
  // Unmaps the view when the last buffer holding it lets it go.
  std::shared_ptr<void> Mapping;
  TDibBlock* Global = nullptr;   // the clipboard block, not owned
  uint8_t* InfoHeader = nullptr;  // the 40-byte info header
  uint8_t* Palette = nullptr;     // 256 entries (blue, green, red, 0), null when not all there
  const TImgBuf* MaskBuf = nullptr;
  const TMaskState* MaskOwner = nullptr;
  uint8_t* Pixels = nullptr;  // the bottom stored row
  int32_t IsGlobal = 0;       // the buffer wraps a clipboard block
  // A copy of another buffer (a repeat pass's view of its base layer's picture): it owns no
  // file, yet keeps the mapping alive, so it stays readable after the base lets its own go.
  int32_t IsShared = 0;

  // Maps the open file as the picture. Attaching the file already attached changes nothing
  // and gives false. Any other call first detaches the present file (unmapped, closed,
  // deleted); no file then leaves the buffer detached with false. A file that cannot be
  // mapped or whose header is refused stays with the caller (errorId, when given, gets the
  // message: 442, 806, 807, 357 or BMP_HEIGHT_TOO_BIG_MSG); on success the buffer owns it and
  // the caller's pointer is null. An offset-coded buffer codes every pixel of the file. A
  // clipboard buffer takes no file (false); detaching it clears it.
  bool AttachFile(std::unique_ptr<TImgFile>& file, int* errorId = nullptr);
  // Detaches the file or clipboard block; always false.
  bool AttachFile(std::nullptr_t);

  // Makes a clipboard block the picture, after detaching another one. No block: true, the
  // buffer detached. A block whose info header is still all zero is taken as an empty picture
  // for InitDibHeader to fill; any other must pass the header check (false, errorId set).
  // The block is used in place, not offset-coded, and must not change size while attached.
  bool AttachGlobal(TDibBlock* block, int* errorId = nullptr);
  // Fills the info header and grey palette of the attached clipboard block for a picture of
  // width × height and the pixel size, and takes the picture's geometry from it. False when
  // the buffer holds no clipboard block, a size is outside 1..30000, or the block is too
  // short for the rows.
  bool InitDibHeader(int width, int height, double pixelSizeMm);
  // Writes the clipboard picture as a BMP file: a 14-byte file header, the whole block, then
  // zero bytes up to a multiple of 4. False for an empty or missing block or a failed write.
  bool WriteBmp(TImgFile& file) const;

  // Becomes a copy of the base that owns no file: the same pixels, geometry and mask link.
  // A base without pixels leaves this buffer detached.
  void ShareFrom(const TImgBuf& base);

  // Links a mask picture and the layer whose switches apply it. Only a mapped mask is linked
  // (true); otherwise the link is cleared (false).
  bool SetMask(const TImgBuf* maskBuf, const TMaskState* owner);
  // The buffer has a file with an open handle.
  bool IsAttached() const { return File && File->IsOpen(); }
  // The pixels of a mapped file are there: the buffer's own file or a shared copy of one.
  bool IsMapped() const { return IsAttached() || (IsShared && Pixels); }

  // First byte of a stored row (row 0 at the bottom), as stored: with the offset code.
  uint8_t* Row(int storedRow) const { return Pixels + static_cast<size_t>(storedRow) * Stride; }

  // The pixel with the offset code removed and the mask rule applied.
  uint8_t GetPixel(size_t offset) const override {
    uint8_t v = Pixels[offset];
    if (IsOffsetCoded) v = static_cast<uint8_t>(v - PixelOffsetCode(offset));
    if (IsMaskApplied()) v = ApplyMask(v, MaskBuf->GetPixel(offset));
    return v;
  }
  // The stored bytes while they read as they are: no offset code, no mask applied.
  const uint8_t* PlainPixels() const override {
    return IsOffsetCoded || IsMaskApplied() ? nullptr : Pixels;
  }
  // Stores the pixel, offset-coded when the buffer is.
  void SetPixel(size_t offset, uint8_t value) {
    Pixels[offset] = IsOffsetCoded ? static_cast<uint8_t>(value + PixelOffsetCode(offset)) : value;
  }
  // Copies columns max(x0, 0) .. min(x1, Width) - 1 of one row between the picture and the
  // buffer, whose first byte is column max(x0, 0). The row counts from the top unless
  // storedOrder is set. Reading applies the offset code and the mask rule, writing the offset
  // code. A row outside the picture or an empty column range copies nothing.
  void CopyRow(int row, uint8_t* buffer, bool toPicture, bool storedOrder, int x0, int x1);

 private:
  // The owner's switch is on and the mask still has its picture.
  bool IsMaskApplied() const {
    return MaskBuf && MaskOwner && MaskOwner->IsMaskOn && MaskBuf->Pixels;
  }
  uint8_t ApplyMask(uint8_t v, uint8_t mask) const {
    if (MaskOwner->MaskMode == 1) return mask != 0 ? 0 : v;
    return v < mask ? v : mask;
  }
  // Unmaps and closes, or lets the clipboard block go, and clears every field but
  // IsOffsetCoded.
  void Detach();
};
