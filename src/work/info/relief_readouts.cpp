/*
 * Formats the relief scan's values for the information bar; lengths arrive in millimetres and are
 * converted here, just before formatting.
 */
#include "work/info/relief_readouts.h"

#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "common/units/display_units.h"
#include "work/frame/work_frame.h"
#include "work/info/info_text.h"

void ShowSurfPointCount(int32_t count) {
  if (!WorkFrame().HasInfoBar()) return;
  // The format itself comes from the string table, so the loaded string must keep exactly one
  // integer conversion to match count.
  SetInfoTextIfChanged(IDC_INFO_SURF_COUNT, FormatF(LoadStr(STR_SURF_COUNT).c_str(), count));
}

void ShowScanZInfo(double zMm, double angleDeg, double stepMm) {
  if (!WorkFrame().HasInfoBar()) return;
  SetInfoTextIfChanged(IDC_INFO_SURF_Z, FormatF("z = %.3lf,  a = %.1lf", MmToUnits(zMm), angleDeg));
  SetInfoTextIfChanged(IDC_INFO_SURF_STEP, FormatF("%.3lf", MmToUnits(stepMm)));
}

void ClearReliefReadouts() {
  if (!WorkFrame().HasInfoBar()) return;
  for (int id : {IDC_INFO_SURF_STEP, IDC_INFO_SURF_Z, IDC_INFO_SURF_COUNT}) SetInfoTextIfChanged(id, "");
}
