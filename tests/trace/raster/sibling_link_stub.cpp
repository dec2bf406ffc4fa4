// STAND-IN, deleted when the branches merge: simple versions of the builder's set-up, map and
// time-model functions and of the frame list's array, written in parallel on other branches.
// They are just enough for the cell tests, which give the builder a hand-made map; SnapToGrid
// and MoveTime follow the real formulas, GetMoveTime a plain ramp-free model.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "common/motion/step_dividers.h"
#include "raster/pictures/img_file.h"
#include "trace/frames/frame_list.h"
#include "trace/raster/bmp_trace.h"

TBmpTrace::TBmpTrace(const char* name) : FileName(name ? name : "") {}
TBmpTrace::~TBmpTrace() = default;

int TBmpTrace::SetMapFile(std::unique_ptr<TImgFile> file) {
  File = std::move(file);
  Map = nullptr;
  return 0;
}

// The tests set Map themselves.
int TBmpTrace::LoadCellMap() { return Map != nullptr && !IsStopped(); }

void TBmpTrace::MarkRows(bool rowsOnly) {
  for (int row = 0; row < Rows; ++row) {
    uint8_t* m = MapRow(row);
    int first = -1, last = -1;
    for (int col = 0; col < Width; ++col) {
      if (m[col]) m[col] = CM_DOT;
      if (m[col] == CM_DOT) {
        if (first < 0) first = col;
        last = col;
      }
    }
    for (int col = 0; col < Width; ++col) {
      if (first < 0 || col < first || col > last) {
        if (m[col] == 0) m[col] = CM_OUTSIDE;
      } else if (rowsOnly) {
        m[col] = CM_DOT;
      }
    }
  }
  if (rowsOnly) return;
  for (int row = 0; row < Rows; ++row) {
    uint8_t* m = MapRow(row);
    int prev = -1;
    for (int col = 0; col < Width; ++col) {
      if (m[col] != CM_DOT) continue;
      if (prev >= 0 && col - prev - 1 > 0 && col - prev - 1 <= BridgeCells - 1)
        for (int c = prev + 1; c < col; ++c) m[c] = CM_GAP;
      prev = col;
    }
  }
}

void TBmpTrace::DropLooseBridges() {}

// The tests keep HoleCells 0, with which no hole is engraved through.
void TBmpTrace::FillHoles(int) {}

int32_t TBmpTrace::SnapToGrid(int column, bool up) const {
  const int64_t p = int64_t{column} * CellSize;
  int64_t q = 0;
  if (up) {
    const int64_t t = p + CellSize;
    q = t >= 0 ? (t + GridPitch - 1) / GridPitch : -((-t) / GridPitch);
  } else {
    q = p >= 0 ? p / GridPitch : -((-p + GridPitch - 1) / GridPitch);
  }
  return static_cast<int32_t>(q << GridShiftX);
}

int TBmpTrace::GetMoveTime(int axis, int steps, bool atWorkSpeed) const {
  const int c = std::abs(steps);
  if (c == 0) return 0;
  const bool y = axis == AXIS_Y;
  const int ramp = y ? RampStepsY : RampStepsX;
  const int rampTime = y ? RampTimeY : RampTimeX;
  const int period = y ? PeriodFastY : (atWorkSpeed ? PeriodWork : PeriodFastX);
  if (c >= ramp) return period * (c - ramp) + 2 * rampTime;
  return 2 * period * c;
}

int TBmpTrace::MoveTime(int dx, int dy) const {
  const int k = dx != 0 && dy != 0 ? 2 : 1;
  return GetMoveTime(AXIS_X, dx, false) + GetMoveTime(AXIS_Y, dy, false) + k * (MoveDelay + 1);
}

void TFrameList::InitArray() {
  hasArray = true;
  bigGrowth = true;
  frames.clear();
}

void TFrameList::SetFrame(int i, const TFrame& frame) {
  if (!hasArray || i < 0) return;
  if (static_cast<size_t>(i) >= frames.size()) frames.resize(static_cast<size_t>(i) + 1, TFrame{});
  frames[static_cast<size_t>(i)] = frame;
}

int TFrameList::GetCount() const { return static_cast<int>(frames.size()); }

int TFrameList::GetFrame(int i, TFrame& out) const {
  out = TFrame{};
  if (i < 0 || static_cast<size_t>(i) >= frames.size()) return 0;
  out = frames[static_cast<size_t>(i)];
  return 1;
}
