// The feed in force at a command: the last feed command before it within its block, or the
// feed of the block's snapshot; and the operator's override on top.

#include "common/options/options_record.h"
#include "raster/material/material.h"
#include "toolpath/model/mode_feeds.h"
#include "toolpath/model/toolpath.h"

int TToolpath::GetFeedAtCmd(int cmd, bool withOverride) {
  const TVecCmd* start = GetCmd(cmd);
  if (!start) return 0;
  const bool rapid = start->IsRapid();
  const int block = start->LineIndex() / G_BLOCK_LINES;
  const TGState* snap = block < GetSnapshotCount() ? States.GetItem(block) : nullptr;
  int feed = 0;
  for (int i = cmd; i >= 0; --i) {
    const TVecCmd* c = GetCmd(i);
    if (!c) break;
    if (snap && c->LineIndex() < snap->Line) {
      feed = snap->Motion == 0 || snap->Motion == 74 ? snap->FastFeed : snap->Feed;
      break;
    }
    if (c->IsSpecial() && c->Code() == VCMD_FEED) {
      feed = c->GetFeed();
      break;
    }
  }
  if (withOverride && feed > 0) feed = ApplyFeedOverride(feed, rapid);
  return feed;
}

int ApplyFeedOverride(int feed, bool rapid) {
  int64_t percent = 100;
  if (XOptions.Mode == MD_ENGRAVE) {
    const TMaterial* m = LoadedLayerMaterial();
    if (m && (!rapid || m->FastFeed)) percent = m->VecOverride;
  } else if (!rapid || XOptions.IsMillOvrFF) {
    percent = XOptions.MillVOvrPercent;
  }
  return static_cast<int>(feed * percent / 100);
}
