#include "common/config/config_sections.h"

#include "common/config/relief_step_table.h"
#include "common/options/options_record.h"

const std::array<unsigned, CFG_N_SECTIONS> CfgWriteOrder = {
    CFG_COMMON,        CFG_MACHINE_DRIVES, CFG_MACHINE_PARAM,    CFG_IMPACT,
    CFG_LASER,         CFG_MILL,           CFG_SURF_SCAN_3D,     CFG_MILL_SCAN,
    CFG_DXF_IMPORT,    CFG_DATA_ACQUISITION, CFG_ZCTL,           CFG_VORBLEN_PARAM,
    CFG_WARNING,       CFG_SEC_OPT_LOAD_SAVE, CFG_MAGNET_TEST,
};

const std::array<unsigned, CFG_N_SECTIONS> CfgReadOrder = {
    CFG_COMMON,       CFG_MACHINE_DRIVES,   CFG_MACHINE_PARAM, CFG_IMPACT,
    CFG_LASER,        CFG_MILL,             CFG_MILL_SCAN,     CFG_DXF_IMPORT,
    CFG_DATA_ACQUISITION, CFG_ZCTL,         CFG_VORBLEN_PARAM, CFG_SURF_SCAN_3D,
    CFG_WARNING,      CFG_SEC_OPT_LOAD_SAVE, CFG_MAGNET_TEST,
};

const char* CfgSectionName(unsigned section) {
  switch (section) {
    case CFG_COMMON: return "Common";
    case CFG_MACHINE_DRIVES: return "MachineDrives";
    case CFG_MACHINE_PARAM: return "MachineParam";
    case CFG_IMPACT: return "Impact";
    case CFG_LASER: return "Laser";
    case CFG_MILL: return "Mill";
    case CFG_SURF_SCAN_3D: return "SurfScan3D";
    case CFG_MILL_SCAN: return "MillScan";
    case CFG_DXF_IMPORT: return "DxfImport";
    case CFG_DATA_ACQUISITION: return "DataAcquisition";
    case CFG_ZCTL: return "ZCtl";
    case CFG_VORBLEN_PARAM: return "VorblenParam";
    case CFG_MAGNET_TEST: return "MagnetTest";
    case CFG_WARNING: return "Warning";
    case CFG_SEC_OPT_LOAD_SAVE: return "SecOptLoadSave";
    default: return "";
  }
}

