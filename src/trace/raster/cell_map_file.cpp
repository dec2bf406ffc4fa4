#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

#include "common/files/populate_pages.h"
#include "common/system/available_memory.h"
#include "document/layers/layer.h"
#include "raster/material/material.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_keep.h"
#include "trace/raster/cell_map_rows.h"

namespace {

// Unmaps the builder's map and closes and deletes its file, if it has one. A file is deleted
// only after its view is gone.
void DropMap(TBmpTrace& t, const std::string* keepPath) {
  if (t.Map) munmap(t.Map, t.MapSize);
  t.Map = nullptr;
  t.MapSize = 0;
  if (!t.File) return;
  const std::string path = t.File->Path();
  t.File.reset();
  // A new file of the same name has already taken the name over: it must stay.
  if (!keepPath || *keepPath != path) unlink(path.c_str());
}

// The work file made anew, at its whole length; null (and nothing left behind) when it cannot
// be made.
std::unique_ptr<TImgFile> CreateWorkFile(const std::string& path, uint64_t length) {
  auto file = TImgFile::Create(path);
  if (!file) return nullptr;
  if (!file->SetLength(length)) {
    file.reset();
    unlink(path.c_str());
    return nullptr;
  }
  return file;
}

// A zeroed map of the process's own memory, as a new work file reads; false when there is no
// room. Large pages are asked for: the map is written whole right away, page by page otherwise.
bool MapMemory(TBmpTrace& t, size_t size) {
  void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (view == MAP_FAILED) return false;
  AskLargePages(view, size);
  t.Map = static_cast<uint8_t*>(view);
  t.MapSize = size;
  return true;
}

// Maps each picture byte to its cell: a dot (128) or empty. With tone masks a pixel stays a
// dot only when its tone's bit, bit (v >> 2) of the 64-bit mask, is set.
std::array<uint8_t, 256> MakeDotTable(uint32_t mask0, uint32_t mask1) {
  std::array<uint8_t, 256> table{};
  const uint64_t mask = (uint64_t{mask1} << 32) | mask0;
  for (int v = 1; v < 256; ++v) {
    const bool kept = mask == 0 || ((mask >> (v >> 2)) & 1) != 0;
    table[static_cast<size_t>(v)] = kept ? CM_LOADED : CM_EMPTY;
  }
  return table;
}

}  // namespace

int TBmpTrace::SetMapFile(std::unique_ptr<TImgFile> file) {
  DropMap(*this, file ? &file->Path() : nullptr);
  if (!file) return 0;
  const int64_t length = file->Length();
  void* view = MAP_FAILED;
  if (length > 0 && file->IsWritable())
    view = mmap(nullptr, static_cast<size_t>(length), PROT_READ | PROT_WRITE, MAP_SHARED,
                file->Handle(), 0);
  if (view == MAP_FAILED) {
    const std::string path = file->Path();
    file.reset();
    unlink(path.c_str());
    return 0;
  }
  Map = static_cast<uint8_t*>(view);
  MapSize = static_cast<size_t>(length);
  File = std::move(file);
  return 1;
}

int TBmpTrace::WriteFilledRows(int32_t width, int32_t rows, uint8_t value) {
  DropMap(*this, nullptr);
  if (width <= 0 || rows <= 0) return 0;
  const uint64_t size = static_cast<uint64_t>(width) * static_cast<uint64_t>(rows);
  // A map the memory cannot comfortably hold goes to the work file all the same, whose pages
  // the system may write out.
  const bool inMemory = MapInMemory && size <= AvailableMemoryBytes() / 2;
  if (inMemory ? !MapMemory(*this, static_cast<size_t>(size))
               : !SetMapFile(CreateWorkFile(FileName, size)))
    return 0;
  Width = width;
  Rows = rows;
  // A new file or memory map reads as zeros already.
  if (value != 0) {
    for (int32_t y = 0; y < rows; ++y) {
      if (IsStopped()) {
        DropMap(*this, nullptr);
        return 0;
      }
      std::memset(MapRow(y), value, static_cast<size_t>(width));
    }
  }
  return 1;
}

