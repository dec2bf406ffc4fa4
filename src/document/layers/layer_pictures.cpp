/*
 * Gives access to a raster layer's pictures and handles the files behind them. The accessors go
 * through GetRasterLyr, which turns a slot into a layer or refuses it, and then choose between the
 * picture and the working picture. The view functions build a drawing header and pick the image
 * and size to show from a state snapshot read beforehand. The file helpers copy, move, delete and
 * map working files, and ReopenLyrImgFile combines them to replace a picture or mask.
 */
#include "document/layers/layer_pictures.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/files/file_info.h"
#include "common/files/file_replace.h"
#include "common/files/le_bytes.h"
#include "common/options/options_record.h"
#include "common/frame/state_queries.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/view_services.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/bmp_row_order.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t INFO_SIZE_FIELD = 0, INFO_IMAGE_SIZE_FIELD = 20, INFO_COLORS_USED_FIELD = 32;

int ClampInt(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

// The value at column x of the row y counted from the top, both clamped into the picture.
uint8_t PixelFromTop(const TImgBuf& img, int x, int y) {
  x = ClampInt(x, 0, img.Width - 1);
  y = ClampInt(y, 0, img.Height - 1);
  // Rows are stored bottom-up: with a height of 10, row 0 from the top is stored row 9.
  const size_t stored = static_cast<size_t>(img.Height - 1 - y);
  return img.GetPixel(stored * static_cast<size_t>(img.Stride) + static_cast<size_t>(x));
}

bool HasPixels(const TImgBuf& img) { return img.Pixels && img.Width > 0 && img.Height > 0; }

// The lower bound of 1 keeps the divisors and zoom steps made from this size above zero.
int CellSize(const TMaterial& m) { return std::max(1, m.CombM); }

}  // namespace

TLayer* GetRasterLyr(int slot) {
  if (!gLayers) return nullptr;
  if (slot == -1) slot = gLayers->CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  TLayer& l = gLayers->GetLyr(slot);
  // The placeholder also carries the raster or vector flag, so it has to be excluded by its own
  // flag.
  if (!l.IsUsed() || !l.IsRaster() || (l.Flags & LF_PLACEHOLDER)) return nullptr;
  return &l;
}

TImgBuf* GetLyrImgBuf(int slot) {
  TLayer* l = GetRasterLyr(slot);
  if (!l) return nullptr;
  return l->WorkImg.IsMapped() ? &l->WorkImg : &l->Img;
}

int GetLyrImgWidth(bool working, int slot) {
  const TLayer* l = GetRasterLyr(slot);
  if (!l) return 0;
  return working && l->WorkImg.IsMapped() ? l->WorkImg.Width : l->Img.Width;
}

int GetLyrImgHeight(bool working, int slot) {
  const TLayer* l = GetRasterLyr(slot);
  if (!l) return 0;
  return working && l->WorkImg.IsMapped() ? l->WorkImg.Height : l->Img.Height;
}

// Returns -1 for "no value", which no pixel byte can be, so a caller can tell it from a real 0.
int GetLyrPixelAt(int x, int y) {
  const TLayer* l = GetRasterLyr(-1);
  if (!l) return -1;
  const bool layoutView = IsStone();
  const bool workMapped = l->WorkImg.IsMapped();
  // One combined-method cell covers n by n pixels here, so the whole square is read and its
  // largest value stands for it. At the right and bottom edges the clamping reads the border
  // pixels again, which cannot raise the maximum.
  if (l->Material.MtMode == MT_COMBINED && !XOptions.IsHiResComb && !layoutView) {
    const TImgBuf& src = workMapped ? l->WorkImg : l->Img;
    if (!HasPixels(src)) return -1;
    const int n = CellSize(l->Material);
    int best = 0;
    for (int dy = 0; dy < n; ++dy)
      for (int dx = 0; dx < n; ++dx) best = std::max<int>(best, PixelFromTop(src, x + dx, y + dy));
    return best;
  }
  // The layout view reads the picture even when a working picture is mapped.
  const TImgBuf& src = (layoutView || !workMapped) ? l->Img : l->WorkImg;
  if (!HasPixels(src)) return -1;
  return PixelFromTop(src, x, y);
}

