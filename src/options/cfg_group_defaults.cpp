#include "options/cfg_group_defaults.h"

#include "common/motion/step_dividers.h"
#include "common/options/drive_defaults.h"
#include "common/options/inverter_models.h"
#include "common/options/options_record.h"
#include "options/cfg_check.h"

namespace {

#define COPY(field) o.field = d.field

void CopyVelocities(TOptions& o, const TOptions& d) {
  COPY(VxSlow);
  COPY(VxFast);
  COPY(AccV0_X);
  COPY(VySlow);
  COPY(VyFast);
  COPY(AccV0_Y);
  COPY(VzSlow);
  COPY(VzFast);
  COPY(AccV0_Z);
  COPY(VyWork);
  COPY(TDelayAfterMoveMs);
  COPY(VContour);
  COPY(VzSwTool);
  COPY(VContourOvr);
}

void CopyImpact(TOptions& o, const TOptions& d) {
  COPY(HStepImpact);
  COPY(IsLdLevelImpact);
  COPY(VMax);
  COPY(FMax);
  COPY(MillMarkFMax);
  COPY(AccRampMkm);
  COPY(AccRampTurboMkm);
  COPY(IsMgCheck);
  COPY(Fopt);
  COPY(FoptCount);
  COPY(FoptThreshold);
  COPY(FoptRefLow);
  COPY(FoptRefHigh);
  COPY(MgTestOpt.VDeltaLim);
}

void CopyLaser(TOptions& o, const TOptions& d) {
  COPY(LaserType);
  COPY(HStepLaser);
  COPY(HStepLaserZ_Ld);
  COPY(IsLdLevelLaser);
  COPY(AccLaserMmSec2);
  COPY(AccLaserEmergMmSec2);
  COPY(ZLaserGapLdMkm);
  COPY(IsLaserSetGapAuto);
  COPY(LaserVMax);
  COPY(LaserFpwm);
  COPY(LPumpPressureLim);
  COPY(ZLaserGapMkm);
  COPY(TLaserPumpManual);
  COPY(LaserScanOfsX_Mkm);
  COPY(LaserScanOfsY_Mkm);
  COPY(LaserVDef);
  COPY(LaserVMaxDiode);
  COPY(LaserFpwmDiode);
  COPY(LTempLim);
  COPY(ZLaserGapDiodeMkm);
  COPY(TLaserPumpManualDiode);
  COPY(LaserScanOfsDiodeX_Mkm);
  COPY(LaserScanOfsDiodeY_Mkm);
  COPY(LaserVDefDiode);
  COPY(LaserTestImpMs);
  COPY(IsLaserRCheck);
  COPY(LaserLScanOfsX_Mkm);
  COPY(LaserLScanOfsY_Mkm);
  COPY(IsLaserPumpSensor);
  COPY(DxPScanMkm);
  COPY(TzLaserDelay);
  COPY(LaserPrescanZErrMaxMkm);
  COPY(VzMaxPrescan);
  COPY(IsSetFocusAtWpz);
}

void CopyMilling(TOptions& o, const TOptions& d) {
  COPY(MillV);
  COPY(MillVFast);
  COPY(MillSpindleAccelTimeMs);
  COPY(MillTimeAutoSaveMs);
  COPY(MillFontSize);
  COPY(MillDriveMap);
  COPY(IsMillFastZPlunge);
  COPY(MillFastZPlungeGapMkm);
  COPY(MillHZDown);
  COPY(IsMillRetWZero);
  COPY(IsMillSpindlePauseStop);
  COPY(MillScanOfsX_Mkm);
  COPY(MillScanOfsY_Mkm);
  COPY(MillSwToolType);
  COPY(MillSwToolOfsX_Mkm);
  COPY(MillSwToolOfsY_Mkm);
  COPY(MillSwToolZThk_Mkm);
  COPY(MillSwToolZOfs_Mkm);
  COPY(VzSwTool);
  COPY(VecTimeMoveDelayMs);
}

void CopyScanner(TOptions& o, const TOptions& d) {
  COPY(ScanOpt.InterpSectors);
  COPY(ScanOpt.SurfScanFiltCy);
  COPY(ScanOpt.VzSurf);
  COPY(ScanOpt.RTch);
  COPY(ScanOpt.PhiInterpGrad);
  COPY(ScanOpt.IsSurfStlTypeText);
  COPY(ScanOpt.ZSafeUpLackMm);
  COPY(ScanOpt.SurfStlVolumeSz);
  o.K_ld_mkm = 10;
}

void CopyGeneral(TOptions& o, const TOptions& d) {
  COPY(IsExtViewEnable);
  COPY(IsRareOff);
  COPY(IsReturnFinish);
  COPY(EnableComPorts);
  COPY(IsStoneCrossCheck);
  COPY(IsBigIcons);
  COPY(IsCellAsDef);
  COPY(IsDxfSort);
  COPY(IsDxfLyrColor);
}

#undef COPY

}  // namespace

void SetCfgGroupDefaults(TOptions& o, unsigned groups) {
  TOptions d;
  d.SetDefaults(o.BoardIC, o.DriveIC);
  LimitStepDividers(d.HStepImpact, o.HStep, o.StepZ);
  LimitStepDividers(d.HStepLaser, o.HStep, o.StepZ);
  if (groups & OG_MOTOR) RecalcMachineCfg(o, 1);
  if (groups & OG_VELOCITY) CopyVelocities(o, d);
  if (groups & OG_IMPACT) CopyImpact(o, d);
  if (groups & OG_LASER) CopyLaser(o, d);
  if (groups & OG_MILL) CopyMilling(o, d);
  if (groups & OG_INVERTER) {
    InitInvModels(o, true);
    o.IsSpndCtl = d.IsSpndCtl;
    o.IsSpndACtlWriteFile = d.IsSpndACtlWriteFile;
  }
  if (groups & OG_SCAN3D) CopyScanner(o, d);
  if (groups & OG_GENERAL) CopyGeneral(o, d);
}

bool AdoptMachineBoard(TOptions& o, int mxBoardIC, int mxDriveIC, int32_t* marks) {
  if (o.BoardIC == mxBoardIC && o.DriveIC == mxDriveIC) return false;
  const TOptions before = o;
  o.BoardIC = mxBoardIC;
  o.DriveIC = mxDriveIC;
  SetDriveDefaultsByBoard(mxBoardIC, mxDriveIC, o, true);
  if (!marks) return true;
  *marks |= DIF_BOARD;
  constexpr int32_t kDividerBits[3] = {DIF_DIVIDER_X, DIF_DIVIDER_Y, DIF_DIVIDER_Z};
  for (int axis = AXIS_X; axis <= AXIS_Z; ++axis) {
    if (GetAxisNibble(o.HStep, axis) != GetAxisNibble(before.HStep, axis))
      *marks |= kDividerBits[axis];
  }
  if (o.IsLaserScan != before.IsLaserScan) *marks |= DIF_LASER_SENSOR;
  if (o.IsEnableXYZ != before.IsEnableXYZ) *marks |= DIF_HOLD_DRIVES;
  return true;
}
