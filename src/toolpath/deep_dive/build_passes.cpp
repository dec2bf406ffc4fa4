// The pass index cut from the command list: every run of feed moves along X on one Y.

#include <cstdlib>

#include "toolpath/deep_dive/count_table.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/model/toolpath.h"

namespace {

// Passes shorter than this (0.1 mm) are dropped.
constexpr int64_t DIVE_MIN_PASS_LENGTH = 1600;
// Commands between two asks whether to stop.
constexpr int BUILD_CANCEL_EVERY = 65536;
// The checker's lengths are 1/16000 mm and must keep their differences in 32 bits: a point
// further than this from the origin (about 67 m) is beyond any machine.
constexpr int64_t DIVE_MAX_COORD = INT32_MAX / 2;

struct TPassWalk {
  TDeepDive& Dd;
  TToolpath& Tp;
  TDivePass Open{};
  bool IsOpen = false;
  bool RapidMark = false;
  int Stored = 0;
  int StoredLast = -1;  // the last command of the last stored pass

  // The start Y (micrometres) of command i, or a value no command has.
  int64_t StartY(int i) {
    const TVecCmd* c = Tp.GetCmd(i);
    return c ? c->Y : INT64_MAX;
  }

  void Close() {
    if (!IsOpen) return;
    IsOpen = false;
    TDivePass p = Open;
    if (std::llabs(static_cast<int64_t>(p.XEnd) - p.XStart) < DIVE_MIN_PASS_LENGTH) {
      ++Dd.ShortPasses;
      return;
    }
    if (RapidMark) {
      p.Flags |= PASS_AFTER_RAPID;
      RapidMark = false;
    }
    // Commands that only carry the tool along the stored pass's line belong to this pass.
    if (Stored > 0 && StoredLast + 1 < p.FirstCmd) {
      const int64_t y0 = StartY(StoredLast);
      int j = StoredLast + 1;
      for (; j < p.FirstCmd; ++j) {
        const TVecCmd* c = Tp.GetCmd(j);
        if (!c) break;
        if (c->IsSpecial()) continue;
        if (c->IsRapid() || c->Dy != 0 || c->Y != y0) break;
      }
      if (j == p.FirstCmd) p.FirstCmd = StoredLast + 1;
    }
    Dd.Passes.Append(p);
    StoredLast = p.LastCmd;
    ++Stored;
  }
};

void WidenExtent(int32_t& lo, int32_t& hi, int32_t v) {
  if (v < lo)
    lo = v;
  else if (v > hi)
    hi = v;
}

int32_t FeedPerMinute(int32_t value) { return value * 60 / 100; }

}  // namespace

int TDeepDive::BuildPasses(TToolpath& tp) {
  if (Error) return 0;
  if (PassFileName.empty()) NameFiles();
  if (!Passes.BeginWrite(PassFileName)) {
    Fail(DIVE_ERR_TEMP_FILE);
    return 0;
  }
  const int n = tp.CmdCount();
  if (n <= 1) {
    Fail(DIVE_ERR_FEW_CMDS);
    return 0;
  }
  SpindleCode = SpindleSpeed = 0;
  TFeedTable xyFeeds, plungeFeeds;
  ShortPasses = 0;
  PassCount = StoredPasses = 0;
  int64_t prevX = 0, prevY = 0;
  TPassWalk walk{*this, tp};

  for (int i = 0; i < n; ++i) {
    if (i % BUILD_CANCEL_EVERY == 0 && i > 0 && StopNow(false)) return 0;
    const TVecCmd* p = tp.GetCmd(i);
    if (!p) {
      Fail(DIVE_ERR_TEMP_FILE);
      return 0;
    }
    const TVecCmd cmd = *p;
    const TVecCmd* next = i + 1 < n ? tp.GetCmd(i + 1) : nullptr;
    if (cmd.IsSpecial()) {
      const int code = cmd.Code();
      if ((code == VCMD_SPINDLE_CW || code == VCMD_SPINDLE_CCW) && !SpindleCode) {
        SpindleCode = code;
        SpindleSpeed = cmd.Value();
      } else if (code == VCMD_FEED && i > 0 && next) {
        if (next->Dx != 0 || next->Dy != 0)
          xyFeeds.Add(cmd.Value());
        else if (next->Dz < 0)
          plungeFeeds.Add(cmd.Value());
      }
      continue;
    }
    // The last command is the end marker, so a move always has a next one.
    if (!next) break;
    const int64_t ex = static_cast<int64_t>(next->X) * 16;
    const int64_t ey = static_cast<int64_t>(next->Y) * 16;
    if (std::llabs(ex) > DIVE_MAX_COORD || std::llabs(ey) > DIVE_MAX_COORD) {
      Fail(DIVE_ERR_TEMP_FILE);
      return 0;
    }
    if (cmd.IsRapid()) {
      walk.Close();
      walk.RapidMark = true;
    } else if (ey != prevY) {
      walk.Close();
    } else if (!walk.IsOpen) {
      walk.Open = TDivePass{};
      walk.Open.Y = static_cast<int32_t>(ey);
      walk.Open.XStart = static_cast<int32_t>(prevX);
      walk.Open.XEnd = static_cast<int32_t>(ex);
      walk.Open.FirstCmd = walk.Open.LastCmd = i;
      walk.IsOpen = true;
    } else {
      TDivePass& o = walk.Open;
      const bool back = o.XEnd != o.XStart &&
                        (o.XEnd < o.XStart ? ex > prevX : ex < prevX);
      if (back) {
        walk.Close();
      } else {
        o.XEnd = static_cast<int32_t>(ex);
        o.LastCmd = i;
      }
    }
    prevX = ex;
    prevY = ey;
    WidenExtent(MinX, MaxX, static_cast<int32_t>(ex));
    WidenExtent(MinY, MaxY, static_cast<int32_t>(ey));
  }
  // A program that ends in the middle of a pass still has cut it.
  walk.Close();

  StoredPasses = walk.Stored;
  if (walk.Stored < DIVE_MIN_PASSES) {
    Fail(DIVE_ERR_FEW_PASSES);
    return 0;
  }
  if (!Passes.Close(false) || !Passes.OpenRead(PassFileName, TMapOpen::ReadWrite)) {
    Fail(DIVE_ERR_TEMP_FILE);
    return 0;
  }
  PassCount = Passes.Count();

  xyFeeds.SortByCount();
  XyFeed = xyFeeds.Size ? FeedPerMinute(xyFeeds.Pairs[0].Value) : 1200;
  if (plungeFeeds.Size) {
    int32_t least = plungeFeeds.Pairs[0].Value;
    for (int k = 1; k < plungeFeeds.Size; ++k) least = std::min(least, plungeFeeds.Pairs[k].Value);
    PlungeFeed = FeedPerMinute(least);
  } else {
    PlungeFeed = 18;
  }
  SafeZ = tp.Max[2];
  return 1;
}
