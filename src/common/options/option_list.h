#pragma once
// Every option of the record, each named once, in the order the configuration file holds its
// keys. Three kinds of row:
//   OPT(type, Name, section, form, tolerance, min, max, (default), unit, more)
//   SET(Name, offset, section, form, tolerance, min, max, (default), unit, more)
//       an int the controller's setup block carries at the given byte offset
//   OWN(Name, section)
//       an option of its own shape (a list, a record, a block of the record) declared by hand
//       in the record; the configuration walker reads and writes its keys by hand, or walks the
//       block's own list (scan_options.h, mill_model_options.h) at this place
// The section is CFG_<section> (NOT_IN_FILE for none), the form a TCfgForm, the tolerance a
// TCfgTol, the unit a TOptUnit. The key is the name. The default is (value) or (board K, board
// M), or (kDerived) where code derives it from other values. "more" adds, each starting with a
// dot: .Flag(bit) for a switch the setup block carries as a bit of its flags word,
// .Machine() for the machine part beyond the setup block, .MillPreset...(...) for the values
// the milling drive presets set, .Decimals(n) for a real number's decimals, .Label(id) for the
// string-table id of the option's label.
// The range is the value's own (a text's, its length; none where min equals max); where the
// file is read more widely, or the range follows other values, the form says so.

