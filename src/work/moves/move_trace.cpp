#include "work/moves/move_trace.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/step_grid.h"
#include "trace/trace_kinds.h"
#include "work/moves/move_flags.h"

namespace {

// The reference sequence drives each axis against its switch: Z up, then Y and X back.
constexpr int32_t REF_RUN = 2000000000;
// The status bits of a machine that must stop before a lifted move.
constexpr uint32_t MXS_PAUSE_BEFORE_LIFT = 0xBC0;

TFrame MoveFrame(uint16_t flags, int32_t dx, int32_t dy, int32_t dz) {
  TFrame f{};
  f.kind = FRM_MOVE;
  f.flags = flags;
  f.dx = dx;
  f.dy = dy;
  f.dz = dz;
  return f;
}

TFrame KindFrame(int16_t kind) {
  TFrame f{};
  f.kind = kind;
  return f;
}

bool IsFarXY(int32_t dx, int32_t dy) {
  return std::abs(int64_t{dx}) > MmToSteps(0, 1.0) || std::abs(int64_t{dy}) > MmToSteps(1, 1.0);
}

// The lift of a lifted move: up to the safe Z above the workpiece zero point, never above the
// machine's top (0); 0 when the tool is there already.
int32_t LiftSteps(const TMovePos& m, const TMxState& s, const TWpz& w) {
  int64_t lift = std::max<int64_t>(0, int64_t{m.zsafe} - s.Z + w.Z);
  lift = std::min<int64_t>(lift, -int64_t{s.Z});
  return static_cast<int32_t>(std::max<int64_t>(0, lift));
}

void AddPositionMove(std::vector<TFrame>& frames, const TMovePos& m, const TMxState& s,
                     const TWpz& w, int32_t dx, int32_t dy, bool abs) {
  const uint16_t rel = abs ? 0 : MVF_RELATIVE;
  const bool refKnown = (s.Flags & MXS_REF_KNOWN) != 0;
  if (!(m.Flags & REF) && refKnown && m.zsafe != NO_ZSAFE) {
    if (s.Flags & MXS_PAUSE_BEFORE_LIFT) frames.push_back(MoveFrame(MVF_PAUSE, 0, 0, 0));
    if (IsFarXY(dx, dy)) {
      const int32_t lift = LiftSteps(m, s, w);
      if (lift >= 1) {
        frames.push_back(MoveFrame(rel, 0, 0, lift));
        frames.push_back(MoveFrame(rel, dx, dy, 0));
        frames.push_back(MoveFrame(rel, 0, 0, w.Z - s.Z - lift));
        return;
      }
    }
  }
  const bool lockZ = (m.Flags & LOCKZ) != 0;
  const bool zFirst = m.z >= 1 && !lockZ;
  uint16_t flags = rel;
  if (m.Flags & OUTZSW) flags |= MVF_OUTZSW;
  if (lockZ) flags |= MVF_LOCKZ;
  const TFrame first =
      zFirst ? MoveFrame(flags, 0, 0, m.z) : MoveFrame(flags, dx, dy, lockZ ? 0 : m.z);
  if (first.dx || first.dy || first.dz) frames.push_back(first);
  if (zFirst) frames.push_back(MoveFrame(rel, dx, dy, 0));
}

}  // namespace

std::vector<TFrame> MakeMoveFrames(const TMovePos& m, const TMxState& s, const TWpz& w,
                                   int traceKind, bool abs) {
  std::vector<TFrame> frames{KindFrame(FRM_START)};
  if (m.Flags & REF) {
    frames.push_back(MoveFrame(MVF_REF, 0, 0, REF_RUN));
    frames.push_back(MoveFrame(MVF_REF, 0, -REF_RUN, 0));
    frames.push_back(MoveFrame(MVF_REF, -REF_RUN, 0, 0));
    frames.push_back(MoveFrame(MVF_PAUSE, 0, 0, 0));
  }
  if (m.Flags & POS) {
    int32_t dx = m.x;
    int32_t dy = m.y;
    if (traceKind == TR_BMP) {
      dx = SnapToStepGrid(dx, 0, XOptions);
      dy = SnapToStepGrid(dy, 1, XOptions);
    }
    AddPositionMove(frames, m, s, w, dx, dy, abs);
  }
  frames.push_back(KindFrame(FRM_END));
  // Each frame is placed where the one before it stood, moved by its own step; the first move
  // starts at the machine's position in work coordinates.
  if (frames.size() > 1) {
    frames[1].x = s.X - w.X;
    frames[1].y = s.Y - w.Y;
    for (size_t i = 2; i < frames.size(); ++i) {
      TFrame& f = frames[i];
      const bool move = f.kind == FRM_MOVE;
      f.x = frames[i - 1].x + (move ? f.dx : 0);
      f.y = frames[i - 1].y + (move ? f.dy : 0);
    }
  }
  return frames;
}

void BuildMoveTrace(const TMovePos& m, const TMxState& s, const TWpz& w, int traceKind) {
  const std::vector<TFrame> frames = MakeMoveFrames(m, s, w, traceKind, IsAbsCoordsOn());
  {
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& list = gFrameSet.Lists[TR_MOVE];
    list.Clear();
    list.kind = TR_MOVE;
    list.InitArray();
    for (size_t i = 0; i < frames.size(); ++i) list.SetFrame(static_cast<int>(i), frames[i]);
  }
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Loop.WFrame = 0;
}
