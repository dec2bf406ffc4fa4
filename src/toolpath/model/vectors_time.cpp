// The least time estimate of a command range that the toolpath's statistics need until the
// work-time estimate of vector jobs is built (docs/stand-ins.md): every move at the feed in
// force, a rapid move at the rapid feed, no acceleration, axis limits or reversal pauses.

#include <cmath>

#include "toolpath/model/mode_feeds.h"
#include "toolpath/model/toolpath.h"

int TToolpath::GetVectorsTime(int first, int last, int64_t& timeMs, double& lengthMm,
                              int& startFeed) {
  timeMs = 0;
  lengthMm = 0;
  startFeed = 0;
  const int n = CmdCount();
  if (n <= 0 || first < 0 || first >= n) return 0;
  if (last < 0 || last >= n) last = n - 1;
  if (last < first) last = first;
  int feed = GetFeedAtCmd(first, false);
  startFeed = feed;
  const int rapidFeed = RapidFeed();
  double ms = 0;
  for (int i = first; i <= last; ++i) {
    const TVecCmd* c = GetCmd(i);
    if (!c) continue;
    if (c->IsSpecial()) {
      if (c->Code() == VCMD_FEED) feed = c->GetFeed();
      continue;
    }
    const double d[3] = {c->Dx * (Step[0] / 16000.0), c->Dy * (Step[1] / 16000.0),
                         c->Dz * (Step[2] / 16000.0)};
    const double mm = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    lengthMm += mm;
    const int v = c->IsRapid() ? rapidFeed : feed;
    if (v > 0) ms += mm * 1000.0 * 1000.0 / v;
  }
  timeMs = static_cast<int64_t>(ms);
  return 1;
}
