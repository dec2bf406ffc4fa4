/*
 * Puts a generated raster trace into the global trace set for as long as a TRasterJob lives. The
 * job's own FrameList is the master copy: Build and SetFrame change it, and Install then copies
 * the whole of it into the TR_BMP list. The constructor replaces three key values of the set and
 * the destructor gives them back, so jobs that overlap must end in reverse order.
 */
#include "support/raster_job.h"

#include <mutex>

#include "support/engraving_task.h"
#include "trace/frame_set.h"
#include "trace/rows/dot_row.h"
#include "trace/trace_kinds.h"

namespace {

// Where the picture lies on the machine (steps), and the steps between its rows.
constexpr int32_t kOriginX = 0;
constexpr int32_t kOriginY = 500;
constexpr int32_t kRowSteps = 2;
constexpr int32_t kStepLen = 1600;

constexpr uint8_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

TFrame MakeFrame(int16_t kind, int32_t x, int32_t y) {
  TFrame f{};
  f.kind = kind;
  f.x = x;
  f.y = y;
  return f;
}

}  // namespace

TRasterJob::TRasterJob() {
  SavedKey[0] = gFrameSet.RampSteps;
  SavedKey[1] = gFrameSet.EffStepX;
  SavedKey[2] = gFrameSet.CpStep;
  gFrameSet.RampSteps = 0;
  gFrameSet.EffStepX = kStepLen;
  gFrameSet.CpStep = kStepLen;
  FrameList = {MakeFrame(FRM_START, kOriginX, kOriginY), MakeFrame(FRM_END, kOriginX, kOriginY)};
  Install();
}

TRasterJob::~TRasterJob() {
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.Lists[TR_BMP].Clear();
  }
  gFrameSet.RampSteps = SavedKey[0];
  gFrameSet.EffStepX = SavedKey[1];
  gFrameSet.CpStep = SavedKey[2];
  // Pixels is destroyed before Layer, so the pointer is cleared first and does not dangle while
  // Layer goes.
  Layer.Img.Pixels = nullptr;
}

void TRasterJob::Build(int width, int rows) {
  // Rows are padded to a multiple of 4 bytes: a width of 10 gives a stride of 12.
  const int32_t stride = (width + 3) / 4 * 4;
  Pixels.assign(static_cast<size_t>(stride * rows), 0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < width; ++c) {
      // The ramp darkens to the right; the dither turns its greys into dots.
      const int grey = (c * 256) / width;
      // The matrix gives thresholds from 8 to 248. At width 64, column 32 has grey 128 and meets
      // the thresholds 8, 200, 56 and 248 on four successive rows, so it has dots on the first and
      // third.
      const bool dot = grey > kBayer[r % 4][c % 4] * 16 + 8;
      // Rows are stored bottom up: trace row 0 is the last stored row.
      Pixels[static_cast<size_t>((rows - 1 - r) * stride + c)] = dot ? 255 : 0;
    }
  }
  Layer.Img.Pixels = Pixels.data();
  Layer.Img.Width = width;
  Layer.Img.Height = rows;
  Layer.Img.Stride = stride;

  FrameList.clear();
  FrameList.push_back(MakeFrame(FRM_START, kOriginX, kOriginY));
  for (int r = 0; r < rows; ++r) {
    const bool forward = r % 2 == 0;
    const int32_t y = kOriginY + r * kRowSteps;
    const int32_t start = kOriginX + (forward ? 0 : width);
    const int32_t end = kOriginX + (forward ? width : 0);
    // This reference holds only until the next push_back, which may move the frames, so the deltas
    // are taken before it. From row 0 to row 1 they are 0 and 2, as the odd row starts where the
    // even one ended.
    const TFrame& before = FrameList.back();
    TFrame move = MakeFrame(FRM_MOVE, start, y);
    move.dx = start - before.x;
    move.dy = y - before.y;
    move.dz = 0;
    FrameList.push_back(move);
    TFrame line = MakeFrame(FRM_LINE, end, y);
    line.flags = forward ? FRF_FWD : 0;
    line.l = {0, width, r};
    FrameList.push_back(line);
  }
  FrameList.push_back(MakeFrame(FRM_END, FrameList.back().x, FrameList.back().y));
  Install();
}

// Clearing and refilling happen under one lock, so a thread that takes the lock never meets a
// half-filled list.
void TRasterJob::Install() {
  std::lock_guard lock(gFrameSet.Lock);
  TFrameList& list = gFrameSet.Lists[TR_BMP];
  list.Clear();
  list.kind = TR_BMP;
  list.InitArray();
  for (size_t i = 0; i < FrameList.size(); ++i) list.SetFrame(static_cast<int>(i), FrameList[i]);
}

// The index must lie within the present frames; a later Build discards the change.
void TRasterJob::SetFrame(int i, const TFrame& frame) {
  FrameList[static_cast<size_t>(i)] = frame;
  Install();
}

void TRasterJob::Attach(TWorkThread& w, const TOptions& o) {
  SetEngravingTask(w, o);
  w.WorkLyr->Layer = &Layer;
}

// The frame before i gives the position the row starts from, so i must be at least 1. The buffer
// is cut to the length the row builder returns.
std::vector<uint8_t> TRasterJob::PackedRow(int i, int32_t nPreImp) const {
  const TFrame& f = FrameList[static_cast<size_t>(i)];
  TDotRowLink link;
  link.Layer = &Layer;
  link.NPreImp = nPreImp;
  std::vector<uint8_t> buffer(static_cast<size_t>(nPreImp + f.l.bw) + 8, 0);
  int64_t timeOut = 0;
  const int n = MakeFramePixRow(link, f, FrameList[static_cast<size_t>(i) - 1].x, buffer.data(),
                                timeOut, i);
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}