int ReopenLyrImgFile(const std::string& path, int slot, bool mask) {
  TLayer* l = GetRasterLyr(slot);
  if (!l || l->IsRepeat() || !FileExists(path)) return 0;
  const bool cell = mask && l->Material.MtMode == MT_COMBINED;
  TImgBuf& buf = !mask ? l->Img : cell ? l->CellMask : l->Mask;
  const std::string& target = !mask ? l->ImgPath : cell ? l->CellMaskPath : l->MaskPath;
  if (mask) {
    // The pictures let go of the mask before its buffer is detached below, so that neither keeps a
    // link to a mask that is going away.
    l->Img.SetMask(nullptr, nullptr);
    l->WorkImg.SetMask(nullptr, nullptr);
  }
  // The old file is detached before its path is overwritten. If the copy then fails, the buffer
  // stays without a file and the result is 0.
  buf.AttachFile(nullptr);
  if (!IsSameFile(path, target) && !CopyLyrFile(path, target)) return 0;
  return (mask ? MapLyrMaskFile(buf, target) : MapLyrFile(buf, target)) ? 1 : 0;
}

bool PadFileTo4(TImgFile& file) {
  const int64_t length = file.Length();
  if (length < 0) return false;
  // Rounds up to a multiple of 4: 5 becomes 8, while 8 stays 8 and needs no write.
  const uint64_t padded = (static_cast<uint64_t>(length) + 3) / 4 * 4;
  return padded == static_cast<uint64_t>(length) || file.SetLength(padded);
}

std::optional<TViewBmpHeader> GetViewBmpHeader(const TLayer& layer) {
  const TImgBuf& img = layer.Img;
  if (IsStone() || !layer.IsUsed() || !layer.IsRaster() || !img.IsMapped() || !img.InfoHeader)
    return std::nullopt;
  TViewBmpHeader header{};
  uint8_t* info = header.data();
  uint8_t* palette = info + BMP_INFO_HEADER_SIZE;
  std::memcpy(info, img.InfoHeader, BMP_INFO_HEADER_SIZE);
  // The view reads the palette right after a 40-byte header, whatever the file's header was.
  PutLe32(info + INFO_SIZE_FIELD, BMP_INFO_HEADER_SIZE);
  // The size fields are set after the copy above, which would otherwise put the file's own values
  // back.
  PutLe32(info + INFO_IMAGE_SIZE_FIELD, 0u);
  if (img.Palette) {
    std::memcpy(palette, img.Palette, BMP_PALETTE_SIZE);
  } else {
    // Without a palette in the file, entry i becomes the grey (i, i, i), so pixel values show as
    // brightness.
    for (uint32_t i = 0; i < 256; ++i) {
      uint8_t* e = palette + 4 * i;
      e[0] = e[1] = e[2] = static_cast<uint8_t>(i);
      e[3] = 0;
    }
    // In a BMP header, 0 colours used means the full palette for the bit depth, which matches the
    // 256 entries just written.
    PutLe32(info + INFO_COLORS_USED_FIELD, 0u);
  }
  return header;
}

bool IsWholeZoom(const TMaterial& material, int zoom) {
  if (!IsEngraveMode()) return false;
  const int method = material.MtMode;
  const bool applies = method == MT_DOT || method == MT_COMBINED ||
                       (method == MT_AMPLITUDE && material.AmpRaster == 2);
  if (!applies) return false;
  // With a cell size of 4 the step is 400, so a zoom of 800 is whole and 600 is not. Other cases
  // step by 100.
  const int step = method == MT_COMBINED && !XOptions.IsHiResComb ? 100 * CellSize(material) : 100;
  return zoom % step == 0;
}

TLyrViewState ReadLyrViewState() {
  IStonePreviewServices& s = StonePreviewServices();
  TLyrViewState v;
  v.Zoom = ViewServices().GetZoom();
  v.ShowsStonePreview = s.IsStonePreviewShown();
  // Readiness is asked for only while the preview is shown, so a hidden preview is reported as not
  // ready.
  v.IsStonePreviewReady = v.ShowsStonePreview && s.IsStonePreviewReady();
  v.StonePreview = s.GetStonePreviewImg();
  return v;
}

