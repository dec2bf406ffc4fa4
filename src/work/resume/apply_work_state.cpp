#include "work/resume/apply_work_state.h"

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/seams/material_table_services.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/work_layers/layer_work_prep.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/work_state/work_capture_services.h"
#include "link/worker/work_thread.h"
#include "surface/relief/relief.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/resume/resume_layer_state.h"
#include "work/start/assign_offsets.h"
#include "work/wstate/relief_work_state.h"

namespace {

constexpr int RESUME_SLOTS = 30;
// OpenLyrGFile's flags for a resumed vector layer: the surface applied, the frames built and a
// layer giving nothing to work a failure.
constexpr int RESUME_GFILE_FLAGS = OLG_APPLY_SURFACE | OLG_BUILD_FRAMES | OLG_EMPTY_FAILS;

bool ResumeOpenDocument(const std::string& path) {
  return gDoc && !path.empty() && gDoc->OpenFile(path, 0) != 0;
}

// The workpiece as the work display shows it now against the one the record was saved with.
bool ResumeSameWorkpiece(const TWorkState& r) {
  const TWorkDisplay d = WorkCaptureServices().GetWorkDisplay();
  if (d.Outline[0] != r.OutlineWMkm || d.Outline[1] != r.OutlineHMkm || d.Outline[2] != r.StShape)
    return false;
  if (r.StShape == 2 && !IsSameFile(d.ContourPath, r.ContourPath)) return false;
  return d.Outline[3] == r.StWpzPos && d.Outline[4] == r.StWpzOfsX && d.Outline[5] == r.StWpzOfsY;
}

// The surface level the job ran with: a prescanned surface needs its scan grid.
int ResumeSurfaceTail(const TWorkState& r) {
  if (r.ZCtlMode == 1 && !ScanSurfaceServices().HasScanGrid()) return WS_ERR_NO_SURFACE;
  XOptions.ZCtlMode = r.ZCtlMode;
  ScanSurfaceServices().ShowScanSurface(r.ZCtlMode == 1 ? 1 : 0);
  return 0;
}

void ResumeSetZero(const TWorkState& r) {
  WorkFrame().SetWPZ(TWpz{r.WZero[0], r.WZero[1], r.WZero[2]});
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Task.WZero = {r.WZero[0], r.WZero[1], r.WZero[2]};
}

bool ResumeSameToolpath(const TWorkState& r) {
  const TMillPathInfo now = WorkCaptureServices().GetMillPathInfo();
  const TMillPathInfo& p = r.Path;
  return p.NLinesFile == now.NLinesFile && p.NVectors == now.NVectors && p.XMin == now.XMin &&
         p.XMax == now.XMax && p.YMin == now.YMin && p.YMax == now.YMax &&
         p.ZMinNoSurf == now.ZMinNoSurf && p.ZMaxNoSurf == now.ZMaxNoSurf;
}

int ResumeApplyMilling(const TWorkState& r) {
  if (!ResumeOpenDocument(r.OrigImgPath)) return WS_ERR_CANT_OPEN;
  ResumeSetZero(r);
  if (!ResumeSameToolpath(r)) return WS_ERR_TOOLPATH_CHANGED;
  XOptions.MillVOvrPercent = r.Path.MillVOvrPercent;
  XOptions.IsMillOvrFF = r.Path.IsMillOvrFF;
  return ResumeSurfaceTail(r);
}

void ResumeRefreshLayer(TLayer& layer) {
  if (gMainFrame && gMainFrame->IsLayoutView()) {
    ViewServices().UpdateSizeText();
  } else {
    ViewServices().SetVectorScreenMode(layer.IsVector());
    if (layer.IsRaster()) TraceServices().CheckIfBmpTraceExists(0, -1);
  }
  {
    std::lock_guard lock(gFrameSet.Lock);
    gLayers->SetLyrFramesDirty(layer.Slot, -2, -1);
  }
  WorkFrame().UpdateToolDlgs(-1, 0);
  ViewServices().UpdateView(0);
}

// The material's speed the trace ran at; a record without one leaves the material's.
void ResumeSpeed(TLayer& layer, const TWorkState& r) {
  if (!layer.IsRaster() || layer.Material.CpStep <= 0 || r.VStartX <= 0) return;
  layer.Material.QuantizeSpeed(SavedSpeedFreq(r.VStartX, layer.Material.CpStep), XOptions);
  WorkFrame().UpdateToolDlgs(-1, 0);
}

int ResumeMask(TLayer& layer, const TWorkState& r) {
  if (!layer.IsRaster() || r.BmpMaskPath.empty()) return 0;
  if (layer.Mask.IsMapped() && IsSameFile(layer.MaskSrcPath, r.BmpMaskPath)) return 0;
  int id = 0;
  bool cancelled = false;
  if (OpenLyrMask(layer.Slot, 0, r.BmpMaskPath, &id, &cancelled)) return 0;
  return id != 0 ? id : WS_ERR_NO_MASK;
}

int ResumeApplyRaster(TLayer& layer, const TWorkState& r) {
  layer.MaskState.MaskMode = r.IsBmpMaskInverted;
  layer.MaskState.IsMaskOn = r.IsShowBmpMask;
  ViewServices().ScrollTo(r.Scroll[0], r.Scroll[1]);
  if (!TraceServices().CheckIfBmpTraceExists(3, -1)) return WS_ERR_TRACE_CANCELLED;
  int32_t frames = 0;
  {
    std::lock_guard lock(gFrameSet.Lock);
    frames = gFrameSet.Lists[TR_BMP].GetCount();
  }
  if (frames != r.NFrames) return WS_ERR_FRAMES_CHANGED;
  TStepPt start{};
  if (!GetTraceFramePos(-1, r.TaskTraceId, r.StartFrame, start)) return WS_ERR_NO_START_POS;
  return 0;
}

int ResumeApplyVector(TLayer& layer, TWorkState& r) {
  int id = 0;
  if (OpenLyrGFile(layer, RESUME_GFILE_FLAGS, &id, &r)) return 0;
  return id == WS_ERR_REGION_EMPTY ? id : WS_ERR_TOOLPATH_CHANGED;
}

// A raster job on a laser needs the amplitude tables it was sent.
bool ResumeLacksAmpTables(const TWorkState& r) {
  return r.TaskTraceId == TR_BMP && !r.HasAmpTable[0] && !r.HasAmpTable[1] &&
         XOptions.IsLaserEngrave;
}

int ResumeApplyEngraving(TWorkState& r) {
  if (ResumeLacksAmpTables(r)) return WS_ERR_NO_AMP_TABLE;
  const std::string& doc = r.LayoutPath.empty() ? r.OrigImgPath : r.LayoutPath;
  if (!ResumeOpenDocument(doc)) return WS_ERR_CANT_OPEN;
  if (!ResumeSameWorkpiece(r)) return WS_ERR_WORKPIECE;
  if (!gLayers || r.Lyr < 0 || r.Lyr >= RESUME_SLOTS) return WS_ERR_WRONG_LAYER;
  TLayer& layer = gLayers->GetLyr(r.Lyr);
  if (!layer.IsUsed() || gLayers->GetLyrPos(r.Lyr) < 0 ||
      layer.IsVector() != (r.IsVectorLyr != 0))
    return WS_ERR_WRONG_LAYER;
  if (gLayers->CurSlot != r.Lyr && !MakeWorkStateLyrCurrent(r.Lyr)) return WS_ERR_WRONG_LAYER;
  ResumeLayerMaterial(layer, r);
  ResumeSpeed(layer, r);
  // The machine thread works from its own copy of the layer: taken once the layer has the
  // job's material and speed back, so that it engraves with them and saves them again.
  SetLyr_Work(&layer);
  if (const int mask = ResumeMask(layer, r)) return mask;

  if (gDoc) gDoc->UndoRedoFlag = false;
  gWorkThread.Link.RsErrCount = r.RsErrCount;
  gWorkExec.IsSecondPass = r.IsSecondPass != 0;
  ResumeSetZero(r);
  layer.X = r.Xy0Mkm[0];
  layer.Y = r.Xy0Mkm[1];
  ResumeWorkRegion(r);

  const int err = layer.IsVector() ? ResumeApplyVector(layer, r) : ResumeApplyRaster(layer, r);
  return err ? err : ResumeSurfaceTail(r);
}

// The reopened relief takes the scanner's state back, under the work lock as the machine thread
// reads it.
int ResumeApplyRelief(const TWorkState& r) {
  std::lock_guard lock(gWorkThread.WorkLock);
  return PutReliefScanState(gRelief, r.Relief);
}

}  // namespace

