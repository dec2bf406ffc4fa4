// Decoding one channel of a Photoshop file into an 8-bit grey BMP picture: raw or PackBits
// rows, only those inside the picture, each checked against the file before the picture is
// made.


#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/files/populate_pages.h"
#include "document/psd/psd_reading.h"
#include "raster/pictures/bmp8_header.h"

namespace {

constexpr uint32_t COMPRESSION_RAW = 0, COMPRESSION_PACKBITS = 1;

// Two bytes of PackBits give at most 128 pixels.
constexpr int64_t PACKBITS_MAX_RUN = 128;

// Decodes one PackBits row of exactly width pixels; false when it gives another count.
bool UnpackRow(const uint8_t* src, int64_t count, uint8_t* out, int64_t width) {
  int64_t i = 0, o = 0;
  while (i < count && o < width) {
    const uint8_t n = src[i++];
    if (n < 128) {
      const int64_t run = n + 1;
      if (o + run > width || i + run > count) break;
      // Short runs are common in grainy pictures: a plain loop costs less than a call.
      if (run <= 16)
        for (int64_t k = 0; k < run; ++k) out[o + k] = src[i + k];
      else
        std::memcpy(out + o, src + i, static_cast<size_t>(run));
      i += run;
      o += run;
    } else if (n > 128) {
      const int64_t run = 257 - n;
      if (o + run > width || i >= count) break;
      const uint8_t v = src[i++];
      if (run <= 16)
        for (int64_t k = 0; k < run; ++k) out[o + k] = v;
      else
        std::memset(out + o, v, static_cast<size_t>(run));
      o += run;
    }
  }
  return o == width;
}

}  // namespace

double PsdPixelSizeMm(double ppi) { return ppi > 0 ? 25.4 / ppi : 0.0; }

int TPsdReading::CreatePicture(const std::string& path, int64_t width, int64_t height,
                               uint8_t fill, TImgBuf& picture) {
  if (width < 1 || width > BMP_MAX_SIDE || height < 1 || height > BMP_MAX_SIDE)
    return PSD_BMP_WRITE_ERROR;
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  std::unique_ptr<TImgFile> file = TImgFile::CreateBeside(path);
  if (!file) return WriteFailure(path, PSD_BMP_WRITE_ERROR);
  // The resolution of the Photoshop file goes into the picture through a header template.
  std::array<uint8_t, BMP_INFO_HEADER_SIZE> info{};
  std::array<uint8_t, BMP_PALETTE_SIZE> palette{};
  FillBitmapInfo8(info.data(), palette.data(), w, h, PsdPixelSizeMm(L.ResolutionY));
  TImgBuf tmpl;
  tmpl.InfoHeader = info.data();
  const uint64_t rows = static_cast<uint64_t>(Bmp8Stride(w)) * static_cast<uint64_t>(h);
  const uint64_t length = (BMP8_HEADER_SIZE + rows + 3) / 4 * 4;
  const bool written = WriteBmpHeader8(*file, w, h, &tmpl) && file->SetLength(length);
  tmpl.InfoHeader = nullptr;
  if (!written || !picture.AttachFile(file)) return PSD_BMP_WRITE_ERROR;
  PopulateForWrite(picture.ViewBase, picture.ViewSize);
  if (fill != 0) std::memset(picture.Pixels, fill, rows);
  return PSD_OK;
}

int TPsdReading::WriteFailure(const std::string& path, int code) {
  if (errno != ELOOP) return code;
  L.RefusedPath = path;
  return PSD_SYMLINK;
}

int TPsdReading::PlacePicture(TImgBuf& picture, const std::string& path) {
  if (!picture.File || !picture.File->PutInPlace()) return WriteFailure(path, PSD_BMP_WRITE_ERROR);
  L.Written.push_back(path);
  return PSD_OK;
}

