#pragma once
// Every setting of one machine configuration. Field names are the configuration keys.
// Units: lengths without a unit suffix are in 1/16000 mm; Mkm micrometres, Ms milliseconds,
// Mks microseconds, Mm millimetres. Booleans are ints holding 0 or 1.
// A packed divider word holds a 4-bit step-divider code per axis: X bits 0..3, Y 4..7,
// Z 8..11, A 12..15; valid codes are 0..4 and 15.

#include <array>
#include <cstdint>
#include <string>

#include "common/setup/setup_state.h"
#include "common/options/magnet_test_options.h"
#include "common/options/scan_options.h"
#include "common/options/mill_model_options.h"

enum : int { MD_ENGRAVE = 0, MD_SURF = 1, MD_MILL = 2 };

constexpr int MAX_INV_MODELS = 50;
constexpr int MAX_FOPT = 32;
constexpr int N_WARNINGS = 22;

// One spindle-inverter model of the options' list; in use when its name is not empty.
struct TInvModelEntry {
  std::string Name;       // at most 7 characters
  std::string Manuf;
  std::string ManualSet;  // commands the user sets by hand on the inverter; never parsed
  std::string Data;       // the comma-separated parameter text

  bool IsUsed() const { return !Name.empty(); }
  bool operator==(const TInvModelEntry&) const = default;
};

class TOptions {
 public:
  TOptions();
  TOptions(const TOptions&) = default;
  TOptions& operator=(const TOptions&) = default;
  bool operator==(const TOptions&) const = default;

  // ---- Machine part: BoardIC through the inverter record ----
  int BoardIC = 0;  // controller board family 0 (K) or 1 (M)
  int DriveIC = 0;  // drive variant; valid pairs (0,0), (0,2), (1,0), (1,1)
  int StepX = 0, StepY = 0, StepZ = 0;
  int HStep = 0;  // the board's divider limits
  int HStepImpact = 0, HStepLaser = 0;
  int IsDirPlusX = 0, IsDirPlusY = 0, IsDirPlusZ = 0;
  int AccV0_X = 0, AccV0_Y = 0, AccV0_Z = 0;
  int VMax = 0;
  int LaserVMax = 0, LaserVMaxDiode = 0;
  int FMax = 0;  // 0.1 Hz
  int AccRampMkm = 0, AccRampTurboMkm = 0;
  int AccLaserMmSec2 = 0, AccLaserEmergMmSec2 = 0;
  int IsEndSwOn = 0, IsZCtl = 0, IsRussian = 0, IsEnableXYZ = 0, IsInches = 0, IsMgCheck = 0,
      IsDriveA = 0, IsLaserScan = 0, IsLdLevelLaser = 0, IsLdLevelImpact = 0,
      IsLaserEngrave = 0, IsLaserRCheck = 0, IsLaserPumpSensor = 0,
      IsMillSpindlePauseStop = 0, IsSpndCtl = 0;
  int Pwr = 0;         // magnet power class 0..2
  int MDriveType = 0;  // milling drive preset 0..2, 3 none of them
  int LaserType = 0;   // 0 CO2, 1 diode
  int VxFast = 0, VyFast = 0, VzFast = 0, VxSlow = 0, VySlow = 0, VzSlow = 0;
  int VzSwTool = 0, VyWork = 0;
  int TDelayAfterMoveMs = 0, VecTimeMoveDelayMs = 0;
  int MillMarkFMax = 0;  // 0.1 Hz
  int LaserFpwm = 0, LaserFpwmDiode = 0;
  int LaserTestImpMs = 0;
  int ZMillScanClrMkm = 0, ZFinishUpMkm = 0;
  int ZLaserGapMkm = 0, ZLaserGapDiodeMkm = 0, ZLaserGapLdMkm = 0;
  int TLaserPumpManual = 0, TLaserPumpManualDiode = 0;
  int LaserScanOfsX_Mkm = 0, LaserScanOfsDiodeX_Mkm = 0, LaserScanOfsY_Mkm = 0,
      LaserScanOfsDiodeY_Mkm = 0;
  int LaserLScanOfsX_Mkm = 0, LaserLScanOfsY_Mkm = 0;
  int MillScanOfsX_Mkm = 0, MillScanOfsY_Mkm = 0;
  int MillVFast = 0;
  int MillSpindleAccelTimeMs = 0;
  int MillSwToolType = 0, MillSwToolOfsX_Mkm = 0, MillSwToolOfsY_Mkm = 0,
      MillSwToolZThk_Mkm = 0, MillSwToolZOfs_Mkm = 0;
  int LPumpPressureLim = 0, LTempLim = 0;
  int K_ld_mkm = 0;
  TZCtlParams ZCtl;
  std::array<uint8_t, 8> MDrive{};  // pairs X, Y, Z, A of MSP_TVAL_HOLD, MSP_OCD_TH; A repeats Y
  int MillVStart_X = 0, MillVStart_Y = 0, MillVStart_Z = 0;
  int MillAMax_X = 0, MillAMax_Y = 0, MillAMax_Z = 0;
  int MillVMax_X = 0, MillVMax_Y = 0, MillVMax_Z = 0;
  int SetupHeader = 0;  // header word of the controller's setup block as last read: the machine id
  int NInvModel = 0, CurInvModel = 0;
  std::array<TInvModelEntry, MAX_INV_MODELS> InvModels;
  TInvModel InvModel;  // the binary form of the model in use