int SavedSpeedFreq(int vStartX, int cpStep) {
  return RoundToInt(vStartX / (cpStep / 16000.0 * 60.0) * 10.0);
}

bool MakeWorkStateLyrCurrent(int slot) {
  if (!gLayers || slot < 0 || slot >= RESUME_SLOTS) return false;
  TLayer& layer = gLayers->GetLyr(slot);
  const int pos = gLayers->GetLyrPos(slot);
  if (!layer.IsUsed() || pos < 0) return false;
  if (gLayers->CurSlot == slot) return true;
  if (!gLayers->SetCurLyr(pos, true)) return false;
  MaterialTableServices().SelectMaterialSet(&layer);
  MaterialTableServices().FindLayerMaterial(slot);
  ResumeRefreshLayer(layer);
  return true;
}

int ApplyWorkState(int& err) {
  err = 0;
  const std::shared_ptr<TWorkState> held = gWorkExec.WorkStateBuf;
  if (!held) {
    err = WS_ERR_CANT_OPEN;
    return 0;
  }
  // Opening the document may load another state into the buffer; the record applied is this.
  TWorkState r = *held;
  switch (r.Mode) {
    case MD_MILL:
      err = ResumeApplyMilling(r);
      break;
    case MD_SURF:
      err = ResumeOpenDocument(r.OrigImgPath) ? ResumeApplyRelief(r) : WS_ERR_CANT_OPEN;
      break;
    case MD_ENGRAVE:
      err = ResumeApplyEngraving(r);
      break;
    default:
      err = WS_ERR_CANT_OPEN;
  }
  return err == 0 ? 1 : 0;
}
