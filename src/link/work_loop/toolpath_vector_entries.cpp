// The entries of a vector block read from the toolpath's lines: the lead-in of a resumed
// block, the rest of the paused move, the lines as stored, and the end of a selected range.

#include <algorithm>

#include "common/motion/step_dividers.h"
#include "common/texts/append_format.h"
#include "common/units/step_units.h"
#include "document/seams/toolpath_services.h"
#include "link/wire/mx_codes.h"
#include "link/work_loop/vector_entries.h"

namespace {

constexpr int32_t SPINDLE_OFF = 'E';

bool IsCommand(const TToolpathCmd& c) { return c.Dz == VEC_CMD_DZ; }
uint8_t CommandCode(const TToolpathCmd& c) { return static_cast<uint8_t>(c.Dx & 0xFF); }
bool IsPenUp(const TToolpathCmd& c) { return c.PenUp < 0; }

// Micrometres of the line file as motor steps of the axis (through the cylinder on a rotary Y).

uint16_t FeedValue(int feed) { return static_cast<uint16_t>(feed / 10); }

// The commands a resumed block starts with: the feed, the pen-down of a vector layer resumed
// inside a figure, the spindle and the coolant of a milling job.
void AddLeadIn(const TVecBlockJob& job, const TVectorCtl& vc, const TToolpathCmd& startLine,
               int32_t start, std::vector<TVecEntry>& out, std::string& log) {
  IToolpathServices& path = ToolpathServices();
  out.push_back(MakeVecCmdEntry(VCMD_FEED, IsPenUp(startLine) ? 1 : 0,
                                FeedValue(path.GetToolpathFeedAt(start))));
  if (job.VecLyrWork && !IsPenUp(startLine))
    out.push_back(MakeVecCmdEntry(VCMD_PEN_DOWN_RESUME, 0, 0));
  if (job.Milling) {
    if (vc.SpindleM != SPINDLE_OFF) {
      int16_t e[3] = {};
      path.MakeSpindleCmd(vc.SpindleM, vc.SpindleS, e);
      out.push_back({e[0], e[1], e[2]});
    }
    if (vc.GState.IsCoolant) out.push_back(MakeVecCmdEntry(VCMD_COOLANT_ON, 0, 0));
  }
  log += FormatF(
      "IsPauseFrame=%d, gs.spindle=M%02d, gs.s=%d, "
      "XOptions.MillSpindleAccelTimeMs=%d, gs.iscoolant=%d\n",
      1, vc.SpindleM - SPINDLE_M_BASE, vc.SpindleS, job.SpindleAccelMs,
      vc.GState.IsCoolant ? 1 : 0);
}

// The move from where the machine paused to the end of the line it paused on.
TVecEntry RestOfPausedMove(const TVecBlockJob& job, const TVectorCtl& vc, const TToolpathCmd& c,
                           bool surfApplied, int index, std::string& log) {
  const int32_t mx = MkmToSteps(AXIS_X, c.X), my = MkmToSteps(AXIS_Y, c.Y),
                mz = MkmToSteps(AXIS_Z, c.Z);
  int32_t dz = job.VectorsXY ? 0 : c.Dz + mz - vc.PauseZ;
  if (surfApplied) dz += c.SurfCorr;
  const TVecEntry e{static_cast<int16_t>(c.Dx + mx - vc.PauseX),
                    static_cast<int16_t>(vc.PauseY - c.Dy - my), static_cast<int16_t>(dz)};
  log += FormatF(
      "IsPauseFrame: mvec[%d]\n v.vec[]:      x%6hd, y%6hd, z%6hd\n"
      " mp_xyz[]:     x%6d, y%6d, z%6d\n mvec.v.vec[]: x%6hd, y%6hd, z%6hd\n"
      " PauseXYZ[]:   x%6d, y%6d, z%6d\n",
      index, c.Dx, c.Dy, c.Dz, mx, my, mz, e.Dx, e.Dy, e.Dz, vc.PauseX, vc.PauseY, vc.PauseZ);
  if (surfApplied) log += FormatF(" IsScanGrid=1, mvec.dz_surf=%hd\n", c.SurfCorr);
  return e;
}

// A line as the controller takes it: y points the other way, feeds in tens.
TVecEntry LineEntry(const TToolpathCmd& c, bool surfApplied) {
  if (IsCommand(c)) {
    TVecEntry e{c.Dx, c.Dy, c.Dz};
    if (CommandCode(c) == VCMD_FEED)
      e.Dy = static_cast<int16_t>(FeedValue(ToolpathServices().GetToolpathCmdFeed(c)));
    return e;
  }
  return {c.Dx, static_cast<int16_t>(-c.Dy),
          static_cast<int16_t>(c.Dz + (surfApplied ? c.SurfCorr : 0))};
}

}  // namespace

bool BuildToolpathEntries(const TVecBlockJob& job, const TVectorCtl& vc, const TVecBlockPlan& plan,
                          TActVec& av, std::string& log) {
  IToolpathServices& path = ToolpathServices();
  const bool surfApplied = !path.IsToolpathPrimaryList();
  std::vector<TVecEntry> entries;
  int32_t first = plan.Start;
  if (plan.Resume) {
    TToolpathCmd startLine;
    if (!path.GetToolpathCmd(plan.Start, startLine)) return false;
    AddLeadIn(job, vc, startLine, plan.Start, entries, log);
    first = std::max(0, plan.Start - static_cast<int32_t>(entries.size()));
  }
  const size_t nvec =
      std::min<size_t>(entries.size() + static_cast<size_t>(plan.Remaining), ACT_VEC_ENTRIES);
  for (int32_t line = plan.Start; entries.size() < nvec; ++line) {
    if (job.MillEndSel >= 0 && line > job.MillEndSel) {
      entries.push_back(MakeVecCmdEntry(VCMD_END, 0, 0));
      break;
    }
    TToolpathCmd c;
    if (!path.GetToolpathCmd(line, c)) return false;
    if (plan.Resume && line == plan.Start) {
      if (IsCommand(c)) {
        entries.push_back(TVecEntry{});
      } else {
        entries.push_back(
            RestOfPausedMove(job, vc, c, surfApplied, static_cast<int>(entries.size()), log));
        av.Flags |= AF_RESUME;
      }
      continue;
    }
    entries.push_back(LineEntry(c, surfApplied));
  }
  std::copy(entries.begin(), entries.end(), av.V.begin());
  av.NVec = static_cast<uint8_t>(entries.size());
  av.StartFrame = first;
  return true;
}
