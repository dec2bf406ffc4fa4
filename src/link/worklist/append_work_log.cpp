/*
 * Gathers the facts of a finished or stopped job and hands them to the work log's writer. The
 * worker's status and mode are copied together under the work lock; the mode then selects relief,
 * milling or engraving facts. The amount done is worked out from the frame or command reached, by
 * summing raster cells or the lengths of toolpath moves. Frame data is read under the frame set's
 * own lock.
 */
#include "link/worklist/append_work_log.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>

#include "common/options/options_record.h"
#include "common/texts/display_texts.h"
#include "link/wire/exit_code.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_status.h"
#include "link/worker/work_thread.h"
#include "raster/material/material.h"
#include "surface/seams/relief_log_facts.h"
#include "toolpath/model/toolpath.h"
#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/trace_kinds.h"

namespace {

// The picture's file name without folder and extension.
std::string PictureName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // Cuts at the last dot only, so "a.b.png" gives "a.b"; a name whose only dot comes first, such
  // as ".png", stays whole.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The raster lines engraved: the cells of the line frames from the job's start frame up to the
// frame reached (the whole trace when done), times the cell's area.
double RasterAreaDone(const TWorkThread& w, bool done, int32_t reached) {
  std::lock_guard lock(gFrameSet.Lock);
  if (gFrameSet.EngrCells <= 0) return 0;
  const TFrameList& list = gFrameSet.Lists[TR_BMP];
  const int count = list.GetCount();
  // The clamp keeps a reached frame outside the list from running past either end.
  const int end = done ? count : std::clamp(reached, 0, count);
  int64_t cells = 0;
  TFrame f{};
  // The start frame is lowered by one to get the list index, so 0 and 1 both begin at index 0.
  for (int i = std::max(w.Command.TaskStartFrame - 1, 0); i < end; ++i)
    if (list.GetFrame(i, f) && f.kind == FRM_LINE) cells += f.l.bw;
  // Scales the total area by the share of cells: 2000 of 8000 cells in 400 mm2 give 100 mm2. The
  // check for EngrCells above keeps the divisor positive.
  return static_cast<double>(cells) * gFrameSet.EngrAreaMm2 / gFrameSet.EngrCells;
}

void EngraveFacts(const TWorkThread& w, int exitCode, int32_t reached, TWorkLogRec& r) {
  r.Kind = WLK_ENGRAVE;
  // Without a layer the record carries just its kind.
  if (!w.WorkLyr) return;
  r.Name = PictureName(w.WorkLyr->File);
  const TMaterial& m = w.WorkLyr->Material;
  // A combined material multiplies the step: CpStep 2 with CombM 3 is logged as 6.
  r.Step = m.MtMode == MT_COMBINED ? m.CpStep * m.CombM : m.CpStep;
  r.Material = GetMaterialDisplayName(m.NameStr(), WORK_LOG_MATERIAL_LEN);
  if (w.Command.TaskTraceId != TR_BMP) return;
  {
    // The inner block releases the lock before RasterAreaDone takes it itself.
    std::lock_guard lock(gFrameSet.Lock);
    r.AreaTotal = gFrameSet.EngrAreaMm2;
  }
  r.AreaDone = RasterAreaDone(w, exitCode == EXIT_DONE, reached);
}

void SurfFacts(const TWorkThread& w, TWorkLogRec& r) {
  r.Kind = WLK_SURF;
  const TReliefLogFacts f = GetReliefLogFacts();
  r.Name = f.Name;
  r.SurfStep = w.Opt.ScanOpt.SurfStepS;
  r.SurfStep0 = w.Opt.ScanOpt.SurfStepS0;
  r.NPoints = f.NPoints;
  r.NScanned = f.NScanned;
  r.NInterp = f.NInterp;
  r.NTouches = f.NTouches;
  r.PointTime = f.PointTime;
}

constexpr double kUnitsPerMm = 16000.0;

// Length of one move from its three step counts: 3200 steps of size 5 along one axis are 16000
// units, thus 1 mm. Special commands add no length.
double MoveLenMm(const TVecCmd& c) {
  if (c.IsSpecial()) return 0;
  const double x = c.Dx * gToolpath.Step[0] / kUnitsPerMm, y = c.Dy * gToolpath.Step[1] / kUnitsPerMm,
               z = c.Dz * gToolpath.Step[2] / kUnitsPerMm;
  return std::sqrt(x * x + y * y + z * z);
}

// The moves of the toolpath before the command reached.
double MilledLenMm(int32_t reached) {
  // The command reached is itself not counted, and a zero or negative index gives length 0.
  const int end = std::min(reached, gToolpath.CmdCount());
  double len = 0;
  for (int i = 0; i < end; ++i)
    if (const TVecCmd* c = gToolpath.GetCmd(i)) len += MoveLenMm(*c);
  return len;
}

void MillFacts(const TWorkThread& w, int32_t reached, TWorkLogRec& r) {
  r.Kind = WLK_MILL;
  r.Name = FileName(gToolpath.FilePath);
  r.NLines = gToolpath.LineCount;
  for (int i = 0; i < 3; ++i) {
    // Bounds holds minimum and maximum in pairs per axis, so Y (i = 1) goes to entries 2 and 3.
    r.Bounds[static_cast<size_t>(2 * i)] = gToolpath.Min[i];
    r.Bounds[static_cast<size_t>(2 * i + 1)] = gToolpath.Max[i];
    r.WZero[static_cast<size_t>(i)] = w.Task.WZero[static_cast<size_t>(i)] * gToolpath.Step[i];
  }
  r.LenTotal = gToolpath.LengthMm;
  r.LenDone = MilledLenMm(reached);
}

}  // namespace

// Raster jobs on the TR_SGRID trace and vector jobs on the TR_CONT trace are left out of the log.
bool IsWorkLogged(int mcmd, int taskTraceId) {
  return (mcmd == MCMD_ENGRAVE && taskTraceId != TR_SGRID) || mcmd == MCMD_SURF ||
         (mcmd == MCMD_VECTOR && taskTraceId != TR_CONT);
}

TWorkLogMoment CollectWorkLogMoment(int exitCode) {
  TWorkThread& w = gWorkThread;
  TWorkLogMoment m;
  m.Now = static_cast<int64_t>(std::time(nullptr));
  TWorkStatus status;
  int mode = MD_ENGRAVE;
  {
    // One lock for both copies, so status and mode belong to the same moment; it is released
    // before the facts walk frames or the toolpath.
    std::lock_guard lock(w.WorkLock);
    status = w.WorkStatus;
    mode = w.Opt.Mode;
  }
  m.WorkTimeMs = status.WorkTimeMs;
  if (mode == MD_SURF) {
    SurfFacts(w, m.Facts);
  } else if (mode == MD_MILL) {
    // Fills Dsp in the local copy, which must happen before Dsp.Index is passed on as the command
    // reached.
    MxPosToDspReported(status);
    MillFacts(w, status.Dsp.Index, m.Facts);
  } else {
    EngraveFacts(w, exitCode, status.WFrame, m.Facts);
  }
  return m;
}

int AppendWorkLog(int exitCode, int64_t minSeconds) {
  return WriteWorkLogRec(WorkListFilePath(), exitCode, minSeconds, CollectWorkLogMoment(exitCode));
}
