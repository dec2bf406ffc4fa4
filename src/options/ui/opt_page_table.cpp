/*
 * Ties each option page's button to the settings-difference word that opens it, the groups
 * gathered first, the refresh due after it closes and the function that runs it. The pages can
 * thus be handled by walking one constant table instead of branching per page.
 */
#include "options/ui/opt_page_table.h"

#include "options/cfg_check.h"
#include "options/opt_page_format.h"
#include "options/ui/dlg_options.h"

const std::vector<TOptPageEntry>& OptPageTable() {
  // Built once, on the first call, and shared by reference. A row with 0 groups, such as the
  // inverter's, has no gather step, and a row with OPTDIF_NONE opens from its button alone.
  static const std::vector<TOptPageEntry> table = {
      {IDC_OPT_IMPACT, OPTDIF_IMPACT, OG_NEVER_FAILS | OG_IMPACT, PAGE_AFTER_NOTHING,
       &OpenImpactPage},
      {IDC_OPT_LASER, OPTDIF_LASER, OG_NEVER_FAILS | OG_LASER, PAGE_AFTER_FILL, &OpenLaserPage},
      {IDC_OPT_MILLING, OPTDIF_MILL, OG_NEVER_FAILS | OG_MILL, PAGE_AFTER_NOTHING, &OpenMillPage},
      {IDC_OPT_VELOCITIES, OPTDIF_VELOCITY, OG_NEVER_FAILS | OG_VELOCITY, PAGE_AFTER_REPAINT,
       &OpenVelocityPage},
      {IDC_OPT_ZCTL, OPTDIF_ZCTL, 0, PAGE_AFTER_SENSOR_KIND, &OpenZCtlPage},
      {IDC_OPT_MOTORS, OPTDIF_MOTOR, OG_NEVER_FAILS | OG_MOTOR, PAGE_AFTER_BUTTONS, &OpenMotorPage},
      {IDC_OPT_INVERTER, OPTDIF_INVERTER, 0, PAGE_AFTER_BUTTONS, &OpenInverterPage},
      {IDC_OPT_SCANNER, OPTDIF_SCAN3D, OG_NEVER_FAILS | OG_SCAN3D, PAGE_AFTER_NOTHING,
       &OpenScannerPage},
      {IDC_OPT_GENERAL, OPTDIF_NONE, OG_NEVER_FAILS | OG_GENERAL, PAGE_AFTER_NOTHING,
       &OpenGeneralPage},
  };
  return table;
}