int TBmpTrace::CreateEmpty(int width, int height, int cell, uint8_t value) {
  DropMap(*this, nullptr);
  if (cell <= 0 || width < 0 || height < 0) return 0;
  if (!WriteFilledRows(width / cell + 1, height / cell + 1, value)) return 0;
  CellSize = cell;
  CellSizeCopy = cell;
  return 1;
}

int TBmpTrace::LoadCellMap() {
  DropMap(*this, nullptr);
  if (TraceMode != 0 || !Picture || CellSize <= 0 || Width <= 0 || Rows <= 0) return 0;
  const int32_t margin = GridPitch > 0 ? (GridPitch + CellSize - 1) / CellSize : 0;
  const int32_t width = Width + margin;
  const uint64_t size = static_cast<uint64_t>(width) * static_cast<uint64_t>(Rows);
  // The rows go straight into the mapped file: the map is never held twice. A kept map holds
  // the last build's values, a new file zeros.
  const bool kept = Keep && Keep->Lend(*this, static_cast<size_t>(size));
  if (!kept && !SetMapFile(CreateWorkFile(FileName, size))) return 0;
  const int32_t inner = Width;
  Width = width;

  std::lock_guard lock(gFrameSet.Lock);
  const TRect rect = gFrameSet.Rect;
  const bool toneMasks = gFrameSet.ToneMask0 != 0 || gFrameSet.ToneMask1 != 0;
  const auto dots = MakeDotTable(static_cast<uint32_t>(gFrameSet.ToneMask0),
                                 static_cast<uint32_t>(gFrameSet.ToneMask1));
  const int32_t x0 = rect.left;
  const int32_t firstCol = std::max(x0, 0);
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) {
      DropMap(*this, nullptr);
      Width = inner;
      return 0;
    }
    uint8_t* row = MapRow(y);
    // Cells the picture does not cover, and the margin, are zeros: a new file's already.
    if (kept) std::memset(row, 0, static_cast<size_t>(width));
    if (firstCol - x0 < inner) {
      uint8_t* dest = row + (firstCol - x0);
      Picture->CopyRow(rect.top + y, dest, false, false, x0, x0 + inner);
      const int32_t n = std::min(inner, Picture->Width - x0) - (firstCol - x0);
      if (toneMasks) {
        for (int32_t i = 0; i < n; ++i) dest[i] = dots[dest[i]];
      } else if (n > 0) {
        SetNonZero(dest, n, CM_LOADED);
      }
    }
  }

  // Combined method: the grey picture's cells are CombM times larger than the dots; every
  // cell of grey engraves its whole block.
  if (toneMasks || gFrameSet.MtMode != MT_COMBINED || !Layer || !Layer->Img.Pixels) return 1;
  TImgBuf& grey = Layer->Img;
  const int32_t m = gFrameSet.CombM > 1 && Picture->Width >= grey.Width * gFrameSet.CombM
                        ? gFrameSet.CombM
                        : 1;
  std::vector<uint8_t> greyRow(static_cast<size_t>(grey.Width));
  const int32_t gx0 = x0 >= 0 ? x0 / m : 0;
  const int32_t gx1 = std::min((x0 + inner + m - 1) / m, grey.Width);
  if (gx0 >= gx1) return 1;
  int32_t loaded = -1;
  for (int32_t y = 0; y < Rows; ++y) {
    if (IsStopped()) {
      DropMap(*this, nullptr);
      Width = inner;
      return 0;
    }
    if (rect.top + y < 0) continue;
    const int32_t gy = (rect.top + y) / m;
    if (gy != loaded) {
      std::fill(greyRow.begin(), greyRow.end(), 0);
      grey.CopyRow(gy, greyRow.data() + gx0, false, false, gx0, gx1);
      loaded = gy;
    }
    uint8_t* row = MapRow(y);
    for (int32_t gx = gx0; gx < gx1; ++gx) {
      const uint8_t g = greyRow[static_cast<size_t>(gx)];
      if (g == 0) continue;
      const int32_t a = std::max(gx * m - x0, 0);
      const int32_t b = std::min((gx + 1) * m - x0, inner);
      if (a < b) std::memset(row + a, g, static_cast<size_t>(b - a));
    }
  }
  return 1;
}
