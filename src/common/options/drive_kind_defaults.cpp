/*
 * Overwrites the speed and level-sensor defaults of a record; the fast speeds follow the stored
 * Pwr, the amplitude limits the kind argument.
 */
#include "common/options/drive_kind_defaults.h"

#include "common/options/options_record.h"
#include "common/setup/setup_state.h"

void SetDriveTypeDefaults(int kind, TOptions& o) {
  o.VMax = 10801;
  if (o.Pwr == 0 || o.Pwr == 1) {
    o.VxFast = 4500;
    o.VyFast = 3000;
    o.VzFast = 600;
  } else if (o.Pwr == 2) {
    o.VxFast = 4500;
    o.VyFast = 3000;
    o.VzFast = 900;
  } else {
    o.VxFast = 3000;
    o.VyFast = 2000;
    o.VzFast = 450;
  }
  TZCtlParams& z = o.ZCtl;
  // Must run before the assignments below, which replace parts of the preset; the preset is chosen
  // by the low byte of the record's own kind field.
  SetDefaultZCtlParams(z, z.Val[ZCTL_KIND_FIELD] & 0xFF);
  z.Val[ZC_RSENSOR_ID] = 1500;
  z.Val[ZC_T0] = 3584;
  z.Val[ZC_TD_L] = 40;
  z.Val[ZC_TH_MIN] = 60;
  z.Val[ZC_TH_MAX] = 400;
  z.Val[ZC_Z_MOVE] = 500;
  if (kind == 1 || kind == 2) {
    z.Val[ZC_A_MAX] = 200;
    z.Val[ZCTL_AMP_MAX_FIELD] = kind == 1 ? 8000 : 6000;
  } else {
    z.Val[ZC_A_MAX] = 300;
    z.Val[ZCTL_AMP_MAX_FIELD] = 11500;
  }
  o.AccRampTurboMkm = 6000;
}
