/*
 * Rewrites a toolpath's commands into a second list, SurfCmds, whose Z follows the scanned
 * surface. ApplyScanSurfToPath picks the path and may rebuild the mesh first;
 * SetControlPathToScanSurf then sends each move through CorrectMove, which splits it at mesh
 * crossings, and EmitSurfCorrectedCmd, which looks up the height and appends the command.
 * TSurfVars carries the position and the last surface value from one command to the next, so
 * commands must pass in path order.
 */
#include "surface/grid/surf_correction.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "common/frame/main_frame.h"
#include "common/frame/ui_services.h"
#include "common/log/log.h"
#include "common/math/geometry.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "document/seams/trace_services.h"
#include "document/seams/work_thread_services.h"
#include "surface/grid/move_split.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/toolpath.h"

namespace {

constexpr int kMsgApplying = 688;
constexpr int kMsgReady = 132;
constexpr int32_t kShortMoveMkm = 1000;

// The state of one correction: where the path stands and the surface value last written.
struct TSurfVars {
  TScanGrid* Grid = nullptr;
  TToolpath* Path = nullptr;
  int Flags = 0;
  int ZStep = 0;         // the Z step length, 1/16000 mm
  int32_t Ofs[2] = {};   // the layer's offset, motor steps
  bool Engrave = false;
  // The surface height at the path's zero point; corrections are measured from it.
  int32_t ZBase = 0;     // micrometres
  int32_t Pos[2] = {};   // motor steps
  // The sum of all ZCorr values written so far.
  int32_t PrevSurf = 0;  // Z steps
};

void Log(const std::string& line) {
  if (IsLogOn()) WorkThreadServices().LogUi(line.c_str());
}

// Writes one command with its surface value; false when the surface has no height there.
bool EmitSurfCorrectedCmd(TSurfVars& v, TVecCmd c) {
  // The position moves first, so the height is looked up at the command's end point.
  v.Pos[0] += c.Dx;
  v.Pos[1] += c.Dy;
  const int32_t x = v.Pos[0] + v.Ofs[0];
  // A vector layer's Y runs upwards and the grid's downwards, hence the subtraction.
  const int32_t y = v.Engrave ? v.Ofs[1] - v.Pos[1] : v.Pos[1] + v.Ofs[1];
  const int32_t h = v.Grid->GetZ(-1, x, y, v.Flags);
  if (h == SG_NO_Z) return false;
  // Heights are in micrometres and ZStep in sixteenths of one: 50 above the base with ZStep 400 is
  // 50 * 16 / 400 = 2 steps.
  const int32_t surf = RoundToInt((static_cast<double>(h) - v.ZBase) * 16 / v.ZStep);
  // Only the change over this move is stored. Going from 2 steps to 5 gives a ZCorr of 3, while
  // the start Z is raised by the 2 steps already gained, 50 micrometres at ZStep 400.
  c.ZCorr = static_cast<int16_t>(surf - v.PrevSurf);
  c.Z += static_cast<int32_t>(static_cast<int64_t>(v.PrevSurf) * v.ZStep / 16);
  TToolpath& t = *v.Path;
  const int32_t zEnd = c.Z + static_cast<int32_t>(
                                 (static_cast<int64_t>(c.Dz) + c.ZCorr) * t.Step[2] / 16);
  // Both ends of the move widen the path's Z limits, as either may be the extreme.
  t.Min[2] = std::min({t.Min[2], c.Z, zEnd});
  t.Max[2] = std::max({t.Max[2], c.Z, zEnd});
  v.PrevSurf = surf;
  t.SurfCmds.Append(c);
  return true;
}

// A move: whole, or split where it crosses the mesh.
bool CorrectMove(TSurfVars& v, const TVecCmd& c, const int32_t originMkm[2]) {
  TToolpath& t = *v.Path;
  const double dxm = c.Dx * t.Step[0] / 16.0, dym = c.Dy * t.Step[1] / 16.0;
  // Moves up to 1 mm long are not split; only their end point gets a surface height.
  if (std::hypot(dxm, dym) <= kShortMoveMkm) return EmitSurfCorrectedCmd(v, c);
  TScanGrid& g = *v.Grid;
  // A vector layer's Y runs upwards, the grid's downwards.
  const int ySign = v.Engrave ? -1 : 1;
  // The state still holds the move's start here. Both ends are expressed in micrometres from the
  // grid's left and top edges, the frame the mesh uses.
  const Txy a{RoundToInt(v.Pos[0] * t.Step[0] / 16.0) - originMkm[0],
              ySign * RoundToInt(v.Pos[1] * t.Step[1] / 16.0) - originMkm[1]};
  const Txy b{RoundToInt((int64_t{v.Pos[0]} + c.Dx) * t.Step[0] / 16.0) - originMkm[0],
              ySign * RoundToInt((int64_t{v.Pos[1]} + c.Dy) * t.Step[1] / 16.0) - originMkm[1]};
  FindMoveCrossings(g, a, b);
  const size_t n = g.Cross.size();
  // The list counts the move's two ends as well, so two entries mean nothing to split.
  if (n <= 2) return EmitSurfCorrectedCmd(v, c);
  g.NAddedPoints += static_cast<int32_t>(n - 1);
  const double len = g.Cross.back().d;
  int32_t prev[3] = {0, 0, 0};
  for (size_t k = 1; k < n; ++k) {
    // Targets are measured from the start of the whole move and each piece is the difference of
    // two targets, so rounding does not add up. The last target is the move's own delta, which
    // makes the pieces sum to it exactly. For a Dz of 10, a crossing halfway has target 5.
    int32_t at[3] = {c.Dx, c.Dy, c.Dz};
    if (k + 1 < n) {
      const Txyd& e = g.Cross[k];
      at[0] = RoundToInt((e.x - a.x) * 16.0 / t.Step[0]);
      at[1] = ySign * RoundToInt((e.y - a.y) * 16.0 / t.Step[1]);
      at[2] = RoundToInt(c.Dz * e.d / len);
    }
    TVecCmd piece = c;
    piece.Dx = static_cast<int16_t>(at[0] - prev[0]);
    piece.Dy = static_cast<int16_t>(at[1] - prev[1]);
    piece.Dz = static_cast<int16_t>(at[2] - prev[2]);
    piece.X = c.X + RoundToInt(prev[0] * t.Step[0] / 16.0);
    piece.Y = c.Y + RoundToInt(prev[1] * t.Step[1] / 16.0);
    piece.Z = c.Z + RoundToInt(prev[2] * t.Step[2] / 16.0);
    // A missing height ends the whole correction; the caller then deletes the partly written list.
    if (!EmitSurfCorrectedCmd(v, piece)) return false;
    std::copy(at, at + 3, prev);
  }
  return true;
}

}  // namespace

