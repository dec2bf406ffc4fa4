/*
 * Proposes, checks and names the surface-level mode. The proposal combines the stored option with
 * the tool and the state of the scan grid, while the check judges a chosen mode by itself and
 * reports the first reason against it. Milling has its own branch in both, since it accepts no
 * sensor control.
 */
#include "work/wstart/zctl_mode.h"

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/seams/scan_surface_services.h"
#include "raster/material/ramp_services.h"

namespace {

enum : int {
  ZCTL_MSG_ERROR_CAPTION = 812,
  ZCTL_MSG_NO_AUTO_CLEARANCE = 1201,
  ZCTL_MSG_LD_INACTIVE = 782,
  ZCTL_MSG_IMPACT = 791,
  ZCTL_MSG_SENSOR_OFF = 792,
  ZCTL_MSG_NO_SCAN = 793,
  ZCTL_MSG_MILL_SENSOR = 2173
};

// Indexed by the mode value, so the order must follow ZCTL_SENSOR, ZCTL_PRESCAN, ZCTL_OFF.
constexpr int kZCtlModeTextIds[ZCTL_MODE_COUNT] = {202, 787, 788};

// Returns 0 so that a check can show its error and refuse in one statement.
int ZCtlFail(int textId) {
  ErrorWinId(textId, ZCTL_MSG_ERROR_CAPTION);
  return 0;
}

// The check's own notion of a scanned surface: an open grid scanned completely, whether or not
// the correction is switched on.
bool IsScannedSurfacePresent() {
  IScanSurfaceServices& s = ScanSurfaceServices();
  return s.HasScanGrid() && s.IsScanGridComplete();
}

}  // namespace

bool IsScanSurfApplied() {
  return ScanSurfaceServices().HasScanGrid() && XOptions.IsMillScanGridOn;
}

int GetStartZCtlMode() {
  const TOptions& o = XOptions;
  if (!o.IsZCtl) return ZCTL_OFF;
  const bool scanned = IsScanSurfApplied() && ScanSurfaceServices().IsScanGridComplete();
  // Milling ignores the stored mode: a complete, applied scan decides alone.
  if (IsMillMode()) return scanned ? ZCTL_PRESCAN : ZCTL_OFF;
  const int stored = o.ZCtlMode;
  if (scanned) return ZCTL_PRESCAN;
  if (IsLaserEngrave()) {
    // A stored prescan gets here only without a complete, applied scan, so it falls back to the
    // sensor, or to "off" when the distance sensor is inactive.
    if (stored == ZCTL_SENSOR || stored == ZCTL_PRESCAN)
      return o.IsLdLevelActive() ? ZCTL_SENSOR : ZCTL_OFF;
    return stored;
  }
  // The impact needle (or a surface scan): never "off" while the level sensor is enabled.
  if (stored == ZCTL_OFF) return ZCTL_SENSOR;
  if (stored == ZCTL_PRESCAN) return IsImpactOff() ? ZCTL_PRESCAN : ZCTL_SENSOR;
  return stored;
}

int CheckZCtlMode(int mode) {
  if (IsMillMode()) {
    if (mode == ZCTL_SENSOR) return ZCtlFail(ZCTL_MSG_MILL_SENSOR);
    if (mode == ZCTL_PRESCAN && !IsScannedSurfacePresent()) return ZCtlFail(ZCTL_MSG_NO_SCAN);
    return 1;
  }
  // With surface control disabled only "off" passes; milling has returned before this test.
  if (!XOptions.IsZCtl) return mode == ZCTL_OFF ? 1 : ZCtlFail(ZCTL_MSG_SENSOR_OFF);
  if (mode == ZCTL_SENSOR) {
    if (IsLaserEngrave() && !XOptions.IsLdLevelActive()) return ZCtlFail(ZCTL_MSG_LD_INACTIVE);
    return 1;
  }
  if (mode == ZCTL_PRESCAN) {
    // The tool is tested before the scan and the clearance, so impact engraving gets the message
    // about the tool even when no scan exists.
    if (!IsLaserEngrave() && !IsImpactOff()) return ZCtlFail(ZCTL_MSG_IMPACT);
    if (!IsScannedSurfacePresent()) return ZCtlFail(ZCTL_MSG_NO_SCAN);
    if (!IsAutoClearance()) return ZCtlFail(ZCTL_MSG_NO_AUTO_CLEARANCE);
  }
  return 1;
}

std::string ZCtlModeText(int mode) {
  // Guards the table: a mode outside 0 to 2, such as 3, gives an empty text.
  if (mode < 0 || mode >= ZCTL_MODE_COUNT) return {};
  return LoadStr(kZCtlModeTextIds[mode]);
}

std::string ZCtlModeLabel(int mode) { return " " + ZCtlModeText(mode); }

bool IsZCtlModeSelectable(int mode) {
  if (IsLaserEngrave()) return mode != ZCTL_SENSOR || XOptions.IsLdLevelActive();
  return mode != ZCTL_PRESCAN || IsMillMode() || IsImpactOff();
}