namespace {

// Every key is named after the field it fills.
#define KEY(record, field) #field, (record).field

constexpr TCfgTol S = TCfgTol::Strict;
constexpr TCfgTol L = TCfgTol::Lenient;
constexpr TCfgTol Q = TCfgTol::Quiet;

constexpr int MAX_FREQ_KEPT = 8010;  // 0.1 Hz
constexpr int OFFSET_LIMIT_MKM = 1000000;

void Common(ICfgKeys& k, TOptions& o) {
  k.Version("Version");
  k.Port(KEY(o, MxPort));
  k.Port(KEY(o, LastMxPort));
  k.Bool(KEY(o, EnableComPorts), S);
  k.Int(KEY(o, Mode), 0, 2, S);
  k.Int(KEY(o, VorblenLang), 0, 2, S);
  k.Int(KEY(o, CanvasColor), 0, 2, L);
}

void MachineDrives(ICfgKeys& k, TOptions& o) {
  k.StepMm(KEY(o, StepX));
  k.StepMm(KEY(o, StepY));
  k.StepMm(KEY(o, StepZ));
  k.DividerWord(KEY(o, HStep));
  k.Bool(KEY(o, IsDirPlusX), S);
  k.Bool(KEY(o, IsDirPlusY), S);
  k.Bool(KEY(o, IsDirPlusZ), S);
  k.RealInt(KEY(o, VxFast), 1, 80000, S);
  k.RealInt(KEY(o, VxSlow), 1, 80000, S);
  k.RealInt(KEY(o, VyFast), 1, 80000, S);
  k.RealInt(KEY(o, VySlow), 1, 80000, S);
  k.RealInt(KEY(o, VzFast), 1, 80000, S);
  k.RealInt(KEY(o, VzSlow), 1, 80000, S);
  k.RealInt(KEY(o, VzSwTool), 1, 80000, S);
  k.RealInt(KEY(o, VyWork), 1, 80000, S);
  k.RealInt(KEY(o, TDelayAfterMoveMs), 0, 5000, L);
  k.RealInt(KEY(o, VecTimeMoveDelayMs), 0, 5000, L);
  k.RealInt(KEY(o, AccV0_X), 10, 6000, S);
  k.RealInt(KEY(o, AccV0_Y), 10, 6000, S);
  k.RealInt(KEY(o, AccV0_Z), 10, 6000, S);
  // The lift may not exceed the Z depth limit of the level-control record.
  k.Int(KEY(o, ZFinishUpMkm), 0, o.ZCtl.Val[ZCTL_Z_LIMIT_FIELD], L);
  k.Int(KEY(o, MDriveType), 0, 3, S);
  k.AxisGroup("MillVStart_%c", {&o.MillVStart_X, &o.MillVStart_Y, &o.MillVStart_Z}, 50, 50000);
  k.AxisGroup("MillAMax_%c", {&o.MillAMax_X, &o.MillAMax_Y, &o.MillAMax_Z}, 10, 10000);
  k.AxisGroup("MillVMax_%c", {&o.MillVMax_X, &o.MillVMax_Y, &o.MillVMax_Z}, 50, 500000);
}

void MachineParam(ICfgKeys& k, TOptions& o) {
  k.Unsigned(KEY(o, Pwr), 0, 2, S);
  k.Int(KEY(o, BoardIC), 0, 1, S);
  k.Int(KEY(o, DriveIC), 0, 2, S);
  k.Bool(KEY(o, IsRussian), S);
  k.Bool(KEY(o, IsInches), S);
  k.Bool(KEY(o, IsZCtl), S);
  k.Bool(KEY(o, IsEnableXYZ), S);
  k.Bool(KEY(o, IsEndSwOn), S);
  k.Int(KEY(o, ZMillScanClrMkm), 1000, 5000, S);
  k.Bool(KEY(o, IsLaserEngrave), S);
  k.Bool(KEY(o, IsDriveA), S);
  k.Bool(KEY(o, IsLaserScan), S);
}

void Impact(ICfgKeys& k, TOptions& o) {
  k.DividerWord(KEY(o, HStepImpact));
  k.RealInt(KEY(o, VMax), 1000, 10801, S);
  k.IntCapped(KEY(o, FMax), 1000, 20000, MAX_FREQ_KEPT, S);
  k.IntCapped(KEY(o, MillMarkFMax), 4, 20000, MAX_FREQ_KEPT, S);
  k.RealInt(KEY(o, AccRampMkm), 200, 60000, S);
  k.RealInt(KEY(o, AccRampTurboMkm), 200, 60000, S);
  k.Bool(KEY(o, IsMgCheck), S);
  k.Int(KEY(o, ImgCropWpEdgeMkm), 0, 30000, L);
  k.WrittenOnly(KEY(o, IsLdLevelImpact));
  k.Fopt("Fopt", o);
}

void Laser(ICfgKeys& k, TOptions& o) {
  k.Unsigned(KEY(o, LaserType), 0, 1, S);
  k.DividerWord(KEY(o, HStepLaser));
  k.RealInt(KEY(o, LaserVMax), 1000, 30000, S);
  k.RealInt(KEY(o, LaserVMaxDiode), 1000, 30000, S);
  k.RealInt(KEY(o, LaserVDef), 1000, 30000, S);
  k.RealInt(KEY(o, LaserVDefDiode), 1000, 30000, S);
  k.RealInt(KEY(o, AccLaserMmSec2), 1000, 30000, S);
  k.RealInt(KEY(o, AccLaserEmergMmSec2), 1000, 30000, S);
  k.Int(KEY(o, ZLaserGapMkm), 0, 99000, S);
  k.Int(KEY(o, ZLaserGapDiodeMkm), 0, 99000, S);
  k.Int(KEY(o, ZLaserGapLdMkm), -90000, 90000, S);
  k.Int(KEY(o, TLaserPumpManual), 0, 1200000, S);
  k.Int(KEY(o, TLaserPumpManualDiode), 0, 1200000, S);
  k.Bool(KEY(o, IsLaserSetGapAuto), S);
  k.Int(KEY(o, LaserFpwm), 10, 500, S);
  k.Int(KEY(o, LaserFpwmDiode), 10, 500, S);
  k.Int(KEY(o, LaserTestImpMs), 1, 500, S);
  k.Bool(KEY(o, IsLaserRCheck), S);
  k.Int(KEY(o, LaserScanOfsX_Mkm), -OFFSET_LIMIT_MKM, OFFSET_LIMIT_MKM, L);
  k.Int(KEY(o, LaserScanOfsY_Mkm), -OFFSET_LIMIT_MKM, OFFSET_LIMIT_MKM, L);
  k.Int(KEY(o, LaserScanOfsDiodeX_Mkm), -OFFSET_LIMIT_MKM, OFFSET_LIMIT_MKM, L);
  k.Int(KEY(o, LaserScanOfsDiodeY_Mkm), -OFFSET_LIMIT_MKM, OFFSET_LIMIT_MKM, L);
  k.Int(KEY(o, LaserLScanOfsX_Mkm), -OFFSET_LIMIT_MKM, OFFSET_LIMIT_MKM, L);
  k.Int(KEY(o, LaserLScanOfsY_Mkm), -OFFSET_LIMIT_MKM, OFFSET_LIMIT_MKM, L);
  k.Bool(KEY(o, IsLaserPumpSensor), S);
  k.Int(KEY(o, LPumpPressureLim), 0, 1023, S);
  k.Int(KEY(o, LTempLim), 0, 1023, S);
  k.RealInt(KEY(o, DxPScanMkm), 1500, 12000, S);
  k.RealInt(KEY(o, TzLaserDelay), 0, 100, S);
  k.Int(KEY(o, LaserPrescanZErrMaxMkm), 0, 2000, S);
  k.RealInt(KEY(o, VzMaxPrescan), 300, 2000, S);
  k.Bool(KEY(o, IsSetFocusAtWpz), L);
  k.Bool(KEY(o, IsLdLevelLaser), L);
  k.IntReadHex(KEY(o, HStepLaserZ_Ld), 0, 4, L);
}

void MillTest(ICfgKeys& k, TOptions& o) {
  k.Int(KEY(o, MillTestCurCh), 0, 2, L);
  k.Int(KEY(o, MillTestLenMkm), 1000, 1000000, L);
  k.Int(KEY(o, MillTestNPass), 1, 10000, L);
  k.Int(KEY(o, MillTestDirX), 0, 1, L);
  k.Int(KEY(o, MillTestDirY), 0, 1, L);
  k.Int(KEY(o, MillTestDirZ), 0, 1, L);
}

void MillZLimit(ICfgKeys& k, TOptions& o) {
  k.Int(KEY(o, MillZLimMkm), 400, 10000, L);
  k.Bool(KEY(o, IsZLimFixXLines), L);
  k.Bool(KEY(o, IsZLimNPasses), L);
  k.Bool(KEY(o, IsZLimFSlowDown), L);
  k.Int(KEY(o, ZLimFSlow), 6, 6000, L);
  k.Bool(KEY(o, IsZLimAutoCheck), L);
  k.Bool(KEY(o, IsMillZLimShowBreak), L);
  k.Bool(KEY(o, IsMillZLimShowXLine), L);
  k.Bool(KEY(o, IsMillZLimShowDy), L);
  k.Bool(KEY(o, IsShowZLimFileOpen), L);
  k.WrittenOnly(KEY(o, IsShowSpndA));
  k.Bool(KEY(o, IsSpndACtlWriteFile), L);
}

void MillTool3D(ICfgKeys& k, TOptions& o) {
  k.Int(KEY(o, Tool3D_Type), 0, 4, L);
  k.Int(KEY(o, Tool3D_D), 100, 100000, L);
  k.Int(KEY(o, Tool3D_RTip), 0, 100000, L);
  k.Int(KEY(o, Tool3D_R), 100, 100000, L);
  k.Int(KEY(o, Tool3D_Hcyl), 100, 100000, L);
  k.Int(KEY(o, Tool3D_Hshank), 0, 100000, L);
  k.Int(KEY(o, Tool3D_Phi), 100, 8900, L);
}

void MillModel(ICfgKeys& k, TMillMdlOpt& m) {
  k.Int(KEY(m, MillMdlS), 10, 500, L);
  k.Int(KEY(m, MillMdlSPath), 10, 800, L);
  k.Int(KEY(m, MillMdlS_Stl), 10, 500, L);
  k.Int(KEY(m, MillMdlDt), 50, 1500, L);
  k.Int(KEY(m, MillMdlDtSub), 1, 10, L);
  k.Int(KEY(m, MillMdlVFixTMergeMs), 500, 8000, L);
  k.Int(KEY(m, MillMdlKArrMtk), 150, 1000, L);
  k.Int(KEY(m, MillMdlNpRange), 3, 16, L);
  k.Int(KEY(m, IsNpAbsVal), 0, 1, L);
  k.Int(KEY(m, MillMdlLim0), 1, 900000, L);
  k.Int(KEY(m, MillMdlLim1), 1, 900000, L);
  k.Int(KEY(m, IsMillMdlFade), 0, 1, L);
  k.Int(KEY(m, IsMillMdlMap), 0, 1, L);
  k.Int(KEY(m, IsMillMdlReleif), 0, 1, L);
  k.Int(KEY(m, IsMillMdlLim1Active), 0, 1, L);
  k.Int(KEY(m, IsMillMdlFix), 0, 1, L);
}

void MillMotion(ICfgKeys& k, TOptions& o) {
  k.Int(KEY(o, MillV), 50, 500000, S);
  k.Int(KEY(o, MillVFast), 50, 500000, S);
  k.Int(KEY(o, MillVZDown), 50, 500000, S);
  k.Int(KEY(o, MillHZDown), 0, 500000, S);
  k.Int(KEY(o, MillSwToolType), 0, 2, S);
  k.Int(KEY(o, MillSwToolOfsX_Mkm), -OFFSET_LIMIT_MKM, OFFSET_LIMIT_MKM, L);
  k.Int(KEY(o, MillSwToolOfsY_Mkm), -OFFSET_LIMIT_MKM, OFFSET_LIMIT_MKM, L);
  k.Int(KEY(o, MillSwToolZThk_Mkm), 0, 100000, L);
  k.Int(KEY(o, MillSwToolZOfs_Mkm), 0, 100000, L);
  k.Int(KEY(o, MillSpindleAccelTimeMs), 0, 60000, S);
  k.Bool(KEY(o, IsMillSpindlePauseStop), S);
  k.Bool(KEY(o, IsMillStartSpindleBeforeContinue), S);
  k.Int(KEY(o, MillContTipOfs), 0, 1, L);
  k.Int(KEY(o, MillTimeAutoSaveMs), 1000, 60000, S);
  k.Int(KEY(o, MillVOvrPercent), 5, 400, S);
  k.Bool(KEY(o, IsMillOvrFF), S);
  k.Bool(KEY(o, IsMillRetWZero), S);
  k.Bool(KEY(o, IsMillFastZPlunge), S);
  k.Int(KEY(o, MillFastZPlungeGapMkm), 0, 5000, S);
}

void MillView(ICfgKeys& k, TOptions& o) {
  k.Int(KEY(o, MillFontSize), 8, 50, L);
  k.Int(KEY(o, MillFadeBase), 0, 100, L);
  k.Int(KEY(o, MillFadeDone), 0, 100, L);
  k.Int(KEY(o, MillFadeUpper), 0, 100, L);
  k.Int(KEY(o, MillFadeTool3D), 0, 100, L);
  k.Int(KEY(o, MillTextView3DMode), 0, 3, L);
  k.Bool(KEY(o, IsMillFadeInv), L);
  k.Int(KEY(o, VContour), 100, 3000, L);
  k.Int(KEY(o, VContourOvr), 1, 99, L);
  k.Int(KEY(o, ContType), 0, 1, L);
  k.Int(KEY(o, ContLyrs), 0, 4, L);
  k.Bool(KEY(o, IsContNoAccel), L);
}

void Mill(ICfgKeys& k, TOptions& o) {
  k.AxisOrder(KEY(o, MillDriveMap));
  MillTest(k, o);
  MillZLimit(k, o);
  MillTool3D(k, o);
  MillModel(k, o.MillMdlOpt);
  MillMotion(k, o);
  MillView(k, o);
  k.Bool(KEY(o, IsSpndCtl), S);
  k.InvModels(o);
  k.CurInvModel("CurInvModel", o);
}

void SurfScan3D(ICfgKeys& k, TOptions& o) {
  TSurfScanOpt& s = o.ScanOpt;
  // The scan steps the relief allows; an empty table accepts none.
  const auto& steps = gReliefStepTable.Steps;
  const double stepMin = steps.empty() ? 1 : steps.front();
  const double stepMax = steps.empty() ? 0 : steps.back();

  k.Int(KEY(o, K_ld_mkm), 1, 1000, L);
  k.Int(KEY(s, InterpSectors), 4, 360, L);
  k.Bool(KEY(s, IsSurfStlTypeText), L);
  k.Int(KEY(s, SurfStlVolumeSz), 1, 2048, L);
  k.Real(KEY(s, SurfImgWMm), 3, 1, 3000, L);
  k.Real(KEY(s, SurfImgHMm), 3, 1, 3000, L);
  k.Bool(KEY(s, SurfIsEllipse), L);
  k.Real(KEY(s, SurfStepS), 4, stepMin, stepMax, L);
  k.Real(KEY(s, SurfStepS0), 4, stepMin, stepMax, L);
  k.Bool(KEY(s, IsAutoS0), L);
  k.Real(KEY(s, PhiInterpGrad), 4, 0.1, 45, L);
  k.Real(KEY(s, ZSafeUpLackMm), 3, 0, 50, L);
  k.Real(KEY(s, DetailAngle), 4, 0, 90, L);
  k.Int(KEY(s, DetailRange), 1, 100, L);
  k.Bool(KEY(s, IsShowAlphaMask), S);
  k.Int(KEY(s, VzSurf), 100, 6000, S);
  k.Int(KEY(s, VxSurf), 100, 12000, S);
  k.Int(KEY(s, SurfDetail3D), 0, 4, S);
  k.Int(KEY(s, SurfRad), 5, 50, L);
  k.Int(KEY(s, SurfScanFiltCy), 0, 4, L);
  k.Real(KEY(s, ZMaxProbeMm), 3, 1, 400, L);
  k.Int(KEY(s, RTch), 1, 100, S);
  k.Bool(KEY(s, IsViewWire), L);
  k.Bool(KEY(s, IsViewFill), L);
}

void MillScan(ICfgKeys& k, TOptions& o) {
  k.Bool(KEY(o, IsMillScanGridOn), S);
  k.Int(KEY(o, MillScanRgnMode), 0, 3, L);
  k.Int(KEY(o, MillScanStepMkm), 1000, 100000, S);
  k.Int(KEY(o, ScanWpEdgeMkm), 0, 30000, S);
  k.Int(KEY(o, MillScanVxTch), 100, 7200, S);
  k.Int(KEY(o, MillScanVxLaser), 100, 7200, S);
  k.Int(KEY(o, MillScanLyrsMode), 0, 4, S);
  k.Int(KEY(o, MillScanOfsX_Mkm), -OFFSET_LIMIT_MKM, OFFSET_LIMIT_MKM, L);
  k.Int(KEY(o, MillScanOfsY_Mkm), -OFFSET_LIMIT_MKM, OFFSET_LIMIT_MKM, L);
  k.Bool(KEY(o, IsMillScanDir2), L);
  k.WrittenOnly(KEY(o, IsMillShowScanPoints));
  k.Bool(KEY(o, IsMillShowZScan), L);
  k.Bool(KEY(o, IsMillShowZScanAllImg), L);
  k.Bool(KEY(o, IsMillShowScanTrace), L);
}

void DxfImport(ICfgKeys& k, TOptions& o) {
  k.Int(KEY(o, DxfZ_Mkm), 0, 5000000, L);
  k.Int(KEY(o, DxfZff_Mkm), 0, 5000000, L);
  k.Int(KEY(o, DxfConnectLmin_Mkm), 0, 5000000, L);
  k.Int(KEY(o, DxfF_MkmS), 10, 5000000, L);
  k.Int(KEY(o, DxfFz_MkmS), 10, 5000000, L);
  k.Int(KEY(o, DxfS_Rpm), 0, 100000, L);
  k.Int(KEY(o, DxfWpzPos), 0, 8, L);
  k.Bool(KEY(o, IsDxfInches), L);
  k.Bool(KEY(o, IsDxfSort), L);
  k.Bool(KEY(o, IsDxfG5), L);
  k.Bool(KEY(o, IsDxfLyrColor), L);
  k.Int(KEY(o, DxfNDigits), 1, 6, L);
  k.Int(KEY(o, DxfNDigitsF), 1, 6, L);
  k.Bool(KEY(o, IsDxfOrigXY0), L);
}

void DataAcquisition(ICfgKeys& k, TOptions& o) {
  k.Int(KEY(o, DataAcqMode), 0, 2, L);
  k.Int(KEY(o, DatAcqTimeMks), 50, 1000000, L);
  k.Text(KEY(o, DataAcqFilePrefix), DATA_ACQ_PREFIX_MAX, L);
}

void ZCtl(ICfgKeys& k, TOptions& o) {
  k.ZCtl(o);
  k.MDrive(o);
}

void VorblenSwitches(ICfgKeys& k, TOptions& o) {
  k.ShowInfo("IsShowInfo", o);
  k.Bool(KEY(o, IsCylMode), L);
  k.Int(KEY(o, YStepsRound), 1, 40000, L);
  k.Real(KEY(o, CylDiam), 4, 1, 5000, L);
  k.Int(KEY(o, TimeRsErr), 0, 120000, S);
  k.Bool(KEY(o, IsAbsCoords), S);
  k.Bool(KEY(o, IsSetAutoClrn), S);
  k.Bool(KEY(o, IsRotTip), S);
  k.Bool(KEY(o, IsLogFile), L);
  k.Bool(KEY(o, IsLogDetail), L);
  k.Bool(KEY(o, IsSaveCurDocInELog), L);
  k.Int(KEY(o, ELogVolumeSzMb), 1, 64, L);
  k.Bool(KEY(o, IsRareOff), L);
  k.Bool(KEY(o, IsRepeatPass), S);
  k.Bool(KEY(o, IsProcessLyrCurOnly), S);
  k.Int(KEY(o, OpenFileType_Engr), 1, 255, S);
  k.Int(KEY(o, AmpDotCxLim), 1, 255, L);
  k.Int(KEY(o, AmpDotCxC0), 1, 255, L);
  k.WrittenOnly(KEY(o, IsHiResComb));
  k.Bool(KEY(o, IsExtViewEnable), L);
  k.Bool(KEY(o, IsReturnFinish), S);
  k.Bool(KEY(o, IsPixCoords), L);
  k.Bool(KEY(o, IsStepDpi), L);
  k.Bool(KEY(o, IsBigIcons), L);
  k.Bool(KEY(o, IsCellAsDef), L);
  k.Bool(KEY(o, IsShowLyrOverlap), L);
  k.Bool(KEY(o, IsShowCoordsToWpz), L);
  k.Bool(KEY(o, IsSetIContAsWorkpiece), L);
  k.Bool(KEY(o, IsShiftToWpzLT), L);
  k.Int(KEY(o, ExtVRange), 0, 6, L);
  k.Bool(KEY(o, IsTonesEngrave), L);
  k.Int(KEY(o, ZCtlMode), 0, 2, L);
}

void VorblenStone(ICfgKeys& k, TOptions& o) {
  k.Bool(KEY(o, IsStoneCrossCheck), L);
  k.Int(KEY(o, StoneSafeLeft), 0, 800000, L);
  k.Int(KEY(o, StoneSafeTop), 0, 800000, L);
  k.Int(KEY(o, StoneSafeRight), 0, 800000, L);
  k.Int(KEY(o, StoneSafeBottom), 0, 800000, L);
  k.Bool(KEY(o, IsGNoiseExtMask), L);
  k.GNoiseMask("StrGNoiseExtMask", o);
}

void VorblenArcs(ICfgKeys& k, TOptions& o) {
  k.Int16(KEY(o, RCircDef), 400, 5000, L);
  k.Int16(KEY(o, VArc), 30, 4500, L);
  k.Int16(KEY(o, LArcEdge), 50, 500, L);
  k.Int16(KEY(o, DzEdge), 100, 5000, L);
  k.Int16(KEY(o, LArcPlane), 100, 5000, L);
  k.Int16(KEY(o, DzPlane), 50, 1000, L);
  k.Int16(KEY(o, DzLevel), 100, 5000, L);
  k.Int16(KEY(o, LArcDMin), 100, 5000, L);
  k.Int16(KEY(o, KRoundAdd), 10, 500, L);
  k.Int16(KEY(o, KPtDistRcDef), 1, 50, L);
}

void VorblenParam(ICfgKeys& k, TOptions& o) {
  VorblenSwitches(k, o);
  VorblenStone(k, o);
  VorblenArcs(k, o);
}

void Warning(ICfgKeys& k, TOptions& o) {
  k.Bool(KEY(o, IsShowWarnResumeContinue), L);
  k.Bool(KEY(o, IsShowWarnMscStart), L);
  k.Bool(KEY(o, IsShowWarnManyPasses), L);
  k.Bool(KEY(o, IsShowWarnCells), L);
  k.Bool(KEY(o, IsShowWarnEngraveTones), S);
  k.Bool(KEY(o, IsShowWarnStoneOfs), L);
  k.Bool(KEY(o, IsWarnRSensor), L);
  k.Bool(KEY(o, IsWarnTSensor), L);
  k.Bool(KEY(o, IsWarnZLevel), L);
  k.Bool(KEY(o, IsShowWarnNoLevelCtl), L);
  k.Bool(KEY(o, IsShowWarnPrescanWZero), L);
  k.Bool(KEY(o, IsShowWarnPasteReplace), L);
  k.Bool(KEY(o, IsShowWarnMillWpz), L);
  k.Bool(KEY(o, IsShowWarnMillScanOfs), L);
  k.Bool(KEY(o, IsShowWarnTurbo), L);
  k.Bool(KEY(o, IsShowWarnNoAutoClrnce), L);
  k.Bool(KEY(o, IsShowWarnLaserScanOfs), L);
  k.Bool(KEY(o, IsShowWarnLaserPressureSensorOff), L);
  k.Bool(KEY(o, IsShowWarnLaserOptions), L);
  k.Bool(KEY(o, IsShowWarnDelLyr), L);
  k.Bool(KEY(o, IsShowWarnTraceOutsideWorkpiece), L);
  k.Bool(KEY(o, IsShowWarnLaserSensorVert), L);
}

void SecOptLoadSave(ICfgKeys& k, TOptions& o) {
  k.Hex8(KEY(o, OptSecLoad), 0, CFG_ALL_SECTIONS, S);
  k.Hex8(KEY(o, OptSecSave), 0, CFG_ALL_SECTIONS, S);
}

void MagnetTest(ICfgKeys& k, TOptions& o) {
  TMgTestOpt& m = o.MgTestOpt;
  k.Int(KEY(m, CurMgTest), 0, 2, Q);
  k.Bool(KEY(m, IsSaveOsc_FA), Q);
  k.Int(KEY(m, IsSaveOscBinary), 0, 1, Q);
  k.Bool(KEY(m, IsWinMaximized), Q);
  k.Bool(KEY(m, IsOscView), Q);
  k.Int(KEY(m, TOscHorizMks), 200, 10000, Q);
  k.Int(KEY(m, VOscVert), 1, 100, Q);
  k.Int(KEY(m, VDeltaLim), 10, 10000, Q);
  k.Int(KEY(m, MgTreq), 20, 340, Q);
  k.Int(KEY(m, IsMgUp), 0, 1, Q);
  k.Int(KEY(m, MgFiltMode), 0, 2, Q);
  k.Int(KEY(m, AMax_F), 400, 9900, L);
  k.Int(KEY(m, AMax_A), 1000, 50000, L);
  k.Int(KEY(m, ATrans_F), 400, 9900, L);
  k.Int(KEY(m, ATrans_A0), 1000, 50000, L);
  k.Int(KEY(m, ATrans_A1), 1000, 50000, L);
  k.Int(KEY(m, ATrans_Da), 1, 500, L);
  k.Int(KEY(m, FTrans_A), 1000, 50000, L);
  k.Int(KEY(m, FTrans_F0), 400, 9900, L);
  k.Int(KEY(m, FTrans_F1), 400, 9900, L);
  k.Int(KEY(m, FTrans_Df), 1, 100, L);
}

#undef KEY

}  // namespace

void VisitCfgSection(unsigned section, ICfgKeys& keys, TOptions& o) {
  switch (section) {
    case CFG_COMMON: Common(keys, o); break;
    case CFG_MACHINE_DRIVES: MachineDrives(keys, o); break;
    case CFG_MACHINE_PARAM: MachineParam(keys, o); break;
    case CFG_IMPACT: Impact(keys, o); break;
    case CFG_LASER: Laser(keys, o); break;
    case CFG_MILL: Mill(keys, o); break;
    case CFG_SURF_SCAN_3D: SurfScan3D(keys, o); break;
    case CFG_MILL_SCAN: MillScan(keys, o); break;
    case CFG_DXF_IMPORT: DxfImport(keys, o); break;
    case CFG_DATA_ACQUISITION: DataAcquisition(keys, o); break;
    case CFG_ZCTL: ZCtl(keys, o); break;
    case CFG_VORBLEN_PARAM: VorblenParam(keys, o); break;
    case CFG_MAGNET_TEST: MagnetTest(keys, o); break;
    case CFG_WARNING: Warning(keys, o); break;
    case CFG_SEC_OPT_LOAD_SAVE: SecOptLoadSave(keys, o); break;
    default: break;
  }
}