int SetControlPathToScanSurf(TLayer* layer) {
  TScanGrid& g = gScanGrid;
  TToolpath& t = gToolpath;
  TSurfVars v;
  v.Grid = &g;
  v.Path = &t;
  v.Engrave = g.IsEngrave != 0;
  int32_t origin[2] = {g.Rect[0] / 16, g.Rect[1] / 16};
  if (v.Engrave && layer) {
    TPointF vo{};
    layer->GetVecOrigin(vo);
    const int32_t ofs[2] = {RoundToInt(layer->X / 16.0) - RoundToInt(vo.x),
                            RoundToInt(layer->Y / 16.0) - RoundToInt(vo.y)};
    // Taking the layer's offset off the grid's origin lets CorrectMove work on plain path
    // positions. The same offset goes into v.Ofs in motor steps for the height lookups.
    origin[0] -= ofs[0];
    origin[1] -= ofs[1];
    v.Ofs[0] = MkmToSteps(0, ofs[0]);
    v.Ofs[1] = MkmToSteps(1, ofs[1]);
  }
  Ui().SetStatusText(LoadStr(kMsgApplying));
  g.Cross.clear();
  g.NAddedPoints = 0;
  int ok = g.NPointsScanned > 0 && t.Cmds.Count() > 0;
  if (ok) {
    v.ZStep = GetAxisStepLen(2);
    // Engraving skips the range test, so GetZ clamps positions outside the grid's rectangle to its
    // edge.
    v.Flags = SGZ_STEPS | SGZ_MSG | (v.Engrave ? SGZ_NO_RANGE : 0);
    // The base is looked up without a message, since a missing one is replaced by 0.
    const int32_t base = g.GetZ(-1, v.Ofs[0], v.Ofs[1], v.Flags & ~SGZ_MSG);
    v.ZBase = base == SG_NO_Z ? 0 : base;
    Log(FormatF("surf_vars.zbase = %d mkm\n", v.ZBase));
    // The corrected list must not be the active one while it is being rewritten.
    if (t.ActiveList == &t.SurfCmds) t.SetSurfCorrected(false);
    ok = t.SurfCmds.BeginWrite(t.SurfCmdFileName());
  }
  // Starts from the uncorrected limits, so that those of an earlier correction do not linger.
  t.Min[2] = t.ZMinCopy;
  t.Max[2] = t.ZMaxCopy;
  const int count = ok ? t.Cmds.Count() : 0;
  int percent = 0;
  for (int i = 0; ok && i < count; ++i) {
    const TVecCmd* c = t.Cmds.GetItem(i);
    // Special commands are copied unchanged and do not move the tracked position.
    if (!c) ok = 0;
    else if (c->IsSpecial()) t.SurfCmds.Append(*c);
    else ok = CorrectMove(v, *c, origin);
    const int now = static_cast<int>(int64_t{i} * 100 / count);
    if (now != percent) {
      percent = now;
      Ui().SetProgress(percent);
    }
  }
  if (ok) {
    // The finished list is reopened for reading, the state in which ShowScanSurface can reuse it.
    ok = t.SurfCmds.Close(false) && t.SurfCmds.OpenRead(t.SurfCmdFileName(), TMapOpen::Read);
  } else {
    // Failure puts the uncorrected Z limits back and removes the partial list.
    t.Min[2] = t.ZMinCopy;
    t.Max[2] = t.ZMaxCopy;
    t.SurfCmds.CloseDelete();
  }
  Ui().SetProgress(-1);
  Ui().SetStatusText(LoadStr(kMsgReady));
  Log(FormatF("SetControlPathToScanSurf( ilyr=%d) = %d\n", layer ? gLayers->CurSlot : -1, ok));
  return ok;
}