int TPsdReading::ReadChannel(const TPsdLayer* layer, const TPsdChannel& ch, TPsdChannelUse use,
                             TImgBuf& picture, const std::string& path, bool& ignored) {
  ignored = false;
  // The picture's rectangle, and the part of the channel that lands in it.
  TPsdRect pic{ch.X, ch.Y, ch.X + ch.Width, ch.Y + ch.Height};
  TPsdRect clip = pic;
  if (use == TPsdChannelUse::Mask) {
    pic = layer->Rect;
    clip.Left = std::max(clip.Left, pic.Left);
    clip.Top = std::max(clip.Top, pic.Top);
    clip.Right = std::min(clip.Right, pic.Right);
    clip.Bottom = std::min(clip.Bottom, pic.Bottom);
    if (clip.Width() < 1 || clip.Height() < 1) {
      ignored = true;
      return PSD_OK;
    }
  }
  const int64_t width = ch.Width, height = ch.Height;
  const int64_t row0 = clip.Top - static_cast<int64_t>(ch.Y);
  const int64_t row1 = clip.Bottom - static_cast<int64_t>(ch.Y);
  const int64_t col0 = clip.Left - static_cast<int64_t>(ch.X);
  const int64_t col1 = clip.Right - static_cast<int64_t>(ch.X);

  TPsdCursor c(Src, ch.Offset);
  uint32_t compression = 0;
  if (!c.U16(compression)) return PSD_READ_ERROR;
  if (compression != COMPRESSION_RAW && compression != COMPRESSION_PACKBITS)
    return PSD_NOT_SUPPORTED;
  const bool packed = compression == COMPRESSION_PACKBITS;
  // Row byte counts: for the merged image those of every channel come first.
  const int64_t tableRows = use == TPsdChannelUse::Merged ? height * L.Channels : height;
  std::vector<uint32_t> counts;
  int64_t data = c.Position();
  if (packed) {
    const uint8_t* table = c.Peek(tableRows * 2);
    if (!table) return PSD_READ_ERROR;
    counts.resize(static_cast<size_t>(height));
    for (int64_t r = 0; r < height; ++r)
      counts[static_cast<size_t>(r)] = static_cast<uint32_t>(table[2 * r] << 8 | table[2 * r + 1]);
    data += tableRows * 2;
  }
  // Where the first row needed starts, checked with every row needed before the picture is made.
  int64_t at = data;
  if (packed) {
    const int64_t least = 2 * ((width + PACKBITS_MAX_RUN - 1) / PACKBITS_MAX_RUN);
    for (int64_t r = 0; r < row0; ++r) at += counts[static_cast<size_t>(r)];
    int64_t need = 0;
    for (int64_t r = row0; r < row1; ++r) {
      if (counts[static_cast<size_t>(r)] < least) return PSD_PARSE_ERROR;
      need += counts[static_cast<size_t>(r)];
    }
    if (!Src.Holds(at, need)) return PSD_READ_ERROR;
    PopulateForRead(Src.Data() + at, static_cast<size_t>(need));
  } else {
    at += row0 * width;
    if (!Src.Holds(at, (row1 - row0) * width)) return PSD_READ_ERROR;
    PopulateForRead(Src.Data() + at, static_cast<size_t>((row1 - row0) * width));
  }

  if (use != TPsdChannelUse::Alpha) {
    const uint8_t fill = use == TPsdChannelUse::Mask ? static_cast<uint8_t>(layer->MaskColour) : 0;
    const int code = CreatePicture(path, pic.Width(), pic.Height(), fill, picture);
    if (code != PSD_OK) return code;
  }
  if (picture.Width != pic.Width() || picture.Height != pic.Height()) return PSD_PARSE_ERROR;

  const bool contour = layer && layer->IsContour;
  std::vector<uint8_t> row(static_cast<size_t>(width));
  const int64_t x0 = clip.Left - static_cast<int64_t>(pic.Left);
  // A whole row that is copied as it is decodes straight into the picture.
  const bool direct = use != TPsdChannelUse::Alpha && col0 == 0 && col1 == width;
  for (int64_t r = row0; r < row1; ++r) {
    const int64_t y = ch.Y + r - static_cast<int64_t>(pic.Top);
    uint8_t* dst = picture.Row(static_cast<int>(picture.Height - 1 - y)) + x0;
    const uint8_t* src = nullptr;
    if (packed) {
      const int64_t count = counts[static_cast<size_t>(r)];
      if (!UnpackRow(Src.Data() + at, count, direct ? dst : row.data(), width))
        return PSD_PARSE_ERROR;
      at += count;
      if (direct) continue;
      src = row.data();
    } else {
      src = Src.Data() + at;
      at += width;
    }
    const uint8_t* from = src + col0;
    const size_t n = static_cast<size_t>(col1 - col0);
    if (use != TPsdChannelUse::Alpha) {
      std::memcpy(dst, from, n);
    } else {
      for (size_t k = 0; k < n; ++k) {
        const uint8_t v = contour ? static_cast<uint8_t>(255 - dst[k]) : dst[k];
        dst[k] = std::min(from[k], v);
      }
    }
  }
  return PSD_OK;
}
