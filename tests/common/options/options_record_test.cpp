/*
 * Pins down how a TOptions record is built, reset, compared and copied. Tables pair a pointer to
 * each listed field with its name and expected default, and the tests loop over them, so one entry
 * puts a field under the default, copy and comparison checks that use its table. The machine part
 * and the general fields sit in separate tables because CopyMachinePart and SameMachinePart must
 * treat them differently. ChangeEveryField moves a record away from its defaults before a copy is
 * tested. Some tests pick fields by searching the table names for "Warn" or "Dxf", so a field's
 * name also decides which checks apply to it.
 */
#include "common/options/options_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/setup/setup_state.h"
#include "common/options/inverter_models.h"

namespace {

// One row of a default table. The member pointer lets a single loop read or write the same field
// in any record through o.*c.Field. A pointer to member matches only its exact field type, hence
// one table per type.
template <class T>
struct TFieldCase {
  // Filled by the macro with the field's own spelling. It labels failures and is also searched for
  // "Warn" and "Dxf", so a renamed field may enter or leave those groups.
  const char* Name;
  T TOptions::* Field;
  // Expected value after default construction, which is the same as after SetDefaults(0, 0).
  T Default;
};
// clang-format off
#define FIELD(f, def) {#f, &TOptions::f, def}

using TIntCase = TFieldCase<int>;

// Machine part, board (0, 0): every int field from BoardIC to CurInvModel.
const std::vector<TIntCase> kMachineInts = {
    FIELD(BoardIC, 0), FIELD(DriveIC, 0), FIELD(StepX, 1600), FIELD(StepY, 800),
    FIELD(StepZ, 400), FIELD(HStep, 0x3233), FIELD(HStepImpact, 0x3231),
    FIELD(HStepLaser, 0x3231), FIELD(IsDirPlusX, 1), FIELD(IsDirPlusY, 0), FIELD(IsDirPlusZ, 1),
    FIELD(AccV0_X, 300), FIELD(AccV0_Y, 300), FIELD(AccV0_Z, 150), FIELD(VMax, 10801),
    FIELD(LaserVMax, 30000), FIELD(LaserVMaxDiode, 12000), FIELD(FMax, 8010),
    FIELD(AccRampMkm, 4000), FIELD(AccRampTurboMkm, 6000), FIELD(AccLaserMmSec2, 8000),
    FIELD(AccLaserEmergMmSec2, 15000), FIELD(IsEndSwOn, 1), FIELD(IsZCtl, 1),
    FIELD(IsRussian, 1), FIELD(IsEnableXYZ, 1), FIELD(IsInches, 0), FIELD(IsMgCheck, 1),
    FIELD(IsDriveA, 0), FIELD(IsLaserScan, 0), FIELD(IsLdLevelLaser, 0),
    FIELD(IsLdLevelImpact, 0), FIELD(IsLaserEngrave, 0), FIELD(IsLaserRCheck, 1),
    FIELD(IsLaserPumpSensor, 1), FIELD(IsMillSpindlePauseStop, 0), FIELD(IsSpndCtl, 0),
    FIELD(Pwr, 0), FIELD(MDriveType, 0), FIELD(LaserType, 1), FIELD(VxFast, 4500),
    FIELD(VyFast, 3000), FIELD(VzFast, 600), FIELD(VxSlow, 850), FIELD(VySlow, 650),
    FIELD(VzSlow, 450), FIELD(VzSwTool, 450), FIELD(VyWork, 200), FIELD(TDelayAfterMoveMs, 150),
    FIELD(VecTimeMoveDelayMs, 50), FIELD(MillMarkFMax, 7000), FIELD(LaserFpwm, 200),
    FIELD(LaserFpwmDiode, 50), FIELD(LaserTestImpMs, 15), FIELD(ZMillScanClrMkm, 1500),
    FIELD(ZFinishUpMkm, 15000), FIELD(ZLaserGapMkm, 4400), FIELD(ZLaserGapDiodeMkm, 4000),
    FIELD(ZLaserGapLdMkm, 10000), FIELD(TLaserPumpManual, 60000),
    FIELD(TLaserPumpManualDiode, 60000), FIELD(LaserScanOfsX_Mkm, -14000),
    FIELD(LaserScanOfsDiodeX_Mkm, 15000), FIELD(LaserScanOfsY_Mkm, 0),
    FIELD(LaserScanOfsDiodeY_Mkm, 0), FIELD(LaserLScanOfsX_Mkm, 0),
    FIELD(LaserLScanOfsY_Mkm, -40000), FIELD(MillScanOfsX_Mkm, 0), FIELD(MillScanOfsY_Mkm, 0),
    FIELD(MillVFast, 10000), FIELD(MillSpindleAccelTimeMs, 12000), FIELD(MillSwToolType, 0),
    FIELD(MillSwToolOfsX_Mkm, 0), FIELD(MillSwToolOfsY_Mkm, 0), FIELD(MillSwToolZThk_Mkm, 20000),
    FIELD(MillSwToolZOfs_Mkm, 500), FIELD(LPumpPressureLim, 20), FIELD(LTempLim, 550),
    FIELD(K_ld_mkm, 10), FIELD(MillVStart_X, 15000), FIELD(MillVStart_Y, 10000),
    FIELD(MillVStart_Z, 10000), FIELD(MillAMax_X, 2000), FIELD(MillAMax_Y, 1000),
    FIELD(MillAMax_Z, 1500), FIELD(MillVMax_X, 20000), FIELD(MillVMax_Y, 20000),
    FIELD(MillVMax_Z, 12000), FIELD(SetupHeader, 0), FIELD(NInvModel, N_BUILTIN_INV_MODELS),
    FIELD(CurInvModel, 0),
};

// Every int field after the blocks.
const std::vector<TIntCase> kGeneralInts = {
    FIELD(Mode, MD_ENGRAVE), FIELD(MxPort, 0), FIELD(LastMxPort, -1), FIELD(EnableComPorts, 0),
    FIELD(VorblenLang, 0), FIELD(IsCylMode, 0), FIELD(YStepsRound, 30000), FIELD(IsAbsCoords, 0),
    FIELD(IsSetAutoClrn, 1), FIELD(IsSetFocusAtWpz, 0), FIELD(IsLaserSetGapAuto, 1),
    FIELD(IsRotTip, 0), FIELD(OpenFileType_Engr, 1), FIELD(LaserVDef, 18000),
    FIELD(LaserVDefDiode, 12000), FIELD(DxPScanMkm, 8000), FIELD(FoptCount, 16),
    FIELD(FoptThreshold, 4000), FIELD(FoptRefLow, 3000), FIELD(FoptRefHigh, 8000),
    FIELD(IsLogFile, 0), FIELD(IsLogDetail, 0), FIELD(IsRareOff, 1), FIELD(IsSaveCurDocInELog, 1),
    FIELD(ELogVolumeSzMb, 2), FIELD(IsRepeatPass, 0), FIELD(IsProcessLyrCurOnly, 0),
    FIELD(IsExtViewEnable, 1), FIELD(IsReturnFinish, 1), FIELD(IsPixCoords, 0),
    FIELD(IsStepDpi, 0), FIELD(IsBigIcons, 0), FIELD(IsCellAsDef, 0), FIELD(IsShowLyrOverlap, 1),
    FIELD(IsShowCoordsToWpz, 1), FIELD(IsSetIContAsWorkpiece, 1), FIELD(IsShiftToWpzLT, 1),
    FIELD(AmpDotCxLim, 48), FIELD(AmpDotCxC0, 150), FIELD(ExtVRange, 1), FIELD(TimeRsErr, 10000),
    FIELD(VContour, 1200), FIELD(VContourOvr, 40), FIELD(ContType, 0), FIELD(ContLyrs, 0),
    FIELD(ImgCropWpEdgeMkm, 4000), FIELD(IsContNoAccel, 0), FIELD(ZCtlMode, 0),
    FIELD(LaserPrescanZErrMaxMkm, 500), FIELD(VzMaxPrescan, 1000), FIELD(TzLaserDelay, 20),
    FIELD(IsGNoiseExtMask, 0), FIELD(HStepLaserZ_Ld, 1), FIELD(MillTestCurCh, 0),
    FIELD(MillTestLenMkm, 30000), FIELD(MillTestNPass, 100), FIELD(MillTestDirX, 0),
    FIELD(MillTestDirY, 0), FIELD(MillTestDirZ, 1), FIELD(MillVZDown, 300),
    FIELD(MillHZDown, 3000), FIELD(MillV, 10000), FIELD(MillTimeAutoSaveMs, 2000),
    FIELD(IsMillRetWZero, 0), FIELD(MillFontSize, 12), FIELD(MillFadeBase, 30),
    FIELD(MillFadeDone, 40), FIELD(MillFadeUpper, 80), FIELD(MillFadeTool3D, 30),
    FIELD(IsMillScanGridOn, 1), FIELD(IsMillScanDir2, 1), FIELD(MillScanStepMkm, 15000),
    FIELD(ScanWpEdgeMkm, 4000), FIELD(MillScanVxTch, 3600), FIELD(MillScanVxLaser, 4800),
    FIELD(MillScanLyrsMode, 0), FIELD(MillScanRgnMode, 0), FIELD(MillVOvrPercent, 100),
    FIELD(IsMillOvrFF, 1), FIELD(MillTextView3DMode, 0), FIELD(IsMillFastZPlunge, 1),
    FIELD(MillFastZPlungeGapMkm, 500), FIELD(IsMillStartSpindleBeforeContinue, 1),
    FIELD(IsMillShowScanPoints, 0), FIELD(IsMillFadeInv, 0), FIELD(IsMillShowZScan, 0),
    FIELD(IsMillShowZScanAllImg, 1), FIELD(IsMillShowScanTrace, 0), FIELD(MillContTipOfs, 0),
    FIELD(MillZLimMkm, 1000), FIELD(ZLimFSlow, 300), FIELD(IsZLimFixXLines, 1),
    FIELD(IsZLimNPasses, 1), FIELD(IsZLimFSlowDown, 0), FIELD(IsShowZLimFileOpen, 1),
    FIELD(IsMillZLimShowBreak, 1), FIELD(IsMillZLimShowXLine, 1), FIELD(IsMillZLimShowDy, 1),
    FIELD(IsZLimAutoCheck, 1), FIELD(IsShowSpndA, 0), FIELD(IsSpndACtlWriteFile, 0),
    FIELD(Tool3D_Type, 1), FIELD(Tool3D_D, 6000), FIELD(Tool3D_RTip, 250), FIELD(Tool3D_R, 1000),
    FIELD(Tool3D_Hcyl, 20000), FIELD(Tool3D_Hshank, 2000), FIELD(Tool3D_Phi, 600),
    FIELD(DxfZ_Mkm, 1000), FIELD(DxfZff_Mkm, 2000), FIELD(DxfConnectLmin_Mkm, 100),
    FIELD(DxfF_MkmS, 10000), FIELD(DxfFz_MkmS, 300), FIELD(DxfS_Rpm, 10000), FIELD(DxfWpzPos, 1),
    FIELD(IsDxfInches, 0), FIELD(IsDxfOrigXY0, 0), FIELD(IsDxfSort, 1), FIELD(IsDxfG5, 1),
    FIELD(IsDxfLyrColor, 1), FIELD(DxfNDigits, 3), FIELD(DxfNDigitsF, 1), FIELD(IsFullScreen, 0),
    FIELD(IsTonesEngraveOn, 1), FIELD(IsTonesEngrave, 1), FIELD(IsExtView, 1),
    FIELD(IsHiResComb, 0), FIELD(ImgSizeProportional, 1), FIELD(ImgSizeUnit, 1),
    FIELD(ZoomNormal, 100), FIELD(ZoomLayout, 100), FIELD(IsWarnRSensor, 0),
    FIELD(IsWarnTSensor, 0), FIELD(IsWarnZLevel, 1), FIELD(IsShowWarnMscStart, 1),
    FIELD(IsShowWarnManyPasses, 1), FIELD(IsShowWarnCells, 1), FIELD(IsShowWarnEngraveTones, 1),
    FIELD(IsShowWarnStoneOfs, 1), FIELD(IsShowWarnResumeContinue, 1),
    FIELD(IsShowWarnNoLevelCtl, 1), FIELD(IsShowWarnTurbo, 1), FIELD(IsShowWarnNoAutoClrnce, 1),
    FIELD(IsShowWarnPrescanWZero, 1), FIELD(IsShowWarnPasteReplace, 1),
    FIELD(IsShowWarnMillWpz, 1), FIELD(IsShowWarnMillScanOfs, 1),
    FIELD(IsShowWarnLaserScanOfs, 1), FIELD(IsShowWarnLaserPressureSensorOff, 1),
    FIELD(IsShowWarnLaserOptions, 1), FIELD(IsShowWarnLaserSensorVert, 1),
    FIELD(IsShowWarnDelLyr, 1), FIELD(IsShowWarnTraceOutsideWorkpiece, 1),
    FIELD(StonePreviewQuality, 0), FIELD(CanvasColor, 0), FIELD(ToneGraphSel, 0),
    FIELD(DataAcqMode, 1), FIELD(DatAcqTimeMks, 1000), FIELD(GradGapPix, 1), FIELD(GradNTones, 16),
    FIELD(GradBlackSide, 0), FIELD(IsGradBorder, 1), FIELD(IsStoneCrossCheck, 1),
    FIELD(StoneSafeLeft, 8000), FIELD(StoneSafeTop, 16000), FIELD(StoneSafeRight, 8000),
    FIELD(StoneSafeBottom, 192000),
};

// Kept apart from the int tables because int16_t members need their own pointer type. These fields
// belong to neither the machine part nor the DXF values, so both partial copies must leave them
// alone.
const std::vector<TFieldCase<int16_t>> kArcValues = {
    FIELD(LArcEdge, 100), FIELD(DzEdge, 700),  FIELD(LArcPlane, 700), FIELD(DzPlane, 350),
    FIELD(DzLevel, 1000), FIELD(LArcDMin, 1200), FIELD(RCircDef, 1600), FIELD(VArc, 2700),
    FIELD(KRoundAdd, 50), FIELD(KPtDistRcDef, 25),
};
const std::vector<TFieldCase<unsigned>> kUnsigned = {FIELD(OptSecLoad, 0x3FFFu),
                                                     FIELD(OptSecSave, 0x3FFFu)};
// The defaults here, and the 0.5 that ChangeEveryField adds, are exactly representable in binary,
// so plain equality works without a tolerance.
const std::vector<TFieldCase<double>> kDoubles = {FIELD(CylDiam, 100.0),
                                                  FIELD(GradWidthMm, 60.0),
                                                  FIELD(GradHeightMm, 40.0)};
const std::vector<TFieldCase<std::string>> kStrings = {
    FIELD(StrGNoiseExtMask, ""), FIELD(SearchText, ""), FIELD(DataAcqFilePrefix, "mxd")};
#undef FIELD
// clang-format on

const std::vector<int> kDefaultFopt = {8000, 7500, 7000, 6500, 6000, 5500, 5000, 4800,
                                       4500, 4000, 3750, 3500, 3330, 3000, 2500, 2000};

// T is deduced from the table passed in, so one helper serves the int, int16_t, unsigned, double
// and string tables.
template <class T>
void ExpectDefaults(const TOptions& o, const std::vector<TFieldCase<T>>& cases) {
  // EXPECT_EQ does not stop the loop, so one run lists every field with a wrong default, each by
  // name.
  for (const auto& c : cases) EXPECT_EQ(o.*c.Field, c.Default) << c.Name;
}

// Walks all the typed tables first, then checks by hand what a table row cannot express: arrays,
// the nested ZCtl block and the inverter models.
TEST(OptionsRecord, NewRecordHoldsEveryDefaultOfBoardK31) {
  const TOptions o;
  ExpectDefaults(o, kMachineInts);
  ExpectDefaults(o, kGeneralInts);
  ExpectDefaults(o, kArcValues);
  ExpectDefaults(o, kUnsigned);
  ExpectDefaults(o, kDoubles);
  ExpectDefaults(o, kStrings);

  TZCtlParams zctl;
  // Writes the named parameters only. The carried ones after them keep the values that
  // construction gave zctl.
  SetDefaultZCtlParams(zctl, ZCTL_KIND_T2);
  EXPECT_EQ(o.ZCtl, zctl);
  EXPECT_EQ(o.MDrive, (std::array<uint8_t, 8>{0x0F, 0x19, 0x0F, 0x19, 0x0F, 0x19, 0x0F, 0x19}));
  // Covers every slot of the model array whatever NInvModel says, so BuiltInInvModel has to give
  // an expected entry for each index below MAX_INV_MODELS.
  for (int i = 0; i < MAX_INV_MODELS; ++i)
    EXPECT_EQ(o.InvModels[static_cast<size_t>(i)], BuiltInInvModel(i)) << "entry " << i;
  TInvModel e500;
  // InvModel is the decoded form of entry 0, the entry that the default CurInvModel of 0 selects.
  // The assertion stops the test here because comparing with a half-parsed model would tell
  // nothing.
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(0), e500));
  EXPECT_EQ(o.InvModel, e500);
  EXPECT_EQ(o.InvModel.NameStr(), "E500");

  EXPECT_EQ(o.IsShowInfo, (std::array<int, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(o.MillDriveMap, (std::array<int, 3>{0, 1, 2}));
  // FoptCount defaults to 16, so the first 16 entries hold the list and the remaining slots must
  // be zero.
  const std::vector<int> fopt(o.Fopt.begin(), o.Fopt.begin() + 16);
  EXPECT_EQ(fopt, kDefaultFopt);
  for (size_t i = 16; i < MAX_FOPT; ++i) EXPECT_EQ(o.Fopt[i], 0) << i;
}

// Builds the expected blocks with their own initialisers instead of repeating their values here,
// so a changed block default needs no edit in this test.
TEST(OptionsRecord, BlocksTakeTheirOwnDefaults) {
  const TOptions o;
  TSurfScanOpt scan;
  InitScanOptions(scan);
  TMgTestOpt mg;
  mg.SetDefaults(false);
  TMillMdlOpt mill;
  SetMillMdlDefaults(mill);
  EXPECT_EQ(o.ScanOpt, scan);
  EXPECT_EQ(o.MgTestOpt, mg);
  EXPECT_EQ(o.MillMdlOpt, mill);
}

// C++ leaves the order of dynamic initialisation between translation units open. A global record
// that copied its models from a table not yet constructed would hold empty names, and this check
// would then fail.
TEST(OptionsRecord, GlobalRecordsAreBuiltWithTheBuiltInModels) {
  // Both globals are built before main: the models they hold must already be the built-ins.
  EXPECT_EQ(XOptionsEdit.InvModels[0].Name, "E500");
  // The raw entry and its decoded copy are checked separately, since decoding is a further step
  // that also has to work before main.
  EXPECT_EQ(XOptionsEdit.InvModel.NameStr(), "E500");
}

// Expected results for one board and drive pair. ToolWord is compared with both HStepImpact and
// HStepLaser, and the VMax columns stand for the MillVMax fields, not for the record's own VMax.
struct TBoardCase {
  int Board, Drive;
  int HStep, ToolWord;
  int VMaxX, VMaxY, VMaxZ, VFast;
  int EnableXYZ;
};

// The board selects the step words and milling speeds, while the drive decides IsEnableXYZ, which
// is 1 for drive 0 only. Drive 2 on board 0 also sets all three step words to 0x1111. For example,
// (1, 1) takes the speeds of board 1, such as 50000 for MillVFast, but has IsEnableXYZ 0.
TEST(OptionsRecord, BoardDefaultsFollowTheBoardAndDrive) {
  const TBoardCase cases[] = {
      {0, 0, 0x3233, 0x3231, 20000, 20000, 12000, 10000, 1},
      {0, 1, 0x3233, 0x3231, 20000, 20000, 12000, 10000, 0},
      {0, 2, 0x1111, 0x1111, 20000, 20000, 12000, 10000, 0},
      {1, 0, 0x4344, 0x4241, 50000, 50000, 25000, 50000, 1},
      {1, 1, 0x4344, 0x4241, 50000, 50000, 25000, 50000, 0},
  };
  for (const TBoardCase& c : cases) {
    // Adds the pair to every failure in this pass; without it the message would not show which row
    // failed.
    SCOPED_TRACE(testing::Message() << "board " << c.Board << ", drive " << c.Drive);
    TOptions o;
    // The constructor has already applied the (0, 0) defaults, so for the other pairs this call
    // must overwrite values that are already set.
    o.SetDefaults(c.Board, c.Drive);
    EXPECT_EQ(o.BoardIC, c.Board);
    EXPECT_EQ(o.DriveIC, c.Drive);
    EXPECT_EQ(o.HStep, c.HStep);
    EXPECT_EQ(o.HStepImpact, c.ToolWord);
    EXPECT_EQ(o.HStepLaser, c.ToolWord);
    EXPECT_EQ(o.MillVMax_X, c.VMaxX);
    EXPECT_EQ(o.MillVMax_Y, c.VMaxY);
    EXPECT_EQ(o.MillVMax_Z, c.VMaxZ);
    EXPECT_EQ(o.MillVFast, c.VFast);
    EXPECT_EQ(o.IsEnableXYZ, c.EnableXYZ);
    EXPECT_EQ(o.MDriveType, 0);
    EXPECT_EQ(o.LaserType, 1);
  }
}

// Compares whole records, so any further difference between drives 0 and 1 on board 0 fails here
// even if the field is in no table.
TEST(OptionsRecord, DriveVariantOneDiffersFromZeroOnlyInXyzEnable) {
  TOptions v1;
  v1.SetDefaults(0, 1);
  TOptions expected;
  expected.DriveIC = 1;
  expected.IsEnableXYZ = 0;
  EXPECT_TRUE(v1 == expected);
}

// Starts from board 1, drive 1, so the reset has to undo board-dependent values as well as the
// single edits. The edits touch plain ints, strings, a model slot, the frequency list and a nested
// block.
TEST(OptionsRecord, SetDefaultsResetsAnEditedRecord) {
  TOptions o;
  o.SetDefaults(1, 1);
  o.VMax = 1;
  o.IsLaserEngrave = 1;
  o.Mode = MD_MILL;
  o.ZCtlMode = 2;
  o.IsContNoAccel = 1;
  o.StrGNoiseExtMask = "mask.bmp";
  // Slot 20 is the 21st entry, which matches the count of 21 set next. The reset must restore both
  // the slot and the count.
  o.InvModels[20].Name = "XX";
  o.NInvModel = 21;
  // Lies after the 16 default frequencies, so rewriting only the default list would leave it
  // behind.
  o.Fopt[20] = 100;
  o.IsShowWarnDelLyr = 0;
  o.IsWarnRSensor = 1;
  o.ScanOpt.MaskImgName = "m.bmp";
  o.SetDefaults(0, 0);
  EXPECT_TRUE(o == TOptions());
}

TEST(OptionsRecord, DefaultFrequencyList) {
  TOptions o;
  // Fills every slot with a value that is not in the default list, so any slot that SetDefaultFopt
  // skips shows up.
  o.Fopt.fill(1234);
  o.FoptCount = 32;
  o.SetDefaultFopt();
  EXPECT_EQ(o.FoptCount, 16);
  EXPECT_EQ(o.FoptThreshold, 4000);
  EXPECT_EQ(o.FoptRefLow, 3000);
  EXPECT_EQ(o.FoptRefHigh, 8000);
  std::vector<int> expected = kDefaultFopt;
  // Pads the 16 defaults with zeros to the full array length, so the comparison also covers the
  // unused tail.
  expected.resize(MAX_FOPT, 0);
  EXPECT_EQ(std::vector<int>(o.Fopt.begin(), o.Fopt.end()), expected);
}

// Selects the warning switches by the text "Warn" in their names; 22 rows of kGeneralInts match.
// With false all of them must end at 1, and with true the two sensor warnings stay 0, which leaves
// 20.
TEST(OptionsRecord, CheckAllWarningsSwitchesEveryWarningOn) {
  const int TOptions::* const sensors[] = {&TOptions::IsWarnRSensor, &TOptions::IsWarnTSensor};
  for (bool sensorsOff : {false, true}) {
    TOptions o;
    // Of the matching switches, only the two sensor ones default to 0. Clearing them all first
    // means the final sum counts what CheckAllWarnings itself switched on.
    for (const TIntCase& c : kGeneralInts)
      if (std::string(c.Name).find("Warn") != std::string::npos) o.*c.Field = 0;
    o.CheckAllWarnings(sensorsOff);
    int on = 0;
    // Adding the values counts the switches only while each one is 0 or 1.
    for (const TIntCase& c : kGeneralInts)
      if (std::string(c.Name).find("Warn") != std::string::npos) on += o.*c.Field;
    EXPECT_EQ(on, sensorsOff ? N_WARNINGS - 2 : N_WARNINGS);
    for (auto s : sensors) EXPECT_EQ(o.*s, sensorsOff ? 0 : 1);
  }
}

// IsLaserScan must be on, and then IsLaserEngrave chooses which flag counts: IsLdLevelLaser when
// it is 1, IsLdLevelImpact when it is 0. So {1, 0, 0, 1} is active, while {1, 0, 1, 0} is not,
// because its flag belongs to the other kind of work.
TEST(OptionsRecord, LevelControlByDistanceSensor) {
  struct TCase {
    int LaserScan, LaserEngrave, LdLaser, LdImpact;
    bool Active;
  };
  const TCase cases[] = {
      {0, 0, 1, 1, false}, {0, 1, 1, 1, false}, {1, 0, 0, 1, true},  {1, 0, 1, 0, false},
      {1, 1, 1, 0, true},  {1, 1, 0, 1, false},
  };
  for (const TCase& c : cases) {
    TOptions o;
    o.IsLaserScan = c.LaserScan;
    o.IsLaserEngrave = c.LaserEngrave;
    o.IsLdLevelLaser = c.LdLaser;
    o.IsLdLevelImpact = c.LdImpact;
    EXPECT_EQ(o.IsLdLevelActive(), c.Active)
        << c.LaserScan << c.LaserEngrave << c.LdLaser << c.LdImpact;
  }
}

// Gives every field listed above, every array, record and block a value unlike the default.
void ChangeEveryField(TOptions& o) {
  // Adding to the current value, instead of assigning a constant, makes each int differ from its
  // default whatever that default is.
  for (const TIntCase& c : kMachineInts) o.*c.Field += 11;
  for (const TIntCase& c : kGeneralInts) o.*c.Field += 13;
  // The sum is computed as int by promotion, so it is cast back explicitly. The largest default
  // here, 2700, becomes 2717 and stays well within int16_t.
  for (const auto& c : kArcValues) o.*c.Field = static_cast<int16_t>(o.*c.Field + 17);
  for (const auto& c : kUnsigned) o.*c.Field += 19;
  for (const auto& c : kDoubles) o.*c.Field += 0.5;
  for (const auto& c : kStrings) o.*c.Field += "changed";
  // Index 30 is a carried parameter after the named ones, so a copy that stopped at the named
  // fields would be noticed.
  o.ZCtl.Val[30] += 1;
  o.MDrive[7] = 3;
  // Slots 0 and 49 are changed through different strings, so a copy limited to the first models,
  // or to their names, would differ.
  o.InvModels[0].Manuf += "changed";
  o.InvModels[49].Name = "LAST";
  o.InvModel.Word(57) = 4321;
  o.ScanOpt.MaskImgName = "changed.bmp";
  o.MgTestOpt.MgFiltMode += 1;
  o.MillMdlOpt.IsMillMdlFix += 1;
  o.Fopt[31] = 1;
  o.IsShowInfo[4] = 0;
  o.MillDriveMap = {2, 1, 0};
}

// Checks field by field first, so that a failure names the field, and then compares the whole
// record to catch anything the tables do not list.
TEST(OptionsRecord, CopyMachinePartCopiesTheMachinePartAndNothingElse) {
  TOptions src;
  ChangeEveryField(src);
  const TOptions before;
  TOptions dst = before;
  dst.CopyMachinePart(src);

  for (const TIntCase& c : kMachineInts) EXPECT_EQ(dst.*c.Field, src.*c.Field) << c.Name;
  for (const TIntCase& c : kGeneralInts) EXPECT_EQ(dst.*c.Field, before.*c.Field) << c.Name;
  EXPECT_EQ(dst.ZCtl, src.ZCtl);
  EXPECT_EQ(dst.MDrive, src.MDrive);
  EXPECT_EQ(dst.InvModels, src.InvModels);
  EXPECT_EQ(dst.InvModel, src.InvModel);

  // The whole record: the source's machine part, the rest untouched.
  TOptions expected = src;
  for (const TIntCase& c : kGeneralInts) expected.*c.Field = before.*c.Field;
  for (const auto& c : kArcValues) expected.*c.Field = before.*c.Field;
  for (const auto& c : kUnsigned) expected.*c.Field = before.*c.Field;
  for (const auto& c : kDoubles) expected.*c.Field = before.*c.Field;
  for (const auto& c : kStrings) expected.*c.Field = before.*c.Field;
  expected.ScanOpt = before.ScanOpt;
  expected.MgTestOpt = before.MgTestOpt;
  expected.MillMdlOpt = before.MillMdlOpt;
  expected.Fopt = before.Fopt;
  expected.IsShowInfo = before.IsShowInfo;
  expected.MillDriveMap = before.MillDriveMap;
  EXPECT_TRUE(dst == expected);
}

// Starts from the defaults and takes over only the fields with "Dxf" in their names, then requires
// the whole record to match. Anything else that CopyDxfImport copied would break the equality.
TEST(OptionsRecord, CopyDxfImportCopiesTheFourteenDxfValues) {
  TOptions src;
  ChangeEveryField(src);
  const TOptions before;
  TOptions dst = before;
  dst.CopyDxfImport(src);
  TOptions expected = before;
  int copied = 0;
  for (const TIntCase& c : kGeneralInts) {
    if (std::string(c.Name).find("Dxf") == std::string::npos) continue;
    expected.*c.Field = src.*c.Field;
    ++copied;
  }
  // Pins the size of the name filter, so a DXF field that is added, dropped or renamed in the
  // table cannot slip by unnoticed.
  EXPECT_EQ(copied, 14);
  EXPECT_TRUE(dst == expected);
}

TEST(OptionsRecord, CopiesAreDeep) {
  TOptions original;
  ChangeEveryField(original);
  const TOptions snapshot = original;
  TOptions copy(original);
  // Assignment is tested on a record that already holds defaults, since it must replace existing
  // contents, while the copy constructor starts from nothing.
  TOptions assigned;
  assigned = original;
  EXPECT_TRUE(copy == original);
  EXPECT_TRUE(assigned == original);

  // The edits that follow go to strings and the model data, members that own storage. Neither copy
  // may change with them.
  original.InvModels[0].Name = "OTHER";
  original.InvModels[0].Data.clear();
  original.ScanOpt.MaskImgName += "x";
  original.StrGNoiseExtMask = "y";
  original.SearchText = "z";
  original.DataAcqFilePrefix = "w";
  EXPECT_TRUE(copy == snapshot);
  EXPECT_TRUE(assigned == snapshot);
}

}  // namespace

// Alters one field at a time on a fresh copy of the defaults, so a field that the comparison
// wrongly skips or includes is reported by name. Machine fields must break the match and general
// ones must not.
TEST(OptionsRecord, SameMachinePartLooksAtTheMachinePartOnly) {
  const TOptions base;
  for (const TIntCase& c : kMachineInts) {
    TOptions o = base;
    o.*c.Field += 1;
    EXPECT_FALSE(o.SameMachinePart(base)) << c.Name;
  }
  for (const TIntCase& c : kGeneralInts) {
    TOptions o = base;
    o.*c.Field += 1;
    EXPECT_TRUE(o.SameMachinePart(base)) << c.Name;
  }
  TOptions changed;
  ChangeEveryField(changed);
  TOptions machine = base;
  // After this call the general fields still hold their defaults, yet the record must match the
  // changed one. That shows CopyMachinePart and SameMachinePart agree on what the machine part is.
  machine.CopyMachinePart(changed);
  EXPECT_FALSE(machine.SameMachinePart(base));
  EXPECT_TRUE(machine.SameMachinePart(changed));
}
