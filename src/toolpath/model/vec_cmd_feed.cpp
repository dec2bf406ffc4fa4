// What a command record says of itself: whether it moves anything, and the feed a feed
// command sets.

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "raster/material/material.h"
#include "toolpath/model/mode_feeds.h"
#include "toolpath/model/vec_cmd.h"

namespace {
constexpr int kCmdFeedWithoutFrame = 10000;
// The value of a feed command counts in tens of micrometres per second.
constexpr int kFeedUnit = 10;
}  // namespace

bool TVecCmd::IsNull() const {
  if (IsSpecial()) return Code() == VCMD_LINE;
  return Dx == 0 && Dy == 0 && Dz == 0;
}

int TVecCmd::GetFeed() const {
  if (!gMainFrame) return kCmdFeedWithoutFrame;
  int feed = 0;
  if (Param() & 1) {
    feed = XOptions.MillVFast;
  } else if (XOptions.Mode != MD_ENGRAVE) {
    feed = Value() == 0 ? 1 : Value() * kFeedUnit;
  } else {
    // A vector layer runs at its material's feed, whatever its file says.
    const TMaterial* m = LoadedLayerMaterial();
    feed = m ? m->VecFeed : XOptions.MillV;
  }
  return feed == 0 ? 1 : feed;
}