// clang-format off
#define VORBLEN_OPTIONS(OPT, SET, OWN) \
  /* Common */ \
  OWN(Version, COMMON) \
  OPT(int, MxPort, COMMON, Port, Strict, 0, 0, (0), None, ) \
  OPT(int, LastMxPort, COMMON, Port, Strict, 0, 0, (-1), None, ) \
  OPT(int, EnableComPorts, COMMON, Bool, Strict, 0, 1, (0), None, ) \
  OPT(int, Mode, COMMON, Int, Strict, 0, 2, (MD_ENGRAVE), None, ) \
  OPT(int, VorblenLang, COMMON, Int, Strict, 0, 2, (0), None, ) \
  OPT(int, CanvasColor, COMMON, Int, Lenient, 0, 2, (0), None, ) \
  /* MachineDrives */ \
  SET(StepX, 184, MACHINE_DRIVES, StepMm, Strict, 32, 4800, (1600), Fine, ) \
  SET(StepY, 188, MACHINE_DRIVES, StepMm, Strict, 32, 4800, (800), Fine, ) \
  SET(StepZ, 192, MACHINE_DRIVES, StepMm, Strict, 32, 3200, (400), Fine, ) \
  SET(HStep, 196, MACHINE_DRIVES, DividerWord, Strict, 0, 0, (kDerived), None, ) \
  OPT(int, IsDirPlusX, MACHINE_DRIVES, Bool, Strict, 0, 1, (1), None, .Flag(M_DIR_X)) \
  OPT(int, IsDirPlusY, MACHINE_DRIVES, Bool, Strict, 0, 1, (0), None, .Flag(M_DIR_Y)) \
  OPT(int, IsDirPlusZ, MACHINE_DRIVES, Bool, Strict, 0, 1, (1), None, .Flag(M_DIR_Z)) \
  SET(VxFast, 156, MACHINE_DRIVES, RealInt, Strict, 1, 80000, (4500), None, ) \
  SET(VxSlow, 168, MACHINE_DRIVES, RealInt, Strict, 1, 80000, (850), None, ) \
  SET(VyFast, 160, MACHINE_DRIVES, RealInt, Strict, 1, 80000, (3000), None, ) \
  SET(VySlow, 172, MACHINE_DRIVES, RealInt, Strict, 1, 80000, (650), None, ) \
  SET(VzFast, 164, MACHINE_DRIVES, RealInt, Strict, 1, 80000, (600), None, ) \
  SET(VzSlow, 176, MACHINE_DRIVES, RealInt, Strict, 1, 80000, (450), None, ) \
  SET(VzSwTool, 420, MACHINE_DRIVES, RealInt, Strict, 1, 80000, (450), None, ) \
  SET(VyWork, 180, MACHINE_DRIVES, RealInt, Strict, 1, 80000, (200), None, ) \
  SET(TDelayAfterMoveMs, 268, MACHINE_DRIVES, RealInt, Lenient, 0, 5000, (150), Ms, ) \
  SET(VecTimeMoveDelayMs, 272, MACHINE_DRIVES, RealInt, Lenient, 0, 5000, (50), Ms, ) \
  SET(AccV0_X, 276, MACHINE_DRIVES, RealInt, Strict, 10, 6000, (300), None, ) \
  SET(AccV0_Y, 280, MACHINE_DRIVES, RealInt, Strict, 10, 6000, (300), None, ) \
  SET(AccV0_Z, 284, MACHINE_DRIVES, RealInt, Strict, 10, 6000, (150), None, ) \
  SET(ZFinishUpMkm, 216, MACHINE_DRIVES, IntToZLimit, Lenient, 0, 0, (15000), Mkm, ) \
  OPT(int, MDriveType, MACHINE_DRIVES, Int, Strict, 0, 3, (0), None, .Machine()) \
  SET(MillVStart_X, 368, MACHINE_DRIVES, AxisGroup, Strict, 50, 50000, (15000), None, .MillPreset(8000)) \
  SET(MillVStart_Y, 372, MACHINE_DRIVES, AxisGroup, Strict, 50, 50000, (10000), None, .MillPreset(5000)) \
  SET(MillVStart_Z, 376, MACHINE_DRIVES, AxisGroup, Strict, 50, 50000, (10000), None, .MillPreset(8000)) \
  SET(MillAMax_X, 380, MACHINE_DRIVES, AxisGroup, Strict, 10, 10000, (2000), None, .MillPreset(800)) \
  SET(MillAMax_Y, 384, MACHINE_DRIVES, AxisGroup, Strict, 10, 10000, (1000), None, .MillPresetByType(800, 500)) \
  SET(MillAMax_Z, 388, MACHINE_DRIVES, AxisGroup, Strict, 10, 10000, (1500), None, .MillPreset(800)) \
  SET(MillVMax_X, 392, MACHINE_DRIVES, AxisGroup, Strict, 50, 500000, (20000, 50000), None, .MillPresetByBoard(20000, 50000)) \
  SET(MillVMax_Y, 396, MACHINE_DRIVES, AxisGroup, Strict, 50, 500000, (20000, 50000), None, .MillPresetByBoard(20000, 50000)) \
  SET(MillVMax_Z, 400, MACHINE_DRIVES, AxisGroup, Strict, 50, 500000, (12000, 25000), None, .MillPresetByBoard(12000, 20000)) \
  /* MachineParam */ \
  SET(Pwr, 8, MACHINE_PARAM, Unsigned, Strict, 0, 2, (0), None, ) \
  OPT(int, BoardIC, MACHINE_PARAM, Int, Strict, 0, 1, (0), None, .Machine()) \
  OPT(int, DriveIC, MACHINE_PARAM, Int, Strict, 0, 2, (0), None, .Machine()) \
  OPT(int, IsRussian, MACHINE_PARAM, Bool, Strict, 0, 1, (1), None, .Flag(M_RUS)) \
  OPT(int, IsInches, MACHINE_PARAM, Bool, Strict, 0, 1, (0), None, .Flag(M_INCHES)) \
  OPT(int, IsZCtl, MACHINE_PARAM, Bool, Strict, 0, 1, (1), None, .Flag(M_ZCTL)) \
  OPT(int, IsEnableXYZ, MACHINE_PARAM, Bool, Strict, 0, 1, (kDerived), None, .Flag(M_ENABLE_XYZ)) \
  OPT(int, IsEndSwOn, MACHINE_PARAM, Bool, Strict, 0, 1, (1), None, .Flag(M_ENDSW)) \
  SET(ZMillScanClrMkm, 212, MACHINE_PARAM, Int, Strict, 1000, 5000, (1500), Mkm, ) \
  OPT(int, IsLaserEngrave, MACHINE_PARAM, Bool, Strict, 0, 1, (0), None, .Flag(M_LASER)) \
  OPT(int, IsDriveA, MACHINE_PARAM, Bool, Strict, 0, 1, (0), None, .Flag(M_MOTOR_A)) \
  OPT(int, IsLaserScan, MACHINE_PARAM, Bool, Strict, 0, 1, (0), None, .Flag(M_LASERSCAN)) \
  /* Impact */ \
  SET(HStepImpact, 200, IMPACT, DividerWord, Strict, 0, 0, (kDerived), None, ) \
  SET(VMax, 252, IMPACT, RealInt, Strict, 1000, 10801, (10801), None, ) \
  SET(FMax, 264, IMPACT, IntCapped, Strict, 1000, 8010, (8010), Hz10, ) \
  SET(MillMarkFMax, 228, IMPACT, IntCapped, Strict, 4, 8010, (7000), Hz10, ) \
  SET(AccRampMkm, 244, IMPACT, RealInt, Strict, 200, 60000, (4000), Mkm, ) \
  SET(AccRampTurboMkm, 248, IMPACT, RealInt, Strict, 200, 60000, (6000), Mkm, ) \
  OPT(int, IsMgCheck, IMPACT, Bool, Strict, 0, 1, (1), None, .Flag(M_MGCHECK)) \
  OPT(int, ImgCropWpEdgeMkm, IMPACT, Int, Lenient, 0, 30000, (4000), Mkm, ) \
  OPT(int, IsLdLevelImpact, IMPACT, WrittenOnly, Strict, 0, 1, (0), None, .Flag(M_LDLEVEL_IMPACT)) \
  OWN(Fopt, IMPACT) \
  /* Laser */ \
  SET(LaserType, 12, LASER, Unsigned, Strict, 0, 1, (1), None, ) \
  SET(HStepLaser, 204, LASER, DividerWord, Strict, 0, 0, (kDerived), None, ) \
  SET(LaserVMax, 256, LASER, RealInt, Strict, 1000, 30000, (30000), None, ) \
  SET(LaserVMaxDiode, 260, LASER, RealInt, Strict, 1000, 30000, (12000), None, ) \
  OPT(int, LaserVDef, LASER, RealInt, Strict, 1000, 30000, (18000), None, ) \
  OPT(int, LaserVDefDiode, LASER, RealInt, Strict, 1000, 30000, (12000), None, ) \
  SET(AccLaserMmSec2, 288, LASER, RealInt, Strict, 1000, 30000, (8000), MmPerS2, ) \
  SET(AccLaserEmergMmSec2, 292, LASER, RealInt, Strict, 1000, 30000, (15000), MmPerS2, ) \
  SET(ZLaserGapMkm, 220, LASER, Int, Strict, 0, 99000, (4400), Mkm, ) \
  SET(ZLaserGapDiodeMkm, 224, LASER, Int, Strict, 0, 99000, (4000), Mkm, ) \
  SET(ZLaserGapLdMkm, 440, LASER, Int, Strict, -90000, 90000, (10000), Mkm, ) \
  SET(TLaserPumpManual, 344, LASER, Int, Strict, 0, 1200000, (60000), None, ) \
  SET(TLaserPumpManualDiode, 348, LASER, Int, Strict, 0, 1200000, (60000), None, ) \
  OPT(int, IsLaserSetGapAuto, LASER, Bool, Strict, 0, 1, (1), None, ) \
  SET(LaserFpwm, 232, LASER, Int, Strict, 10, 500, (200), None, ) \
  SET(LaserFpwmDiode, 236, LASER, Int, Strict, 10, 500, (50), None, ) \
  SET(LaserTestImpMs, 240, LASER, Int, Strict, 1, 500, (15), Ms, ) \
  OPT(int, IsLaserRCheck, LASER, Bool, Strict, 0, 1, (1), None, .Flag(M_LASER_RCHECK)) \
  SET(LaserScanOfsX_Mkm, 296, LASER, Int, Lenient, -1000000, 1000000, (-14000), Mkm, ) \
  SET(LaserScanOfsY_Mkm, 304, LASER, Int, Lenient, -1000000, 1000000, (0), Mkm, ) \
  SET(LaserScanOfsDiodeX_Mkm, 300, LASER, Int, Lenient, -1000000, 1000000, (15000), Mkm, ) \
  SET(LaserScanOfsDiodeY_Mkm, 308, LASER, Int, Lenient, -1000000, 1000000, (0), Mkm, ) \
  SET(LaserLScanOfsX_Mkm, 312, LASER, Int, Lenient, -1000000, 1000000, (0), Mkm, ) \
  SET(LaserLScanOfsY_Mkm, 316, LASER, Int, Lenient, -1000000, 1000000, (-40000), Mkm, ) \
  OPT(int, IsLaserPumpSensor, LASER, Bool, Strict, 0, 1, (1), None, .Flag(M_LASER_PUMPSENSOR)) \
  SET(LPumpPressureLim, 336, LASER, Int, Strict, 0, 1023, (20), None, ) \
  SET(LTempLim, 340, LASER, Int, Strict, 0, 1023, (550), None, ) \
  OPT(int, DxPScanMkm, LASER, RealInt, Strict, 1500, 12000, (8000), Mkm, ) \
  OPT(int, TzLaserDelay, LASER, RealInt, Strict, 0, 100, (20), None, ) \
  OPT(int, LaserPrescanZErrMaxMkm, LASER, Int, Strict, 0, 2000, (500), Mkm, ) \
  OPT(int, VzMaxPrescan, LASER, RealInt, Strict, 300, 2000, (1000), None, ) \
  OPT(int, IsSetFocusAtWpz, LASER, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsLdLevelLaser, LASER, Bool, Lenient, 0, 1, (0), None, .Flag(M_LDLEVEL_LASER)) \
  OPT(int, HStepLaserZ_Ld, LASER, IntReadHex, Lenient, 0, 4, (1), None, ) \
  /* Mill */ \
  OWN(MillDriveMap, MILL) \
  OPT(int, MillTestCurCh, MILL, Int, Lenient, 0, 2, (0), None, ) \
  OPT(int, MillTestLenMkm, MILL, Int, Lenient, 1000, 1000000, (30000), Mkm, ) \
  OPT(int, MillTestNPass, MILL, Int, Lenient, 1, 10000, (100), None, ) \
  OPT(int, MillTestDirX, MILL, Int, Lenient, 0, 1, (0), None, ) \
  OPT(int, MillTestDirY, MILL, Int, Lenient, 0, 1, (0), None, ) \
  OPT(int, MillTestDirZ, MILL, Int, Lenient, 0, 1, (1), None, ) \
  OPT(int, MillZLimMkm, MILL, Int, Lenient, 400, 10000, (1000), Mkm, ) \
  OPT(int, IsZLimFixXLines, MILL, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsZLimNPasses, MILL, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsZLimFSlowDown, MILL, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, ZLimFSlow, MILL, Int, Lenient, 6, 6000, (300), None, ) \
  OPT(int, IsZLimAutoCheck, MILL, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsMillZLimShowBreak, MILL, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsMillZLimShowXLine, MILL, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsMillZLimShowDy, MILL, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowZLimFileOpen, MILL, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowSpndA, MILL, WrittenOnly, Strict, 0, 1, (0), None, ) \
  OPT(int, IsSpndACtlWriteFile, MILL, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, Tool3D_Type, MILL, Int, Lenient, 0, 4, (1), None, ) \
  OPT(int, Tool3D_D, MILL, Int, Lenient, 100, 100000, (6000), None, ) \
  OPT(int, Tool3D_RTip, MILL, Int, Lenient, 0, 100000, (250), None, ) \
  OPT(int, Tool3D_R, MILL, Int, Lenient, 100, 100000, (1000), None, ) \
  OPT(int, Tool3D_Hcyl, MILL, Int, Lenient, 100, 100000, (20000), None, ) \
  OPT(int, Tool3D_Hshank, MILL, Int, Lenient, 0, 100000, (2000), None, ) \
  OPT(int, Tool3D_Phi, MILL, Int, Lenient, 100, 8900, (600), None, ) \
  OWN(MillMdlOpt, MILL) \
  OPT(int, MillV, MILL, Int, Strict, 50, 500000, (10000), None, ) \
  SET(MillVFast, 328, MILL, Int, Strict, 50, 500000, (10000, 50000), MkmPerS, .MillPresetByBoard(10000, 50000)) \
  OPT(int, MillVZDown, MILL, Int, Strict, 50, 500000, (300), None, ) \
  OPT(int, MillHZDown, MILL, Int, Strict, 0, 500000, (3000), None, ) \
  SET(MillSwToolType, 416, MILL, Int, Strict, 0, 2, (0), None, ) \
  SET(MillSwToolOfsX_Mkm, 424, MILL, Int, Lenient, -1000000, 1000000, (0), Mkm, ) \
  SET(MillSwToolOfsY_Mkm, 428, MILL, Int, Lenient, -1000000, 1000000, (0), Mkm, ) \
  SET(MillSwToolZThk_Mkm, 432, MILL, Int, Lenient, 0, 100000, (20000), Mkm, ) \
  SET(MillSwToolZOfs_Mkm, 436, MILL, Int, Lenient, 0, 100000, (500), Mkm, ) \
  SET(MillSpindleAccelTimeMs, 332, MILL, Int, Strict, 0, 60000, (12000), Ms, ) \
  OPT(int, IsMillSpindlePauseStop, MILL, Bool, Strict, 0, 1, (0), None, .Flag(M_SPINDLESTOP_PAUSE)) \
  OPT(int, IsMillStartSpindleBeforeContinue, MILL, Bool, Strict, 0, 1, (1), None, ) \
  OPT(int, MillContTipOfs, MILL, Int, Lenient, 0, 1, (0), None, ) \
  OPT(int, MillTimeAutoSaveMs, MILL, Int, Strict, 1000, 60000, (2000), Ms, ) \
  OPT(int, MillVOvrPercent, MILL, Int, Strict, 5, 400, (100), Percent, ) \
  OPT(int, IsMillOvrFF, MILL, Bool, Strict, 0, 1, (1), None, ) \
  OPT(int, IsMillRetWZero, MILL, Bool, Strict, 0, 1, (0), None, ) \
  OPT(int, IsMillFastZPlunge, MILL, Bool, Strict, 0, 1, (1), None, ) \
  OPT(int, MillFastZPlungeGapMkm, MILL, Int, Strict, 0, 5000, (500), Mkm, ) \
  OPT(int, MillFontSize, MILL, Int, Lenient, 8, 50, (12), None, ) \
  OPT(int, MillFadeBase, MILL, Int, Lenient, 0, 100, (30), None, ) \
  OPT(int, MillFadeDone, MILL, Int, Lenient, 0, 100, (40), None, ) \
  OPT(int, MillFadeUpper, MILL, Int, Lenient, 0, 100, (80), None, ) \
  OPT(int, MillFadeTool3D, MILL, Int, Lenient, 0, 100, (30), None, ) \
  OPT(int, MillTextView3DMode, MILL, Int, Lenient, 0, 3, (0), None, ) \
  OPT(int, IsMillFadeInv, MILL, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, VContour, MILL, Int, Lenient, 100, 3000, (1200), None, ) \
  OPT(int, VContourOvr, MILL, Int, Lenient, 1, 99, (40), None, ) \
  OPT(int, ContType, MILL, Int, Lenient, 0, 1, (0), None, ) \
  OPT(int, ContLyrs, MILL, Int, Lenient, 0, 4, (0), None, ) \
  OPT(int, IsContNoAccel, MILL, Bool, Lenient, 0, 1, (kDerived), None, ) \
  OPT(int, IsSpndCtl, MILL, Bool, Strict, 0, 1, (0), None, .Flag(M_SPND_CTL)) \
  OWN(InvModels, MILL) \
  OWN(CurInvModel, MILL) \
  /* SurfScan3D */ \
  SET(K_ld_mkm, 412, SURF_SCAN_3D, Int, Lenient, 1, 1000, (10), None, ) \
  OWN(ScanOpt, SURF_SCAN_3D) \
  /* MillScan */ \
  OPT(int, IsMillScanGridOn, MILL_SCAN, Bool, Strict, 0, 1, (1), None, ) \
  OPT(int, MillScanRgnMode, MILL_SCAN, Int, Lenient, 0, 3, (0), None, ) \
  OPT(int, MillScanStepMkm, MILL_SCAN, Int, Strict, 1000, 100000, (15000), Mkm, ) \
  OPT(int, ScanWpEdgeMkm, MILL_SCAN, Int, Strict, 0, 30000, (4000), Mkm, ) \
  OPT(int, MillScanVxTch, MILL_SCAN, Int, Strict, 100, 7200, (3600), None, ) \
  OPT(int, MillScanVxLaser, MILL_SCAN, Int, Strict, 100, 7200, (4800), None, ) \
  OPT(int, MillScanLyrsMode, MILL_SCAN, Int, Strict, 0, 4, (0), None, ) \
  SET(MillScanOfsX_Mkm, 320, MILL_SCAN, Int, Lenient, -1000000, 1000000, (0), Mkm, ) \
  SET(MillScanOfsY_Mkm, 324, MILL_SCAN, Int, Lenient, -1000000, 1000000, (0), Mkm, ) \
  OPT(int, IsMillScanDir2, MILL_SCAN, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsMillShowScanPoints, MILL_SCAN, WrittenOnly, Strict, 0, 1, (0), None, ) \
  OPT(int, IsMillShowZScan, MILL_SCAN, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsMillShowZScanAllImg, MILL_SCAN, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsMillShowScanTrace, MILL_SCAN, Bool, Lenient, 0, 1, (0), None, ) \
  /* DxfImport */ \
  OPT(int, DxfZ_Mkm, DXF_IMPORT, Int, Lenient, 0, 5000000, (1000), Mkm, ) \
  OPT(int, DxfZff_Mkm, DXF_IMPORT, Int, Lenient, 0, 5000000, (2000), Mkm, ) \
  OPT(int, DxfConnectLmin_Mkm, DXF_IMPORT, Int, Lenient, 0, 5000000, (100), Mkm, ) \
  OPT(int, DxfF_MkmS, DXF_IMPORT, Int, Lenient, 10, 5000000, (10000), MkmPerS, ) \
  OPT(int, DxfFz_MkmS, DXF_IMPORT, Int, Lenient, 10, 5000000, (300), MkmPerS, ) \
  OPT(int, DxfS_Rpm, DXF_IMPORT, Int, Lenient, 0, 100000, (10000), Rpm, ) \
  OPT(int, DxfWpzPos, DXF_IMPORT, Int, Lenient, 0, 8, (1), None, ) \
  OPT(int, IsDxfInches, DXF_IMPORT, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsDxfSort, DXF_IMPORT, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsDxfG5, DXF_IMPORT, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsDxfLyrColor, DXF_IMPORT, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, DxfNDigits, DXF_IMPORT, Int, Lenient, 1, 6, (3), None, ) \
  OPT(int, DxfNDigitsF, DXF_IMPORT, Int, Lenient, 1, 6, (1), None, ) \
  OPT(int, IsDxfOrigXY0, DXF_IMPORT, Bool, Lenient, 0, 1, (0), None, ) \
  /* DataAcquisition */ \
  OPT(int, DataAcqMode, DATA_ACQUISITION, Int, Lenient, 0, 2, (1), None, ) \
  OPT(int, DatAcqTimeMks, DATA_ACQUISITION, Int, Lenient, 50, 1000000, (1000), Mks, ) \
  OPT(std::string, DataAcqFilePrefix, DATA_ACQUISITION, Text, Lenient, 0, DATA_ACQ_PREFIX_MAX, ("mxd"), None, ) \
  /* ZCtl */ \
  OWN(ZCtl, ZCTL) \
  OWN(MDrive, ZCTL) \
  /* VorblenParam */ \
  OWN(IsShowInfo, VORBLEN_PARAM) \
  OPT(int, IsCylMode, VORBLEN_PARAM, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, YStepsRound, VORBLEN_PARAM, Int, Lenient, 1, 40000, (30000), None, ) \
  OPT(double, CylDiam, VORBLEN_PARAM, Real, Lenient, 1, 5000, (100.0), None, .Decimals(4)) \
  OPT(int, TimeRsErr, VORBLEN_PARAM, Int, Strict, 0, 120000, (10000), None, ) \
  OPT(int, IsAbsCoords, VORBLEN_PARAM, Bool, Strict, 0, 1, (0), None, ) \
  OPT(int, IsSetAutoClrn, VORBLEN_PARAM, Bool, Strict, 0, 1, (1), None, ) \
  OPT(int, IsRotTip, VORBLEN_PARAM, Bool, Strict, 0, 1, (0), None, ) \
  OPT(int, IsLogFile, VORBLEN_PARAM, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsLogDetail, VORBLEN_PARAM, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsSaveCurDocInELog, VORBLEN_PARAM, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, ELogVolumeSzMb, VORBLEN_PARAM, Int, Lenient, 1, 64, (2), Mb, ) \
  OPT(int, IsRareOff, VORBLEN_PARAM, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsRepeatPass, VORBLEN_PARAM, Bool, Strict, 0, 1, (0), None, ) \
  OPT(int, IsProcessLyrCurOnly, VORBLEN_PARAM, Bool, Strict, 0, 1, (0), None, ) \
  OPT(int, OpenFileType_Engr, VORBLEN_PARAM, Int, Strict, 1, 255, (1), None, ) \
  OPT(int, AmpDotCxLim, VORBLEN_PARAM, Int, Lenient, 1, 255, (48), None, ) \
  OPT(int, AmpDotCxC0, VORBLEN_PARAM, Int, Lenient, 1, 255, (150), None, ) \
  OPT(int, IsHiResComb, VORBLEN_PARAM, WrittenOnly, Strict, 0, 1, (0), None, ) \
  OPT(int, IsExtViewEnable, VORBLEN_PARAM, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsReturnFinish, VORBLEN_PARAM, Bool, Strict, 0, 1, (1), None, ) \
  OPT(int, IsPixCoords, VORBLEN_PARAM, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsStepDpi, VORBLEN_PARAM, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsBigIcons, VORBLEN_PARAM, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsCellAsDef, VORBLEN_PARAM, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsShowLyrOverlap, VORBLEN_PARAM, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowCoordsToWpz, VORBLEN_PARAM, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsSetIContAsWorkpiece, VORBLEN_PARAM, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShiftToWpzLT, VORBLEN_PARAM, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, ExtVRange, VORBLEN_PARAM, Int, Lenient, 0, 6, (1), None, ) \
  OPT(int, IsTonesEngrave, VORBLEN_PARAM, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, ZCtlMode, VORBLEN_PARAM, Int, Lenient, 0, 2, (kDerived), None, ) \
  OPT(int, IsStoneCrossCheck, VORBLEN_PARAM, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, StoneSafeLeft, VORBLEN_PARAM, Int, Lenient, 0, 800000, (8000), None, ) \
  OPT(int, StoneSafeTop, VORBLEN_PARAM, Int, Lenient, 0, 800000, (16000), None, ) \
  OPT(int, StoneSafeRight, VORBLEN_PARAM, Int, Lenient, 0, 800000, (8000), None, ) \
  OPT(int, StoneSafeBottom, VORBLEN_PARAM, Int, Lenient, 0, 800000, (192000), None, ) \
  OPT(int, IsGNoiseExtMask, VORBLEN_PARAM, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(std::string, StrGNoiseExtMask, VORBLEN_PARAM, GNoiseMask, Lenient, 0, GNOISE_MASK_MAX, (""), None, ) \
  OPT(int16_t, RCircDef, VORBLEN_PARAM, Int16, Lenient, 400, 5000, (1600), None, ) \
  OPT(int16_t, VArc, VORBLEN_PARAM, Int16, Lenient, 30, 4500, (2700), None, ) \
  OPT(int16_t, LArcEdge, VORBLEN_PARAM, Int16, Lenient, 50, 500, (100), None, ) \
  OPT(int16_t, DzEdge, VORBLEN_PARAM, Int16, Lenient, 100, 5000, (700), None, ) \
  OPT(int16_t, LArcPlane, VORBLEN_PARAM, Int16, Lenient, 100, 5000, (700), None, ) \
  OPT(int16_t, DzPlane, VORBLEN_PARAM, Int16, Lenient, 50, 1000, (350), None, ) \
  OPT(int16_t, DzLevel, VORBLEN_PARAM, Int16, Lenient, 100, 5000, (1000), None, ) \
  OPT(int16_t, LArcDMin, VORBLEN_PARAM, Int16, Lenient, 100, 5000, (1200), None, ) \
  OPT(int16_t, KRoundAdd, VORBLEN_PARAM, Int16, Lenient, 10, 500, (50), None, ) \
  OPT(int16_t, KPtDistRcDef, VORBLEN_PARAM, Int16, Lenient, 1, 50, (25), None, ) \
  /* Warning: every switchable warning */ \
  OPT(int, IsShowWarnResumeContinue, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnMscStart, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnManyPasses, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnCells, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnEngraveTones, WARNING, Bool, Strict, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnStoneOfs, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsWarnRSensor, WARNING, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsWarnTSensor, WARNING, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsWarnZLevel, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnNoLevelCtl, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnPrescanWZero, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnPasteReplace, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnMillWpz, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnMillScanOfs, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnTurbo, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnNoAutoClrnce, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnLaserScanOfs, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnLaserPressureSensorOff, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnLaserOptions, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnDelLyr, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnTraceOutsideWorkpiece, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(int, IsShowWarnLaserSensorVert, WARNING, Bool, Lenient, 0, 1, (1), None, ) \
  /* SecOptLoadSave */ \
  OPT(unsigned, OptSecLoad, SEC_OPT_LOAD_SAVE, Hex8, Strict, 0, CFG_ALL_SECTIONS, (0x3FFF), None, ) \
  OPT(unsigned, OptSecSave, SEC_OPT_LOAD_SAVE, Hex8, Strict, 0, CFG_ALL_SECTIONS, (0x3FFF), None, ) \
  /* MagnetTest */ \
  OWN(MgTestOpt, MAGNET_TEST) \
  /* Without a configuration key: the machine id last read, and what the state file keeps */ \
  OPT(int, SetupHeader, NOT_IN_FILE, None, Strict, 0, 0, (0), None, .Machine()) \
  OPT(int, IsFullScreen, NOT_IN_FILE, None, Strict, 0, 1, (0), None, ) \
  OPT(int, IsTonesEngraveOn, NOT_IN_FILE, None, Strict, 0, 1, (1), None, ) \
  OPT(int, IsExtView, NOT_IN_FILE, None, Strict, 0, 1, (1), None, ) \
  OPT(int, IsShowHalftones, NOT_IN_FILE, None, Strict, 0, 1, (0), None, ) \
  OPT(int, ImgSizeProportional, NOT_IN_FILE, None, Strict, 0, 1, (1), None, ) \
  OPT(int, ImgSizeUnit, NOT_IN_FILE, None, Strict, 0, 0, (1), None, ) \
  OPT(int, ZoomNormal, NOT_IN_FILE, None, Strict, 0, 0, (100), None, ) \
  OPT(int, ZoomLayout, NOT_IN_FILE, None, Strict, 0, 0, (100), None, ) \
  OPT(int, StonePreviewQuality, NOT_IN_FILE, None, Strict, 0, 0, (0), None, ) \
  OPT(int, ToneGraphSel, NOT_IN_FILE, None, Strict, 0, 0, (0), None, ) \
  OPT(std::string, SearchText, NOT_IN_FILE, None, Strict, 0, 80, (""), None, ) \
  OPT(double, GradWidthMm, NOT_IN_FILE, None, Strict, 0, 0, (60.0), Mm, ) \
  OPT(double, GradHeightMm, NOT_IN_FILE, None, Strict, 0, 0, (40.0), Mm, ) \
  OPT(int, GradGapPix, NOT_IN_FILE, None, Strict, 0, 0, (1), None, ) \
  OPT(int, GradNTones, NOT_IN_FILE, None, Strict, 0, 0, (16), None, ) \
  OPT(int, GradBlackSide, NOT_IN_FILE, None, Strict, 0, 0, (0), None, ) \
  OPT(int, IsGradBorder, NOT_IN_FILE, None, Strict, 0, 1, (1), None, ) \
  OPT(int, ZToolMeasRangeMkm, NOT_IN_FILE, None, Strict, 0, 0, (100000), Mkm, )
// clang-format on
