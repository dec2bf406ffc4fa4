// The record of the last work-time estimate and what both estimators read through it: the
// commands of the source, the Z-correction switch and the feed override.

#include "toolpath/time/vec_time.h"

#include "common/options/options_record.h"
#include "document/seams/scan_surface_services.h"
#include "raster/material/material.h"
#include "toolpath/model/mode_feeds.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/model/vec_cmd.h"
#include "trace/frames/frame_list.h"

TVecTime gVecTime;

void TVecTime::Reset() {
  NAxes = XOptions.Mode == MD_ENGRAVE ? 2 : 3;
  TimeSec = 0;
  LengthMkm = 0;
  MaxFeed = 0;
  TimeMs = 0;
  PauseMs = 0;
  NPauses = 0;
  NZeroMoves = 0;
  LastZeroMove = 0;
  Feed = 0;
  StartFeed = 0;
  MoveDelayMs = XOptions.VecTimeMoveDelayMs;
  SpeedPercent = 100;
}

int GetVecTimeCmd(int index, TVecCmd& cmd) {
  if (index >= gVecTime.NCmds) return 0;
  if (gVecTime.Source) {
    TVecCmdMkm f;
    if (!gVecTime.Source->GetFrameMkm(index, f)) return 0;
    cmd.Dx = f.dx;
    cmd.Dy = f.dy;
    cmd.Dz = f.dz;
    cmd.ZCorr = f.zCorr;
    cmd.X = f.x;
    cmd.Y = f.y;
    cmd.Z = 0;
    cmd.Line = static_cast<uint32_t>(f.penUp);
    return 1;
  }
  const TVecCmd* c = gToolpath.GetCmd(index);
  if (!c) return 0;
  cmd = *c;
  if (XOptions.Mode == MD_ENGRAVE && cmd.IsSpecial() && cmd.Code() == VCMD_FEED) {
    // A vector layer runs at its material's speed, not at the feed its file was written with.
    cmd.Dy = static_cast<int16_t>(static_cast<uint16_t>(cmd.GetFeed() / VEC_FEED_UNIT));
  }
  return 1;
}

bool IsVecTimeZCorr() {
  return XOptions.IsMillScanGridOn && ScanSurfaceServices().HasScanPoints();
}

int VecTimeOverride() {
  const TMaterial* m = LoadedLayerMaterial();
  const int percent = m ? m->VecOverride : XOptions.MillVOvrPercent;
  // No override would make every move endless: a percentage that is not positive counts as
  // none at all.
  return percent > 0 ? percent : 100;
}

int VecTimeSourceCount(const TFrameList* source) {
  return source ? source->GetCount() : gToolpath.CmdCount();
}