  // ---- Blocks ----
  TSurfScanOpt ScanOpt;
  TMgTestOpt MgTestOpt;
  TMillMdlOpt MillMdlOpt;

  // ---- Arc and edge values (16-bit) ----
  int16_t LArcEdge = 0, DzEdge = 0, LArcPlane = 0, DzPlane = 0, DzLevel = 0, LArcDMin = 0,
          RCircDef = 0, VArc = 0, KRoundAdd = 0, KPtDistRcDef = 0;

  // ---- General ----
  int Mode = 0;
  int MxPort = 0, LastMxPort = 0;
  int EnableComPorts = 0, VorblenLang = 0;
  unsigned OptSecLoad = 0, OptSecSave = 0;
  int IsCylMode = 0, YStepsRound = 0;
  double CylDiam = 0;
  int IsAbsCoords = 0, IsSetAutoClrn = 0, IsSetFocusAtWpz = 0, IsLaserSetGapAuto = 0,
      IsRotTip = 0;
  int OpenFileType_Engr = 0, LaserVDef = 0, LaserVDefDiode = 0, DxPScanMkm = 0;
  int FoptCount = 0, FoptThreshold = 0, FoptRefLow = 0, FoptRefHigh = 0;
  std::array<int, MAX_FOPT> Fopt{};  // impact frequencies in 0.1 Hz, descending
  std::array<int, 5> IsShowInfo{};
  int IsLogFile = 0, IsLogDetail = 0, IsRareOff = 0, IsSaveCurDocInELog = 0,
      ELogVolumeSzMb = 0;
  int IsRepeatPass = 0, IsProcessLyrCurOnly = 0, IsExtViewEnable = 0, IsReturnFinish = 0,
      IsPixCoords = 0, IsStepDpi = 0, IsBigIcons = 0, IsCellAsDef = 0, IsShowLyrOverlap = 0,
      IsShowCoordsToWpz = 0, IsSetIContAsWorkpiece = 0, IsShiftToWpzLT = 0;
  int AmpDotCxLim = 0, AmpDotCxC0 = 0, ExtVRange = 0, TimeRsErr = 0;
  int VContour = 0, VContourOvr = 0, ContType = 0, ContLyrs = 0;
  int ImgCropWpEdgeMkm = 0, IsContNoAccel = 0, ZCtlMode = 0;
  int LaserPrescanZErrMaxMkm = 0, VzMaxPrescan = 0, TzLaserDelay = 0;
  int IsGNoiseExtMask = 0;
  std::string StrGNoiseExtMask;  // at most 259 characters in the configuration file
  int HStepLaserZ_Ld = 0;
  int MillTestCurCh = 0, MillTestLenMkm = 0, MillTestNPass = 0, MillTestDirX = 0,
      MillTestDirY = 0, MillTestDirZ = 0;
  int MillVZDown = 0, MillHZDown = 0, MillV = 0, MillTimeAutoSaveMs = 0, IsMillRetWZero = 0;
  int MillFontSize = 0, MillFadeBase = 0, MillFadeDone = 0, MillFadeUpper = 0,
      MillFadeTool3D = 0;
  int IsMillScanGridOn = 0, IsMillScanDir2 = 0, MillScanStepMkm = 0, ScanWpEdgeMkm = 0,
      MillScanVxTch = 0, MillScanVxLaser = 0, MillScanLyrsMode = 0, MillScanRgnMode = 0;
  int MillVOvrPercent = 0, IsMillOvrFF = 0;
  std::array<int, 3> MillDriveMap{};
  int MillTextView3DMode = 0, IsMillFastZPlunge = 0, MillFastZPlungeGapMkm = 0,
      IsMillStartSpindleBeforeContinue = 0, IsMillShowScanPoints = 0, IsMillFadeInv = 0,
      IsMillShowZScan = 0, IsMillShowZScanAllImg = 0, IsMillShowScanTrace = 0,
      MillContTipOfs = 0;
  int MillZLimMkm = 0, ZLimFSlow = 0, IsZLimFixXLines = 0, IsZLimNPasses = 0,
      IsZLimFSlowDown = 0, IsShowZLimFileOpen = 0, IsMillZLimShowBreak = 0,
      IsMillZLimShowXLine = 0, IsMillZLimShowDy = 0, IsZLimAutoCheck = 0, IsShowSpndA = 0,
      IsSpndACtlWriteFile = 0;
  std::string SearchText;  // at most 80 characters; kept in the state file
  int Tool3D_Type = 0, Tool3D_D = 0, Tool3D_RTip = 0, Tool3D_R = 0, Tool3D_Hcyl = 0,
      Tool3D_Hshank = 0, Tool3D_Phi = 0;
  // DXF import
  int DxfZ_Mkm = 0, DxfZff_Mkm = 0, DxfConnectLmin_Mkm = 0, DxfF_MkmS = 0, DxfFz_MkmS = 0,
      DxfS_Rpm = 0, DxfWpzPos = 0, IsDxfInches = 0, IsDxfOrigXY0 = 0, IsDxfSort = 0,
      IsDxfG5 = 0, IsDxfLyrColor = 0, DxfNDigits = 0, DxfNDigitsF = 0;
  // IsTonesEngrave and IsHiResComb are configuration keys; the others live in the state file.
  int IsFullScreen = 0, IsTonesEngraveOn = 0, IsTonesEngrave = 0, IsExtView = 0,
      IsHiResComb = 0, ImgSizeProportional = 0, ImgSizeUnit = 0, ZoomNormal = 0, ZoomLayout = 0;
  // Switchable warnings, in this order.
  int IsWarnRSensor = 0, IsWarnTSensor = 0, IsWarnZLevel = 0, IsShowWarnMscStart = 0,
      IsShowWarnManyPasses = 0, IsShowWarnCells = 0, IsShowWarnEngraveTones = 0,
      IsShowWarnStoneOfs = 0, IsShowWarnResumeContinue = 0, IsShowWarnNoLevelCtl = 0,
      IsShowWarnTurbo = 0, IsShowWarnNoAutoClrnce = 0, IsShowWarnPrescanWZero = 0,
      IsShowWarnPasteReplace = 0, IsShowWarnMillWpz = 0, IsShowWarnMillScanOfs = 0,
      IsShowWarnLaserScanOfs = 0, IsShowWarnLaserPressureSensorOff = 0,
      IsShowWarnLaserOptions = 0, IsShowWarnLaserSensorVert = 0, IsShowWarnDelLyr = 0,
      IsShowWarnTraceOutsideWorkpiece = 0;
  int StonePreviewQuality = 0, CanvasColor = 0, ToneGraphSel = 0;
  int DataAcqMode = 0, DatAcqTimeMks = 0;
  std::string DataAcqFilePrefix;  // at most 38 characters in the configuration file
  double GradWidthMm = 0, GradHeightMm = 0;
  int GradGapPix = 0, GradNTones = 0, GradBlackSide = 0, IsGradBorder = 0;
  int IsStoneCrossCheck = 0;
  int StoneSafeLeft = 0, StoneSafeTop = 0, StoneSafeRight = 0, StoneSafeBottom = 0;
  // Without a configuration key: how far below Z 0 a measured tool may lie for the tool-height
  // adjustment to trust it, micrometres.
  int ZToolMeasRangeMkm = 100000;

