/*
 * Reads a BMP's info header and palette without decoding its pixels. ReadBmpFileInfo maps a file
 * and passes it to ParseBmpFile, which checks the file header; ParseBmpDib takes a block that has
 * none. Both parsers end in ParseHeaders, which fills a local record and moves it to the caller
 * after the last check, so a refusal leaves info unchanged.
 */
#include "common/pictures/bmp_info.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files/regular_file.h"

namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint64_t kMinInfoSize = 40;
constexpr uint64_t kPaletteEntrySize = 4;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t U32(const uint8_t* p) {
  // Each byte is widened to unsigned before shifting; as an int, a top byte of 0x80 or more would
  // run into the sign bit.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

bool Refuse(int& errorId) {
  errorId = BMP_NOT_A_BITMAP_MSG;
  return false;
}

// Reads the info header at infoStart and the palette after it. The rows start where the file
// header says (pixelOffset), or, in a block without a file header (null), after the palette.
bool ParseHeaders(const uint8_t* data, uint64_t size, uint64_t infoStart,
                  const uint32_t* pixelOffset, TBmpInfo& info, int& errorId) {
  if (size < infoStart + kMinInfoSize) return Refuse(errorId);
  TBmpInfo bmp;
  const uint8_t* h = data + infoStart;
  bmp.InfoSize = U32(h);
  // The sum is 64-bit, so a huge InfoSize cannot wrap round and pass.
  if (bmp.InfoSize < kMinInfoSize || infoStart + bmp.InfoSize > size) return Refuse(errorId);
  bmp.Width = I32(h + 4);
  bmp.Height = I32(h + 8);
  bmp.Planes = U16(h + 12);
  bmp.BitCount = U16(h + 14);
  bmp.Compression = U32(h + 16);
  bmp.XPelsPerMeter = I32(h + 24);
  bmp.YPelsPerMeter = I32(h + 28);
  const uint32_t colorsUsed = U32(h + 32);
  if (bmp.Width <= 0 || bmp.Height == 0) return Refuse(errorId);

  uint64_t entries = 0;
  if (bmp.BitCount >= 1 && bmp.BitCount <= 8) {
    const uint64_t most = uint64_t{1} << bmp.BitCount;
    // An 8-bit picture with a count of 0 has 256 entries; a 4-bit one stating 17 is refused, as
    // its limit is 16.
    entries = colorsUsed == 0 ? most : colorsUsed;
    if (entries > most) return Refuse(errorId);
  }
  const uint64_t paletteStart = infoStart + bmp.InfoSize;
  const uint64_t paletteEnd = paletteStart + entries * kPaletteEntrySize;
  // The 32-bit limit keeps the cast to PixelOffset below from cutting the value short. With a
  // 40-byte info header and 256 colours, a file's palette ends at 14 + 40 + 1024 = 1078.
  if (paletteEnd > size || paletteEnd > UINT32_MAX) return Refuse(errorId);
  bmp.PixelOffset = pixelOffset ? *pixelOffset : static_cast<uint32_t>(paletteEnd);
  if (bmp.PixelOffset < paletteEnd || bmp.PixelOffset > size) return Refuse(errorId);
  if (bmp.Compression == 0) {
    // Widened before negating, because the lowest 32-bit height has no positive 32-bit
    // counterpart.
    const int64_t rows = bmp.Height < 0 ? -static_cast<int64_t>(bmp.Height) : bmp.Height;
    // Compared by division, so that no product of two header values can overflow.
    const uint64_t stride = bmp.Stride();
    // A BitCount of 0 gives a stride of 0, which must not reach the division.
    if (stride != 0 && static_cast<uint64_t>(rows) > (size - bmp.PixelOffset) / stride)
      return Refuse(errorId);
  }
  bmp.Palette.resize(entries);
  for (uint64_t i = 0; i < entries; ++i) {
    const uint8_t* e = data + paletteStart + i * kPaletteEntrySize;
    bmp.Palette[i] = {e[0], e[1], e[2], e[3]};
  }
  info = std::move(bmp);
  return true;
}

}  // namespace

uint64_t TBmpInfo::Stride() const {
  const uint64_t bits = static_cast<uint64_t>(Width > 0 ? Width : 0) * BitCount;
  // Five pixels of 24 bits make 120 bits, which round up to four 32-bit words, or 16 bytes.
  return (bits + 31) / 32 * 4;
}

bool ParseBmpFile(const uint8_t* data, uint64_t size, TBmpInfo& info, int& errorId) {
  errorId = 0;
  if (size < kFileHeaderSize + kMinInfoSize || data[0] != 'B' || data[1] != 'M')
    return Refuse(errorId);
  const uint32_t pixelOffset = U32(data + 10);
  return ParseHeaders(data, size, kFileHeaderSize, &pixelOffset, info, errorId);
}

bool ParseBmpDib(const uint8_t* dib, uint64_t size, TBmpInfo& info, int& errorId) {
  errorId = 0;
  return ParseHeaders(dib, size, 0, nullptr, info, errorId);
}

bool ReadBmpFileInfo(const std::string& path, TBmpInfo& info, int& errorId) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return Refuse(errorId);
  struct stat st {};
  // An empty file is refused here, since mmap does not accept a length of 0.
  if (fstat(fd, &st) != 0 || st.st_size <= 0) {
    close(fd);
    return Refuse(errorId);
  }
  const auto length = static_cast<uint64_t>(st.st_size);
  void* map = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping stays valid after the descriptor is closed.
  close(fd);
  if (map == MAP_FAILED) return Refuse(errorId);
  const bool ok = ParseBmpFile(static_cast<const uint8_t*>(map), length, info, errorId);
  // The palette was copied into info, so nothing there points into the mapping.
  munmap(map, length);
  return ok;
}