// Without a usable current layer the result keeps a null image and zero size, so callers must test
// Img before using it.
TShownImage GetShownLyrImage(const TLyrViewState& view, bool noPreview) {
  TShownImage shown;
  const TLayer* l = GetRasterLyr(-1);
  if (!l) return shown;
  const TMaterial& m = l->Material;
  const TImgBuf* img = &l->Img;
  int divisor = 1;
  if (IsEngraveMode()) {
    if (view.ShowsStonePreview && view.IsStonePreviewReady && !noPreview && view.StonePreview) {
      img = view.StonePreview;
      if (m.MtMode != MT_COMBINED)
        divisor = 4;
      else
        divisor = XOptions.IsHiResComb ? 1 : CellSize(m);
    } else if (m.MtMode != MT_COMBINED && IsWholeZoom(m, view.Zoom) && l->WorkImg.IsMapped()) {
      img = &l->WorkImg;
    }
  }
  shown.Img = img;
  // The 64-bit product keeps width × zoom from overflowing int. A preview 2000 wide at zoom 150
  // with divisor 4 shows as 2000 * 150 / 400 = 750.
  const int64_t scale = static_cast<int64_t>(divisor) * 100;
  shown.Width = static_cast<int>(static_cast<int64_t>(img->Width) * view.Zoom / scale);
  shown.Height = static_cast<int>(static_cast<int64_t>(img->Height) * view.Zoom / scale);
  return shown;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  // The error-code form does not throw when a path cannot be examined; such paths count as
  // different files.
  return fs::equivalent(a, b, ec) && !ec;
}

bool CopyLyrFile(const std::string& from, const std::string& to) {
  // Copying a file onto itself is skipped, and success then only means that the file exists.
  if (IsSameFile(from, to)) return FileExists(to);
  return ReplaceFileWithCopyOf(to, from);
}

bool CopyUndoFile(const std::string& from, const std::string& to) {
  if (IsSameFile(from, to)) return FileExists(to);
  return ReplaceFileWithCopyOf(to, from, false);
}

bool CopyWorkingFile(const std::string& from, const std::string& to) {
  return CopyUndoFile(from, to);
}

bool MoveLyrFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  // A rename cannot cross file systems; that case returns false, and no copy is tried instead.
  fs::rename(from, to, ec);
  return !ec;
}

void DeleteLyrFile(const std::string& path) {
  if (path.empty()) return;
  // The results of both calls are ignored, so a file that is already gone is no error.
  chmod(path.c_str(), S_IRUSR | S_IWUSR);
  std::remove(path.c_str());
}

std::string FormatPathText(int textId, const std::string& path) {
  const std::string fmt = LoadStr(textId);
  // The first call only measures the text. The buffer gets one more byte for the terminator, which
  // the final resize cuts off. If formatting fails, the raw format text is returned.
  const int n = std::snprintf(nullptr, 0, fmt.c_str(), path.c_str());
  if (n < 0) return fmt;
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), fmt.c_str(), path.c_str());
  text.resize(static_cast<size_t>(n));
  return text;
}

bool MapLyrFile(TImgBuf& buf, const std::string& path, int* errorId) {
  if (errorId) *errorId = 0;
  // When the file cannot be opened, the buffer is left detached and errorId stays 0; only
  // AttachFile can put a message there.
  auto file = TImgFile::Open(path, true);
  if (!file) {
    buf.AttachFile(nullptr);
    return false;
  }
  return buf.AttachFile(file, errorId);
}

bool MapLyrMaskFile(TImgBuf& buf, const std::string& path, int* errorId) {
  if (errorId) *errorId = 0;
  auto file = TImgFile::Open(path, true);
  // The rows are turned round in the file before it is attached, so the buffer never maps a mask
  // in the wrong order.
  if (!file || !StoreRowsBottomUp(*file)) {
    buf.AttachFile(nullptr);
    return false;
  }
  return buf.AttachFile(file, errorId);
}
