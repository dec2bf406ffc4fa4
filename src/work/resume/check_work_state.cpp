/*
 * Compares the loaded work-state record with the open file, the layer and the options, and stops
 * at the first mismatch, whose text id becomes the answer. The work mode is compared first and
 * then picks one checker, which gives 0 for a fit. The engraving checker is more than a test: it
 * may switch the current layer before it looks at it. Vector layers end in the same toolpath
 * comparison as milling.
 */
#include <filesystem>

#include "common/options/options_record.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "link/work_state/work_capture_services.h"
#include "surface/relief/relief.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"
#include "work/resume/apply_work_state.h"

namespace {

// The loaded toolpath against the record's identity block.
int CheckWsToolpath(const TWorkState& r) {
  IWorkCaptureServices& s = WorkCaptureServices();
  if (s.GetToolpathFileName().empty()) return WS_ERR_FILE_NOT_OPENED;
  const TMillPathInfo now = s.GetMillPathInfo();
  // Only the two counts are compared here; the extents kept in the same block do not matter to
  // this check.
  if (now.NLinesFile != r.Path.NLinesFile || now.NVectors != r.Path.NVectors)
    return WS_ERR_TOOLPATH_FILE_CHANGED;
  return 0;
}

int CheckWsMilling(const TWorkState& r) {
  const std::string file = WorkCaptureServices().GetToolpathFileName();
  if (file.empty()) return WS_ERR_FILE_NOT_OPENED;
  if (!IsSameFile(file, r.OrigImgPath)) return WS_ERR_IMAGE;
  return CheckWsToolpath(r);
}

// The relief open now against the record's relief file.
int CheckWsRelief(const TWorkState& r) {
  if (!gRelief.IsOpen()) return WS_ERR_FILE_NOT_OPENED;
  if (!IsSameFile(gRelief.FileName, r.OrigImgPath)) return WS_ERR_IMAGE;
  return 0;
}

// -1: the record's layer cannot be made current, which fails without a text.
int CheckWsEngraving(const TWorkState& r) {
  // Has to come first: it also makes sure that gLayers exists and the slot is in range, which
  // GetLyr below relies on.
  if (!MakeWorkStateLyrCurrent(r.Lyr)) return -1;
  const TLayer& layer = gLayers->GetLyr(r.Lyr);
  if (layer.SrcPath.empty()) return WS_ERR_FILE_NOT_OPENED;
  if (!IsSameFile(layer.SrcPath, r.OrigImgPath)) return WS_ERR_IMAGE;
  if (r.IsAbsCoords != XOptions.IsAbsCoords) return WS_ERR_ABS_COORDS;
  if (XOptions.IsLaserEngrave && r.IsSetFocusAtWpz != XOptions.IsSetFocusAtWpz)
    return WS_ERR_FOCUS_AT_WPZ;
  if (r.IsVectorLyr) return CheckWsToolpath(r);
  // A layer that is not a used raster counts as 0 x 0, so it fits only a record saved with that
  // size.
  const bool raster = layer.IsUsed() && layer.IsRaster();
  const int w = raster ? layer.Img.Width : 0;
  const int h = raster ? layer.Img.Height : 0;
  if (w != r.W || h != r.H) return WS_ERR_IMAGE_SIZE;
  // With an error code the query does not throw; a mask path that cannot be examined counts as
  // missing.
  std::error_code ec;
  if (!r.BmpMaskPath.empty() && !std::filesystem::exists(r.BmpMaskPath, ec))
    return WS_ERR_NO_MASK;
  return 0;
}

}  // namespace

int CheckWorkStateParameters(int& err) {
  err = 0;
  // Shared ownership keeps the record alive for r even if the buffer is given another one
  // meanwhile.
  const std::shared_ptr<TWorkState> held = gWorkExec.WorkStateBuf;
  if (!held) return 0;
  const TWorkState& r = *held;
  int result = 0;
  if (r.Mode != XOptions.Mode) {
    err = WS_ERR_WORK_MODE;
  } else if (r.Mode == MD_MILL) {
    err = CheckWsMilling(r);
    result = err == 0;
  } else if (r.Mode == MD_ENGRAVE) {
    const int e = CheckWsEngraving(r);
    // The marker -1 must not reach the caller as a text id: -1 gives err 0 and result 0, 936 gives
    // err 936 and result 0, and 0 gives result 1.
    err = e < 0 ? 0 : e;
    result = e == 0;
  } else {
    err = CheckWsRelief(r);
    result = err == 0;
  }
  FinishLogF("CheckWorkStateParameters()=%d, ErrCode=%d\n", result, err);
  return result;
}
