// The planner's first two stages: commands read into a buffer of 20 (a range that stops
// before the end of its source is closed by an end command), and the buffered commands turned
// into segments of the ring.

#include "common/options/options_record.h"
#include "toolpath/time/vec_planner.h"
#include "toolpath/time/vec_time.h"

namespace {
constexpr double kAccMax = 50000;
// The specials that take a slot of the ring: codes 64..127.
bool IsSegmentCode(int code) { return (code & 0xC0) == 0x40; }
}  // namespace

void ReadVecCmds() {
  TVecPlanner& p = gVecPlanner;
  if (p.BufReady || p.ReadDone) return;
  // The source ended without a stop code: nothing more will come.
  if (p.NextRead > p.LastCmd) {
    p.SetError(PLAN_ERR_NO_STOP);
    return;
  }
  const bool zCorr = IsVecTimeZCorr();
  p.BufFirst = p.NextRead;
  int count = 0;
  for (;;) {
    TVecCmd c;
    if (!GetVecTimeCmd(p.NextRead, c)) {
      p.SetError(PLAN_ERR_NO_STOP);
      return;
    }
    TPlanCmd& e = p.Buf[count];
    if (p.EndAfterLast && p.NextRead == p.LastCmd) {
      e.Dx = VCMD_M30;
      e.Dy = 0;
      e.Dz = VEC_SPECIAL;
    } else {
      e.Dx = c.Dx;
      e.Dy = c.Dy;
      e.Dz = c.IsSpecial() || !zCorr ? c.Dz : static_cast<int16_t>(c.Dz + c.ZCorr);
    }
    ++p.NextRead;
    if (e.Dz == VEC_SPECIAL && IsPlanStopCode(static_cast<uint16_t>(e.Dx) & 0xFF)) {
      p.ReadDone = true;
      p.BufCount = count + 1;
      p.BufReady = true;
      return;
    }
    if (++count == PLAN_BUF) {
      p.BufCount = PLAN_BUF;
      p.BufReady = true;
      return;
    }
  }
}

void BuildPlanSegs() {
  TVecPlanner& p = gVecPlanner;
  if (!p.BufReady || p.EndPlanned) return;
  int free = p.ExecPos - p.WritePos;
  if (free <= 0) free += PLAN_RING;
  if (free < PLAN_FREE) return;
  const int accLimits[3] = {XOptions.MillAMax_X, XOptions.MillAMax_Y, XOptions.MillAMax_Z};
  for (int i = 0; i < p.BufCount; ++i) {
    const TPlanCmd& e = p.Buf[i];
    if (e.Dz == VEC_SPECIAL) {
      const int code = static_cast<uint16_t>(e.Dx) & 0xFF;
      const int param = static_cast<uint16_t>(e.Dx) >> 8;
      const int value = static_cast<uint16_t>(e.Dy);
      if (IsSegmentCode(code)) {
        TPlanSeg& s = p.Ring[p.WritePos];
        s = TPlanSeg{};
        s.Cmd = p.BufFirst + i;
        s.Delta[0] = code;
        s.Delta[1] = value;
        s.Delta[2] = param;
        s.Feed = PLAN_SPECIAL_FEED;
        s.Flags = SEG_SPECIAL;
        p.WritePos = TVecPlanner::Next(p.WritePos);
      } else if (code == VCMD_FEED) {
        p.CurFeed = value * 10 + (param ? PLAN_RAPID : 0);
      } else if (code == VCMD_Z_UP || code == VCMD_Z_DOWN) {
        p.TwoPos = code == VCMD_Z_DOWN;
      }
      continue;
    }
    const int16_t delta[3] = {e.Dx, e.Dy, e.Dz};
    TPlanSeg s;
    bool moves = false;
    for (int k = 0; k < p.NAxes; ++k) {
      s.Delta[k] = delta[k];
      s.Len[k] = delta[k] * p.Step[k];
      moves = moves || delta[k] != 0;
    }
    if (!moves) continue;
    s.Cmd = p.BufFirst + i;
    s.Feed = p.CurFeed & ~PLAN_RAPID;
    s.Flags = p.CurFeed & PLAN_RAPID;
    s.L = VecLength(s.Len);
    s.Acc = LimitByAxes(kAccMax, s, accLimits);
    p.Ring[p.WritePos] = s;
    p.WritePos = TVecPlanner::Next(p.WritePos);
  }
  p.BufReady = false;
}
