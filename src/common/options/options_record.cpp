#include "common/options/options_record.h"

#include <algorithm>

#include "common/setup/setup_state.h"
#include "common/motion/step_dividers.h"
#include "common/options/inverter_models.h"

TOptions XOptions;
TOptions XOptionsEdit;

TOptions::TOptions() { SetDefaults(0, 0); }

void TOptions::SetBoardDefaults(int boardIC, int driveIC) {
  BoardIC = boardIC;
  DriveIC = driveIC;
  TMxParamImage img;
  SetDefaultMxImage(img, GetBoardDividerLimits(boardIC, driveIC), boardIC, driveIC);
  CopySetupFieldsToOptions(img.Setup(), *this);

  SetupHeader = 0;
  LaserType = 1;
  MDriveType = 0;
  SetDefaultZCtlParams(ZCtl, ZCTL_KIND_T2);
  MDrive = {0x0F, 0x19, 0x0F, 0x19, 0x0F, 0x19, 0x0F, 0x19};

  InitInvModels(*this, true);
}

void TOptions::SetDefaults(int boardIC, int driveIC) {
  SetBoardDefaults(boardIC, driveIC);
  InitScanOptions(ScanOpt);
  MgTestOpt.SetDefaults(false);
  SetMillMdlDefaults(MillMdlOpt);

  LArcEdge = 100;
  DzEdge = 700;
  LArcPlane = 700;
  DzPlane = 350;
  DzLevel = 1000;
  LArcDMin = 1200;
  RCircDef = 1600;
  VArc = 2700;
  KRoundAdd = 50;
  KPtDistRcDef = 25;
  SetDefaultFopt();

  Mode = MD_ENGRAVE;
  MxPort = 0;
  LastMxPort = -1;
  EnableComPorts = 0;
  VorblenLang = 0;
  OptSecLoad = 0x3FFF;
  OptSecSave = 0x3FFF;
  IsCylMode = 0;
  YStepsRound = 30000;
  CylDiam = 100.0;
  IsAbsCoords = 0;
  IsSetAutoClrn = 1;
  IsSetFocusAtWpz = 0;
  IsLaserSetGapAuto = 1;
  IsRotTip = 0;
  OpenFileType_Engr = 1;
  LaserVDef = 18000;
  LaserVDefDiode = 12000;
  DxPScanMkm = 8000;
  IsShowInfo.fill(1);
  IsLogFile = 0;
  IsLogDetail = 0;
  IsRareOff = 1;
  IsSaveCurDocInELog = 1;
  ELogVolumeSzMb = 2;
  IsRepeatPass = 0;
  IsProcessLyrCurOnly = 0;
  IsExtViewEnable = 1;
  IsReturnFinish = 1;
  IsPixCoords = 0;
  IsStepDpi = 0;
  IsBigIcons = 0;
  IsCellAsDef = 0;
  IsShowLyrOverlap = 1;
  IsShowCoordsToWpz = 1;
  IsSetIContAsWorkpiece = 1;
  IsShiftToWpzLT = 1;
  AmpDotCxLim = 48;
  AmpDotCxC0 = 150;
  ExtVRange = 1;
  TimeRsErr = 10000;
  VContour = 1200;
  VContourOvr = 40;
  ContType = 0;
  ContLyrs = 0;
  ImgCropWpEdgeMkm = 4000;
  LaserPrescanZErrMaxMkm = 500;
  VzMaxPrescan = 1000;
  TzLaserDelay = 20;
  IsGNoiseExtMask = 0;
  StrGNoiseExtMask.clear();
  HStepLaserZ_Ld = 1;
  MillTestCurCh = 0;
  MillTestLenMkm = 30000;
  MillTestNPass = 100;
  MillTestDirX = 0;
  MillTestDirY = 0;
  MillTestDirZ = 1;
  MillVZDown = 300;
  MillHZDown = 3000;
  MillV = 10000;
  MillTimeAutoSaveMs = 2000;
  IsMillRetWZero = 0;
  MillFontSize = 12;
  MillFadeBase = 30;
  MillFadeDone = 40;
  MillFadeUpper = 80;
  MillFadeTool3D = 30;
  IsMillScanGridOn = 1;
  IsMillScanDir2 = 1;
  MillScanStepMkm = 15000;
  ScanWpEdgeMkm = 4000;
  MillScanVxTch = 3600;
  MillScanVxLaser = 4800;
  MillScanLyrsMode = 0;
  MillScanRgnMode = 0;
  MillVOvrPercent = 100;
  IsMillOvrFF = 1;
  MillDriveMap = {AXIS_X, AXIS_Y, AXIS_Z};
  MillTextView3DMode = 0;
  IsMillFastZPlunge = 1;
  MillFastZPlungeGapMkm = 500;
  IsMillStartSpindleBeforeContinue = 1;
  IsMillShowScanPoints = 0;
  IsMillFadeInv = 0;
  IsMillShowZScan = 0;
  IsMillShowZScanAllImg = 1;
  IsMillShowScanTrace = 0;
  MillContTipOfs = 0;
  MillZLimMkm = 1000;
  ZLimFSlow = 300;
  IsZLimFixXLines = 1;
  IsZLimNPasses = 1;
  IsZLimFSlowDown = 0;
  IsShowZLimFileOpen = 1;
  IsMillZLimShowBreak = 1;
  IsMillZLimShowXLine = 1;
  IsMillZLimShowDy = 1;
  IsZLimAutoCheck = 1;
  IsShowSpndA = 0;
  IsSpndACtlWriteFile = 0;
  SearchText.clear();
  Tool3D_Type = 1;
  Tool3D_D = 6000;
  Tool3D_RTip = 250;
  Tool3D_R = 1000;
  Tool3D_Hcyl = 20000;
  Tool3D_Hshank = 2000;
  Tool3D_Phi = 600;
  DxfZ_Mkm = 1000;
  DxfZff_Mkm = 2000;
  DxfConnectLmin_Mkm = 100;
  DxfF_MkmS = 10000;
  DxfFz_MkmS = 300;
  DxfS_Rpm = 10000;
  DxfWpzPos = 1;
  IsDxfInches = 0;
  IsDxfOrigXY0 = 0;
  IsDxfSort = 1;
  IsDxfG5 = 1;
  IsDxfLyrColor = 1;
  DxfNDigits = 3;
  DxfNDigitsF = 1;
  IsFullScreen = 0;
  IsTonesEngraveOn = 1;
  IsTonesEngrave = 1;
  IsExtView = 1;
  IsHiResComb = 0;
  ImgSizeProportional = 1;
  ImgSizeUnit = 1;
  ZoomNormal = 100;
  ZoomLayout = 100;
  StonePreviewQuality = 0;
  CanvasColor = 0;
  ToneGraphSel = 0;
  DataAcqMode = 1;
  DatAcqTimeMks = 1000;
  DataAcqFilePrefix = "mxd";
  GradWidthMm = 60.0;
  GradHeightMm = 40.0;
  GradGapPix = 1;
  GradNTones = 16;
  GradBlackSide = 0;
  IsGradBorder = 1;
  IsStoneCrossCheck = 1;
  StoneSafeLeft = 8000;
  StoneSafeTop = 16000;
  StoneSafeRight = 8000;
  StoneSafeBottom = 192000;

  // Laser engraving that the distance sensor does not level takes its heights from a Z
  // prescan (mode 1).
  const bool ldLevelLaser = IsLaserScan && IsLdLevelLaser;
  ZCtlMode = IsLaserEngrave && !ldLevelLaser ? 1 : 0;
  IsContNoAccel = Mode != MD_MILL && (!IsLaserEngrave || ldLevelLaser) ? 0 : 1;
  CheckAllWarnings(true);
}

