/*
 * Turns a point of a laser job into the scanned surface's height there, and two such heights into
 * the Z steps from the focus point to where the work starts. GetScanSurfZ replaces the focus mode
 * by a concrete one, has ChoosePoint put the point into q in micrometres, asks the scan grid for Z
 * and converts to steps last. GetPrescanFocusToStartDzSteps calls it once for the focus and once
 * for the start. The work thread's trace id and zero point are copied under WorkLock, which is
 * released before the grid is asked.
 */
#include "work/prescan/scan_surf_z.h"

#include <array>
#include <climits>
#include <cstdio>
#include <mutex>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/log/log.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "surface/grid/scan_grid.h"
#include "trace/trace_kinds.h"
#include "work/start/assign_offsets.h"

namespace {

constexpr int MSG_SCAN_FOCUS_OUTSIDE = 1009;

int32_t StepsToMkm(int32_t steps, int axis) { return RoundToInt(StepsToMm(steps, axis) * 1000); }

// The point the mode chooses, in micrometres.
bool ChoosePoint(uint32_t mode, int32_t q[3], int slot, int frame) {
  switch (mode & 0xFF) {
    case SSZ_REF_POINT:
      // Grid, anchor and layer coordinates are in sixteenths of a micrometre: 160 becomes 10.
      q[0] = RoundToInt(gScanGrid.StartX / 16.0);
      q[1] = RoundToInt(gScanGrid.StartY / 16.0);
      return true;
    case SSZ_WPZ: {
      const TStepPt a = GetAlignAnchor(false);
      q[0] = RoundToInt(a.x / 16.0);
      q[1] = RoundToInt(a.y / 16.0);
      return true;
    }
    case SSZ_FRAME: {
      // Without a layer table, with a slot out of range or with an unused slot, q keeps what it
      // held.
      if (!gLayers) return false;
      const int s = slot < 0 ? gLayers->CurSlot : slot;
      if (s < 0 || s >= MAX_N_LAYERS) return false;
      const TLayer& l = gLayers->GetLyr(s);
      if (!l.IsUsed()) return false;
      const int kind = l.IsVector() ? TR_VEC : TR_BMP;
      TStepPt p;
      if (!GetTraceFramePos(s, kind, frame, p)) return false;
      // The run-up is in motor steps like p, so it goes in before the conversion. If the trace
      // gives no step, the frame's own start is used.
      if (!l.IsVector() && !(mode & SSZ_NO_FRAME_STEP)) {
        int32_t step = 0;
        if (GetTraceFrameStep(kind, frame, step)) p.x += step;
      }
      q[0] = StepsToMkm(p.x, 0) + RoundToInt(l.X / 16.0);
      q[1] = StepsToMkm(p.y, 1) + RoundToInt(l.Y / 16.0);
      return true;
    }
    case SSZ_POINT: {
      const TStepPt a = GetAlignAnchor(false);
      // Here q is input too, relative to the alignment anchor. Steps must become micrometres
      // before the anchor, already in micrometres, is added.
      if (mode & SSZ_IN_STEPS) {
        q[0] = StepsToMkm(q[0], 0);
        q[1] = StepsToMkm(q[1], 1);
      }
      q[0] += RoundToInt(a.x / 16.0);
      q[1] += RoundToInt(a.y / 16.0);
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool IsFocusAtWpz() {
  int32_t trace = TR_NULL;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    trace = gWorkThread.Command.TaskTraceId;
  }
  return XOptions.IsSetFocusAtWpz && IsLaserEngrave() && XOptions.IsLaserSetGapAuto &&
         (trace == TR_BMP || trace == TR_VEC);
}

bool GetScanSurfZ(uint32_t mode, int32_t q[3], int slot, int frame) {
  if (!gScanGrid.IsOpen()) return false;
  if ((mode & 0xFF) == SSZ_FOCUS) {
    // Only the low byte is replaced, so the unit and clamp flags survive and the call recurses
    // just once. Over a frame the focus takes frame 1, whatever frame was passed.
    const uint32_t flags = mode & ~0xFFu;
    return IsFocusAtWpz() ? GetScanSurfZ(flags | SSZ_WPZ, q, slot, frame)
                          : GetScanSurfZ(flags | SSZ_FRAME, q, slot, 1);
  }
  if (!ChoosePoint(mode, q, slot, frame)) return false;
  const int32_t z = gScanGrid.GetZ(slot, q[0], q[1], (mode & SSZ_CLAMP) ? SGZ_NO_RANGE : 0);
  // On this failure q[0] and q[1] already hold the chosen point in micrometres; only q[2] is
  // untouched.
  if (z == SCAN_Z_UNKNOWN) return false;
  q[2] = z;
  if (mode & SSZ_OUT_STEPS) {
    q[0] = MkmToSteps(0, q[0]);
    q[1] = MkmToSteps(1, q[1]);
    q[2] = MkmToSteps(2, q[2]);
  }
  return true;
}

int32_t GetPrescanFocusToStartDzSteps(bool isFrame, int startFrame, const int32_t* machinePos,
                                      int32_t focus[3]) {
  // This early return leaves focus unwritten.
  if (!IsLaserEngrave() || XOptions.ZCtlMode != 1) return 0;
  focus[0] = focus[1] = focus[2] = 0;
  int32_t dst[3] = {};
  // No clamping here: a focus point outside the grid has to fail, while the start point below may
  // be taken at the grid's edge.
  const bool haveFocus = GetScanSurfZ(SSZ_FOCUS | SSZ_OUT_STEPS, focus, -1, 1);
  bool haveDst = false;
  if (isFrame) {
    uint32_t mode = SSZ_FRAME | SSZ_OUT_STEPS | SSZ_CLAMP;
    const TLayer* cur = gLayers ? &gLayers->GetLyr(gLayers->CurSlot) : nullptr;
    if (cur && cur->IsRaster()) mode |= SSZ_NO_FRAME_STEP;
    haveDst = GetScanSurfZ(mode, dst, -1, startFrame);
  } else if (machinePos) {
    std::array<int32_t, 3> zero{};
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      zero = gWorkThread.Task.WZero;
    }
    // The machine position becomes relative to the work zero, the form SSZ_POINT expects: 5000
    // less a zero of 2000 gives 3000 steps.
    dst[0] = machinePos[0] - zero[0];
    dst[1] = machinePos[1] - zero[1];
    haveDst = GetScanSurfZ(SSZ_POINT | SSZ_IN_STEPS | SSZ_OUT_STEPS | SSZ_CLAMP, dst, -1, 0);
  }
  // Positive when the start has the larger Z: 120 against a focus of 100 gives 20. With neither a
  // frame nor a machine position haveDst stays false, so the result is INT_MAX.
  const int32_t dz = haveFocus && haveDst ? dst[2] - focus[2] : INT_MAX;
  if (IsLogOn()) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "GetPrescanFocusToStartDzSteps(IsDstPosFrame=%d, start_frame=%d)=%d steps, "
                  "xyz_focus: {x%d, y%d, z%d}, xyz_dst: {x%d, y%d, z%d} steps\n",
                  isFrame ? 1 : 0, startFrame, dz, focus[0], focus[1], focus[2], dst[0], dst[1],
                  dst[2]);
    gWorkThread.LogUi(line);
  }
  if (dz == INT_MAX) {
    const std::string name = gLayers ? gLayers->GetLyr(gLayers->CurSlot).Name : std::string();
    char text[512];
    std::snprintf(text, sizeof text, LoadStr(MSG_SCAN_FOCUS_OUTSIDE).c_str(), name.c_str());
    ErrorWinStr(text, STR_CAPTION_ERROR);
  }
  return dz;
}