  // ---- Operations ----
  void SetBoardDefaults(int boardIC, int driveIC);
  void SetDefaults(int boardIC, int driveIC);
  void SetDefaultFopt();
  void CheckAllWarnings(bool sensorWarningsOff);
  // Assigns the machine part alone (BoardIC through the inverter record).
  void CopyMachinePart(const TOptions& src);
  void CopyDxfImport(const TOptions& src);
  int FindDriveTypeDefaults() const;
  int GetMaxSpeed() const;
  bool IsLdLevelActive() const;
  bool SelectZCtlPreset();
  // Takes a block read from the controller into the record.
  void FromSetupState(const TSetupState& s);
};

// The options in force and the copy the options dialogs edit. A machine command works from its
// own copy of XOptions; it writes back only SetupHeader, the machine id it reads, under the
// worker's lock, which whoever assigns or copies the whole record while a command runs holds.
extern TOptions XOptions;
extern TOptions XOptionsEdit;

// 1968-byte image of the controller's parameter memory from which board defaults are taken.
constexpr size_t MX_PARAM_IMAGE_SIZE = 1968;
constexpr size_t MX_IMAGE_SETUP_OFFSET = 1280;
constexpr size_t MX_IMAGE_DEVICE_OFFSET = 1844;
constexpr size_t MX_IMAGE_DEVICE_BYTES = 83;
struct TMxParamImage {
  std::array<uint8_t, MX_PARAM_IMAGE_SIZE> Bytes{};
  TSetupState Setup() const;  // the setup block at byte 1280
};
void SetDefaultMxImage(TMxParamImage& img, int limits, int boardIC, int driveIC);