void TOptions::SetDefaultFopt() {
  static constexpr std::array<int, 16> kDefaultFopt = {8000, 7500, 7000, 6500, 6000, 5500,
                                                       5000, 4800, 4500, 4000, 3750, 3500,
                                                       3330, 3000, 2500, 2000};
  Fopt.fill(0);
  std::copy(kDefaultFopt.begin(), kDefaultFopt.end(), Fopt.begin());
  FoptCount = static_cast<int>(kDefaultFopt.size());
  FoptThreshold = 4000;
  FoptRefLow = 3000;
  FoptRefHigh = 8000;
}

void TOptions::CheckAllWarnings(bool sensorWarningsOff) {
  for (int* w : {&IsWarnRSensor, &IsWarnTSensor, &IsWarnZLevel, &IsShowWarnMscStart,
                 &IsShowWarnManyPasses, &IsShowWarnCells, &IsShowWarnEngraveTones,
                 &IsShowWarnStoneOfs, &IsShowWarnResumeContinue, &IsShowWarnNoLevelCtl,
                 &IsShowWarnTurbo, &IsShowWarnNoAutoClrnce, &IsShowWarnPrescanWZero,
                 &IsShowWarnPasteReplace, &IsShowWarnMillWpz, &IsShowWarnMillScanOfs,
                 &IsShowWarnLaserScanOfs, &IsShowWarnLaserPressureSensorOff,
                 &IsShowWarnLaserOptions, &IsShowWarnLaserSensorVert, &IsShowWarnDelLyr,
                 &IsShowWarnTraceOutsideWorkpiece})
    *w = 1;
  if (sensorWarningsOff) {
    IsWarnRSensor = 0;
    IsWarnTSensor = 0;
  }
}

