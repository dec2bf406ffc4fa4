/*
 * Carries the grid's values into the mapped header, compares the stored workpiece with the current
 * one and recounts the points. StoneWords serves both FillHeader and CheckWorkpiece, so what is
 * written and what is compared have the same layout. SetScanPointsStat changes only the grid's own
 * fields; they reach the file with the next FillHeader.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "common/frame/main_frame.h"
#include "common/log/log.h"
#include "common/math/checksums.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/doc/stone_info.h"
#include "document/seams/work_thread_services.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/toolpath.h"

namespace {

// The order is part of the file format: changing it makes grids already stored fail
// CheckWorkpiece.
void StoneWords(const TStoneInfo& s, int32_t out[6]) {
  out[0] = s.Shape;
  out[1] = s.ZeroKind;
  out[2] = s.ZeroX;
  out[3] = s.ZeroY;
  out[4] = s.Width;
  out[5] = s.Height;
}

}  // namespace

// Laser engraving gives 1 | 4 = 5. OpenChecked wants the stored mask equal to this, so switching
// the laser option alone makes a grid unusable.
uint32_t GetScanGridMode() {
  if (!gMainFrame) return 0;
  uint32_t mode = 0;
  if (XOptions.Mode == MD_ENGRAVE) mode = SGM_ENGRAVE;
  else if (XOptions.Mode == MD_MILL) mode = SGM_MILL;
  if (XOptions.IsLaserEngrave) mode |= SGM_LASER;
  return mode;
}

void TScanGrid::FillHeader() {
  if (!Hdr) return;
  TScanGridHeader& h = *Hdr;
  // Fields the current mode does not fill stay 0; a milling header's zero ContCell16 is how
  // TakeOverHeader knows that no cell was stored.
  std::memset(&h, 0, sizeof h);
  h.Version = SG_VERSION;
  h.ModeMask = GetScanGridMode();
  h.WpzX = WpzX;
  h.WpzY = WpzY;
  std::copy(Rect, Rect + 4, h.Rect);
  if (XOptions.Mode == MD_MILL) {
    // The corrected toolpath is no file of its own: the name stays that of the one read.
    if (!IsSurfApplied) {
      const std::string& path = gToolpath.FilePath;
      // A path that fills the field has no closing zero, hence the strnlen when it is read back.
      std::memcpy(h.PathName, path.data(), std::min(path.size(), sizeof h.PathName));
    }
    h.NCheck = gToolpath.LineCount;
  } else {
    h.StartX = StartX;
    h.StartY = StartY;
    h.NCheck = nx * ny;
    h.ContCell16 = CellMkm * 16;
    h.IsLaserEngrave = XOptions.IsLaserEngrave;
    if (gDoc) {
      StoneWords(gDoc->Stone, h.Stone);
      h.ContNameCrc = StrCrc16(gDoc->Stone.ContourPath);
    }
  }
  h.StepLenX = GetAxisStepLen(0);
  h.StepLenY = GetAxisStepLen(1);
  h.StepLenZ = GetAxisStepLen(2);
  h.sg_mkm = sg_mkm;
  h.nx = nx;
  h.ny = ny;
  h.RowPairFirst = RowPairFirst;
  h.RowPairLast = RowPairLast;
  h.StepX = StepX;
  h.StepY = StepY;
  h.NGridPoints = NGridPoints;
  h.NScanPoints = NScanPoints;
  h.NOutSurfPoints = NOutSurfPoints;
  h.NPointsScanned = NPointsScanned;
  h.ZScanBaseDeltaMkm = ZScanBaseDeltaMkm;
  h.ZDeltaMkm = ZDeltaMkm;
  h.ZMinMkm = ZMinMkm;
  h.ZMaxMkm = ZMaxMkm;
}

int TScanGrid::CheckWorkpiece(const TStoneInfo& stone) const {
  if (XOptions.Mode == MD_MILL) return 1;
  // Outside milling the comparison needs the mapped header, so a closed grid matches no workpiece.
  if (!Hdr) return 0;
  int32_t now[6];
  StoneWords(stone, now);
  return std::equal(now, now + 6, Hdr->Stone) &&
         StrCrc16(stone.ContourPath) == static_cast<uint16_t>(Hdr->ContNameCrc);
}

// Heights 120 and 80 plus one unscanned point give NScanPoints 3, NPointsScanned 2 and ZDeltaMkm
// 40. With no height at all the range stays INT_MAX.
void SetScanPointsStat() {
  TScanGrid& g = gScanGrid;
  g.NGridPoints = g.NScanPoints = g.NPointsScanned = g.NOutSurfPoints = 0;
  g.ZDeltaMkm = g.ZMinMkm = g.ZMaxMkm = INT_MAX;
  if (g.IsOpen()) {
    int32_t lo = 10000000, hi = -10000000;
    const int64_t n = static_cast<int64_t>(g.nx) * g.ny;
    for (int64_t i = 0; i < n; ++i) {
      const TScanPoint& p = g.Pts[i];
      if (p.State == SGP_OUTSIDE) continue;
      ++g.NGridPoints;
      if (p.State != SGP_SCAN && p.State != SGP_SCAN_END) continue;
      ++g.NScanPoints;
      // The work thread may be storing heights during the count, so the result is a snapshot of a
      // running scan.
      const int32_t z = TScanGrid::LoadZ(p);
      if (z == SG_NO_Z) continue;
      ++g.NPointsScanned;
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
    if (g.NPointsScanned > 0) {
      g.ZMinMkm = lo;
      g.ZMaxMkm = hi;
      g.ZDeltaMkm = hi - lo;
    }
  }
  if (IsLogOn()) {
    const std::string line = FormatF(
        "SetScanPointsStat(): NGridPoints = %d, NScanPoints = %d, NPointsScanned = %d, "
        "ZDeltaMkm = %d (%d .. %d)\n",
        g.NGridPoints, g.NScanPoints, g.NPointsScanned, g.ZDeltaMkm, g.ZMinMkm, g.ZMaxMkm);
    WorkThreadServices().LogUi(line.c_str());
  }
}
