#include "toolpath/time/q4_read.h"

#include <cstdlib>
#include <vector>

#include "common/options/options_record.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/vec_time.h"

namespace {
// The figures on offer; null when none.
const TQ4ReadTime* gOffered = nullptr;
// The program's end after the joined commands is a command or two: a longer rest is no read's.
constexpr int kMaxTail = 64;
}  // namespace

TQ4Params Q4Params(const TVecTime& v) {
  TQ4Params q;
  q.NAxes = v.NAxes;
  q.ZCorr = IsVecTimeZCorr();
  q.Engrave = XOptions.Mode == MD_ENGRAVE;
  for (int p = 0; p < 2; ++p) {
    // The feed GetVecTimeCmd gives a feed command in engraving, which depends on its rapid bit.
    TVecCmd c;
    c.Dx = static_cast<int16_t>(VCMD_FEED | (p << 8));
    c.Dz = VEC_SPECIAL;
    q.EngraveFeed[p] = static_cast<uint16_t>(c.GetFeed() / 10) * 10;
  }
  for (int k = 0; k < 3; ++k) q.Step[k] = gToolpath.Step[k];
  q.VMax[0] = XOptions.MillVMax_X;
  q.VMax[1] = XOptions.MillVMax_Y;
  q.VMax[2] = XOptions.MillVMax_Z;
  q.Percent = v.SpeedPercent;
  q.DelayMs = v.MoveDelayMs;
  return q;
}

bool Q4ParamsNow(TQ4Params& q) {
  TVecTime v;
  v.Reset();
  v.SpeedPercent = VecTimeOverride();
  if (std::abs(v.MoveDelayMs) > Q4_MAX_DELAY_MS) return false;
  q = Q4Params(v);
  return true;
}

bool Q4HeadMoves(const TQ4Block& b) {
  for (int j = 0; j < b.Count; ++j) {
    const TVecCmd& c = b.Cmds[j];
    if (!c.IsSpecial()) return true;
    if (c.Code() == VCMD_FEED) return false;
  }
  return false;
}

TQ4ReadOffer::TQ4ReadOffer(const TQ4ReadTime* time) { gOffered = time; }

TQ4ReadOffer::~TQ4ReadOffer() { gOffered = nullptr; }

bool TimeQ4FromRead(int first, int last) {
  const TQ4ReadTime* r = gOffered;
  TVecTime& v = gVecTime;
  if (!r || XOptions.BoardIC != 0 || first != 0 || last != v.NCmds - 1 ||
      !gToolpath.IsPrimaryListActive() || r->NCmds > v.NCmds || !r->Join.IsExact())
    return false;
  if (std::abs(v.MoveDelayMs) > Q4_MAX_DELAY_MS || !(Q4Params(v) == r->Params)) return false;
  // The first moves took the feed the read expected; any other is fine when a feed command
  // came before them.
  if (v.StartFeed != r->StartFeed && (r->MovedFirst || !r->FeedSeen)) return false;
  // The commands written after the read's workers ended: the program's end.
  if (last - r->NCmds >= kMaxTail) return false;
  std::vector<TVecCmd> tail;
  for (int i = r->NCmds; i <= last; ++i) {
    const TVecCmd* c = gToolpath.GetCmd(i);
    if (!c) return false;
    tail.push_back(*c);
  }
  std::vector<double> lengths(tail.size());
  TQ4Block b;
  b.Cmds = tail.data();
  b.First = r->NCmds;
  b.Count = static_cast<int>(tail.size());
  b.FeedIn = r->Feed;
  b.Lengths = lengths.data();
  FindQ4BlockFeed(r->Params, b);
  if (!b.HasFeed) b.FeedOut = b.FeedIn;
  TimeQ4Block(r->Params, b);
  TQ4Join join = r->Join;
  join.Add(r->Params, b);
  if (!join.IsExact()) return false;
  join.Store(v);
  v.Feed = b.FeedOut;
  return true;
}