void TOptions::CopyMachinePart(const TOptions& src) {
  BoardIC = src.BoardIC;
  DriveIC = src.DriveIC;
  StepX = src.StepX;
  StepY = src.StepY;
  StepZ = src.StepZ;
  HStep = src.HStep;
  HStepImpact = src.HStepImpact;
  HStepLaser = src.HStepLaser;
  IsDirPlusX = src.IsDirPlusX;
  IsDirPlusY = src.IsDirPlusY;
  IsDirPlusZ = src.IsDirPlusZ;
  AccV0_X = src.AccV0_X;
  AccV0_Y = src.AccV0_Y;
  AccV0_Z = src.AccV0_Z;
  VMax = src.VMax;
  LaserVMax = src.LaserVMax;
  LaserVMaxDiode = src.LaserVMaxDiode;
  FMax = src.FMax;
  AccRampMkm = src.AccRampMkm;
  AccRampTurboMkm = src.AccRampTurboMkm;
  AccLaserMmSec2 = src.AccLaserMmSec2;
  AccLaserEmergMmSec2 = src.AccLaserEmergMmSec2;
  IsEndSwOn = src.IsEndSwOn;
  IsZCtl = src.IsZCtl;
  IsRussian = src.IsRussian;
  IsEnableXYZ = src.IsEnableXYZ;
  IsInches = src.IsInches;
  IsMgCheck = src.IsMgCheck;
  IsDriveA = src.IsDriveA;
  IsLaserScan = src.IsLaserScan;
  IsLdLevelLaser = src.IsLdLevelLaser;
  IsLdLevelImpact = src.IsLdLevelImpact;
  IsLaserEngrave = src.IsLaserEngrave;
  IsLaserRCheck = src.IsLaserRCheck;
  IsLaserPumpSensor = src.IsLaserPumpSensor;
  IsMillSpindlePauseStop = src.IsMillSpindlePauseStop;
  IsSpndCtl = src.IsSpndCtl;
  Pwr = src.Pwr;
  MDriveType = src.MDriveType;
  LaserType = src.LaserType;
  VxFast = src.VxFast;
  VyFast = src.VyFast;
  VzFast = src.VzFast;
  VxSlow = src.VxSlow;
  VySlow = src.VySlow;
  VzSlow = src.VzSlow;
  VzSwTool = src.VzSwTool;
  VyWork = src.VyWork;
  TDelayAfterMoveMs = src.TDelayAfterMoveMs;
  VecTimeMoveDelayMs = src.VecTimeMoveDelayMs;
  MillMarkFMax = src.MillMarkFMax;
  LaserFpwm = src.LaserFpwm;
  LaserFpwmDiode = src.LaserFpwmDiode;
  LaserTestImpMs = src.LaserTestImpMs;
  ZMillScanClrMkm = src.ZMillScanClrMkm;
  ZFinishUpMkm = src.ZFinishUpMkm;
  ZLaserGapMkm = src.ZLaserGapMkm;
  ZLaserGapDiodeMkm = src.ZLaserGapDiodeMkm;
  ZLaserGapLdMkm = src.ZLaserGapLdMkm;
  TLaserPumpManual = src.TLaserPumpManual;
  TLaserPumpManualDiode = src.TLaserPumpManualDiode;
  LaserScanOfsX_Mkm = src.LaserScanOfsX_Mkm;
  LaserScanOfsDiodeX_Mkm = src.LaserScanOfsDiodeX_Mkm;
  LaserScanOfsY_Mkm = src.LaserScanOfsY_Mkm;
  LaserScanOfsDiodeY_Mkm = src.LaserScanOfsDiodeY_Mkm;
  LaserLScanOfsX_Mkm = src.LaserLScanOfsX_Mkm;
  LaserLScanOfsY_Mkm = src.LaserLScanOfsY_Mkm;
  MillScanOfsX_Mkm = src.MillScanOfsX_Mkm;
  MillScanOfsY_Mkm = src.MillScanOfsY_Mkm;
  MillVFast = src.MillVFast;
  MillSpindleAccelTimeMs = src.MillSpindleAccelTimeMs;
  MillSwToolType = src.MillSwToolType;
  MillSwToolOfsX_Mkm = src.MillSwToolOfsX_Mkm;
  MillSwToolOfsY_Mkm = src.MillSwToolOfsY_Mkm;
  MillSwToolZThk_Mkm = src.MillSwToolZThk_Mkm;
  MillSwToolZOfs_Mkm = src.MillSwToolZOfs_Mkm;
  LPumpPressureLim = src.LPumpPressureLim;
  LTempLim = src.LTempLim;
  K_ld_mkm = src.K_ld_mkm;
  ZCtl = src.ZCtl;
  MDrive = src.MDrive;
  MillVStart_X = src.MillVStart_X;
  MillVStart_Y = src.MillVStart_Y;
  MillVStart_Z = src.MillVStart_Z;
  MillAMax_X = src.MillAMax_X;
  MillAMax_Y = src.MillAMax_Y;
  MillAMax_Z = src.MillAMax_Z;
  MillVMax_X = src.MillVMax_X;
  MillVMax_Y = src.MillVMax_Y;
  MillVMax_Z = src.MillVMax_Z;
  SetupHeader = src.SetupHeader;
  NInvModel = src.NInvModel;
  CurInvModel = src.CurInvModel;
  InvModels = src.InvModels;
  InvModel = src.InvModel;
}

void TOptions::CopyDxfImport(const TOptions& src) {
  DxfZ_Mkm = src.DxfZ_Mkm;
  DxfZff_Mkm = src.DxfZff_Mkm;
  DxfConnectLmin_Mkm = src.DxfConnectLmin_Mkm;
  DxfF_MkmS = src.DxfF_MkmS;
  DxfFz_MkmS = src.DxfFz_MkmS;
  DxfS_Rpm = src.DxfS_Rpm;
  DxfWpzPos = src.DxfWpzPos;
  IsDxfInches = src.IsDxfInches;
  IsDxfOrigXY0 = src.IsDxfOrigXY0;
  IsDxfSort = src.IsDxfSort;
  IsDxfG5 = src.IsDxfG5;
  IsDxfLyrColor = src.IsDxfLyrColor;
  DxfNDigits = src.DxfNDigits;
  DxfNDigitsF = src.DxfNDigitsF;
}

bool TOptions::IsLdLevelActive() const {
  return IsLaserScan && (IsLaserEngrave ? IsLdLevelLaser : IsLdLevelImpact);
}
