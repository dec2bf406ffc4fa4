/*
 * Thresholds the photo row by row and stores its joined dots as line frames between a start and an
 * end frame. The list belongs to the global gFrameSet and is cleared first; the set is marked
 * ready only after the last frame is stored.
 */
#include "raster_trace_frames.h"

#include <vector>

#include "bench_support.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

// Dark runs closer than this are engraved as one line.
constexpr int kJoinGap = 12;

TFrame Frame(int16_t kind, int32_t x, int32_t y, int32_t cell) {
  TFrame f{};
  f.kind = kind;
  f.x = x;
  f.y = y;
  f.line = cell;
  return f;
}

}  // namespace

bool IsHalftoneDot(uint8_t v, int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // v scales to 0..15: 0 marks every pixel, 128 gives 8 and marks half of them, 255 still marks
  // one in 16.
  return v * 16 / 256 <= m[y & 3][x & 3];
}

int BuildRasterTraceFrames(int size, int& midFrame) {
  TFrameList& list = gFrameSet.Lists[TR_BMP];
  list.Clear();
  list.InitArray();
  TPhoto photo(size, size);
  std::vector<uint8_t> row(static_cast<size_t>(size));
  int n = 0;
  list.SetFrame(n++, Frame(FRM_START, 0, 0, 0));
  midFrame = -1;
  for (int y = 0; y < size; ++y) {
    const int cell = y / kCellRows;
    if (y % kCellRows == 0 && y > 0) {
      TFrame move = Frame(FRM_MOVE, 0, y, cell);
      move.flags = FRF_FIRST | FRF_CELLMOVE;
      list.SetFrame(n++, move);
    }
    // Taken after the move is stored, so it indexes the frame that follows the move.
    if (midFrame < 0 && cell == size / kCellRows / 2) midFrame = n;
    photo.Row(size - 1 - y, row.data());
    int x = 0;
    while (x < size) {
      while (x < size && !IsHalftoneDot(row[static_cast<size_t>(x)], x, y)) ++x;
      if (x >= size) break;
      const int start = x;
      int last = x;
      // A dot at 10 joins one at 22 but not at 23; the pixels passed after last are blank, so the
      // search can resume at x.
      while (x < size && x - last <= kJoinGap) {
        if (IsHalftoneDot(row[static_cast<size_t>(x)], x, y)) last = x;
        ++x;
      }
      TFrame line = Frame(FRM_LINE, last + 1, y, cell);
      line.flags = FRF_FWD;
      line.l = {start, last + 1 - start, y};
      list.SetFrame(n++, line);
    }
  }
  list.SetFrame(n++, Frame(FRM_END, 0, size, (size - 1) / kCellRows));
  gFrameSet.State = TRS_READY;
  gFrameSet.Rect = {0, 0, size, size};
  return n;
}

