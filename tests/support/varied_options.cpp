/*
 * Builds one fixed set of options with distinctive values: negative offsets, fractions, packed hex
 * numbers, strings and partly filled tables. Fields not assigned here keep what TOptions gives
 * them.
 */
#include "support/varied_options.h"

#include "common/setup/setup_state.h"

TOptions VariedOptions() {
  TOptions o;
  o.MxPort = 0x02030201;
  o.LastMxPort = 7;
  o.EnableComPorts = 1;
  o.Mode = 2;
  o.CanvasColor = 2;
  o.StepX = 1601;  // 0.1000625 mm: five decimals do not hold it exactly
  o.StepY = 4003;
  o.HStep = 0x1232;
  o.VyWork = 250;
  o.ZFinishUpMkm = 12000;
  o.MillVStart_Y = 12345;
  o.MillAMax_Z = 777;
  o.Pwr = 2;
  o.IsEndSwOn = 1;
  o.IsAbsCoords = 1;
  o.HStepImpact = 0x1231;
  o.FMax = 7000;
  // The count matches the three entries filled below, and the threshold and both references repeat
  // values from the table, so these lines change together.
  o.FoptCount = 3;
  o.Fopt = {};
  o.Fopt[0] = 7000;
  o.Fopt[1] = 5000;
  o.Fopt[2] = 3333;
  o.FoptThreshold = 5000;
  o.FoptRefLow = 3333;
  o.FoptRefHigh = 7000;
  o.HStepLaser = 0x1230;
  o.ZLaserGapLdMkm = -5000;
  o.LaserScanOfsX_Mkm = -123456;
  o.HStepLaserZ_Ld = 3;
  // No index maps to itself, and the inverse is {1, 2, 0}, so a map applied the wrong way round
  // gives a different result.
  o.MillDriveMap = {2, 0, 1};
  o.MillMdlOpt.MillMdlDt = 1234;
  o.MillVZDown = 1000;
  o.IsContNoAccel = 1;
  // A gap in the model list, and a model of the user's own after it.
  o.InvModels[9] = o.InvModels[6];
  // Only the name and the manual settings differ from entry 6, copied just before.
  o.InvModels[9].Name = "MINE";
  o.InvModels[9].ManualSet = "P0.01=2, P0.02=1";
  o.InvModels[1] = TInvModelEntry();
  o.CurInvModel = 3;
  o.ScanOpt.SurfImgWMm = 123.456;
  o.ScanOpt.SurfStepS = 0.1;
  o.ScanOpt.PhiInterpGrad = 22.5;
  o.MillScanOfsY_Mkm = 999;
  o.DxfS_Rpm = 24000;
  o.DataAcqFilePrefix = "run 7";
  o.ZCtl.Val[0] = 8000000;
  // The kind shares its field with the modified bit, so the stored value is not equal to the bare
  // kind.
  o.ZCtl.Val[ZCTL_KIND_FIELD] = ZCTL_KIND_LD | ZCTL_MODIFIED_BIT;
  o.MDrive = {0x10, 0x1A, 0x20, 0x1B, 0x30, 0x1C, 0x20, 0x1B};
  o.IsShowInfo = {1, 0, 1, 0, 0};
  o.CylDiam = 87.5;
  o.IsGNoiseExtMask = 1;
  o.StrGNoiseExtMask = "/home/op/masks/noise.bmp";
  o.RCircDef = 4321;
  o.IsShowWarnDelLyr = 0;
  o.IsWarnRSensor = 1;
  o.OptSecLoad = 0x0123;
  o.MgTestOpt.MgTreq = 111;
  o.MgTestOpt.FTrans_Df = 42;
  return o;
}
