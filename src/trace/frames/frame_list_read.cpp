// Reading frames out of either kind of list: the frame itself, its two end points, and the
// frame as a micrometre vector command.

#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"

namespace {

constexpr int16_t READ_CMD_RECORD = 0x7fff;
constexpr int16_t READ_CMD_FEED = 254;
constexpr int16_t READ_CMD_END = '^';

int32_t StepsToMkm(int32_t steps, int axis) { return RoundToInt(StepsToMm(steps, axis) * 1000.0); }

}  // namespace

// The vector kind is read through ReadLineFileFrame, the others from the array in memory. The
// mirror is applied to the copy in out, so the stored frames stay unmirrored.
int TFrameList::GetFrame(int i, TFrame& out) const {
  if (kind == TR_VEC) {
    if (!ReadLineFileFrame(i, out)) return 0;
  } else {
    if (i < 0 || i >= static_cast<int>(frames.size())) {
      out = TFrame{};
      return 0;
    }
    out = frames[static_cast<size_t>(i)];
  }
  if (isMirror) {
    out.x += mirrorX;
    // Y is reflected, so dy must change sign with it: with mirrorY 1000, a move from y 300 by 50
    // becomes 700 by -50 and ends at 650, the mirror of 350.
    out.y = mirrorY - out.y;
    out.dy = -out.dy;
  }
  return 1;
}

int TFrameList::GetFramePoints(int i, int32_t start[2], int32_t end[2]) const {
  start[0] = start[1] = end[0] = end[1] = 0;
  TFrame f;
  if (!GetFrame(i, f)) return 0;
  if (kind == TR_VEC) {
    // In a vector list x, y is where the frame starts; in the other lists it is where the frame
    // ends, hence the subtraction of dx, dy below.
    start[0] = f.x;
    start[1] = f.y;
    end[0] = f.x + (f.kind == FRM_MOVE ? f.dx : 0);
    end[1] = f.y + (f.kind == FRM_MOVE ? f.dy : 0);
    return 1;
  }
  end[0] = f.x;
  end[1] = f.y;
  if (f.kind == FRM_MOVE) {
    start[0] = f.x - f.dx;
    start[1] = f.y - f.dy;
    return 1;
  }
  TFrame prev;
  // The previous frame also comes through GetFrame, so both points are mirrored alike. For frame 0
  // the start stays at (0, 0).
  if (i > 0 && GetFrame(i - 1, prev)) {
    start[0] = prev.x;
    start[1] = prev.y;
    // A raster line runs along its row: it ends on the row it starts on.
    if (f.kind == FRM_LINE) end[1] = prev.y;
  }
  return 1;
}

int TFrameList::GetFrameMkm(int i, TVecCmdMkm& out) const {
  out = TVecCmdMkm{};
  int32_t start[2], end[2];
  TFrame f;
  if (!GetFrame(i, f) || !GetFramePoints(i, start, end)) return 0;
  int result = 1;
  int32_t x = f.x, y = f.y;
  switch (f.kind) {
    case FRM_START:
      out.dx = READ_CMD_FEED;
      out.dy = static_cast<int16_t>(static_cast<int>(feed * 1000 / 10));
      out.dz = READ_CMD_RECORD;
      break;
    case FRM_MOVE:
      out.dx = static_cast<int16_t>(f.dx);
      out.dy = static_cast<int16_t>(f.dy);
      out.dz = static_cast<int16_t>(f.dz);
      // A move is reported from its start point, whichever end the list stores.
      x = start[0];
      y = start[1];
      break;
    case FRM_END:
      out.dx = READ_CMD_END;
      out.dz = READ_CMD_RECORD;
      break;
    // Other kinds return 0, yet the position and the index are still filled in.
    default: result = 0;
  }
  out.x = StepsToMkm(x, AXIS_X);
  out.y = StepsToMkm(y, AXIS_Y);
  out.penUp = i;
  return result;
}