int ApplyScanSurfToPath(int lyr, int IsCreate, int, int IsApply) {
  TScanGrid& g = gScanGrid;
  // Cleared first, so a failure leaves the surface marked as not applied.
  g.IsSurfApplied = 0;
  int ok = 1;
  int made = 0;
  if (IsCreate) {
    int err = 0;
    // Height lookups need the strips. Without IsCreate they must already have been built.
    ok = g.BuildSurfStrips(err);
    if (ok && !IsApply) {
      SetScanPointsStat();
      g.FillHeader();
    }
  }
  if (ok) {
    if (XOptions.Mode == MD_MILL) {
      ok = made = SetControlPathToScanSurf(nullptr);
      if (ok) g.IsSurfApplied = IsApply;
    } else if (gLayers) {
      const int slot = lyr < 0 ? gLayers->CurSlot : lyr;
      // An unusable slot gives null, which changes nothing and still counts as success.
      TLayer* l = slot >= 0 && slot < MAX_N_LAYERS ? &gLayers->GetLyr(slot) : nullptr;
      if (l && l->IsUsed()) {
        if (l->IsVector()) {
          // Only the path the toolpath holds is the layer's to correct.
          if (gToolpath.Layer == slot && gToolpath.Cmds.Count() > 0)
            ok = made = SetControlPathToScanSurf(l);
        } else {
          int msg = 0;
          ok = TraceServices().InitFramesPrescanBuf(slot, 0, false, false, msg);
        }
      }
    }
  }
  // Only a path corrected in this call may switch the active list; made stays 0 for layers that
  // were skipped or are not vector ones.
  if (made)
    gToolpath.SetSurfCorrected(gMainFrame && g.IsOpen() && XOptions.IsMillScanGridOn);
  Log(FormatF("ApplyScanSurfToPath( ilyr=%d, IsCreate=%d, IsFixTrace=1, IsApply=%d) = %d\n", lyr,
              IsCreate, IsApply, ok));
  return ok;
}
