/*
 * Tests the 560-byte setup block shared with the controller and its ties to the program's options.
 * Options are loaded into a state object, which is checked and turned into bytes; on the way back,
 * bytes become a state that is merged into the options. Tables here list offsets and ranges apart
 * from the tested code, so a moved field or a changed limit shows up. One input comes from outside
 * the given record: the work mode bits depend on the global options and on whether a main frame
 * exists.
 */
#include "common/setup/setup_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "common/options/inverter_models.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

namespace {

// Reads size bytes, lowest first: 0x34, 0x12 gives 0x1234. size may be at most 4, because a shift
// by 32 or more is undefined for this type.
uint32_t Le(const TSetupBytes& b, size_t ofs, size_t size) {
  uint32_t v = 0;
  for (size_t i = 0; i < size; ++i) v |= static_cast<uint32_t>(b[ofs + i]) << (8 * i);
  return v;
}

// Ties an offset in the block to a signed 32-bit member. The same table fills the test state,
// checks the offsets and looks for gaps. Arrays, 16-bit words and the unsigned flags do not fit
// this type, so the tests handle them by hand.
struct TIntField {
  size_t Ofs;
  int32_t TSetupState::*Field;
  const char* Name;
};
// One token yields both the member pointer and the printed name, so a failure message cannot name
// the wrong field.
#define F(ofs, name) \
  { ofs, &TSetupState::name, #name }
// Offsets skipped here belong to the fields handled by hand: flags at 4, level control from 16 to
// 155, 16-bit words from 352 to 367, drive bytes from 404 to 411 and the inverter record from 444.
// A new signed field needs a row here, or the test for gaps fails.
const TIntField kIntFields[] = {
    F(0, Header),
    F(8, Pwr),
    F(12, LaserType),
    F(156, VxFast),
    F(160, VyFast),
    F(164, VzFast),
    F(168, VxSlow),
    F(172, VySlow),
    F(176, VzSlow),
    F(180, VyWork),
    F(184, StepX),
    F(188, StepY),
    F(192, StepZ),
    F(196, HStep),
    F(200, HStepImpact),
    F(204, HStepLaser),
    F(208, Reserved208),
    F(212, ZMillScanClrMkm),
    F(216, ZFinishUpMkm),
    F(220, ZLaserGapMkm),
    F(224, ZLaserGapDiodeMkm),
    F(228, MillMarkFMax),
    F(232, LaserFpwm),
    F(236, LaserFpwmDiode),
    F(240, LaserTestImpMs),
    F(244, AccRampMkm),
    F(248, AccRampTurboMkm),
    F(252, VMax),
    F(256, LaserVMax),
    F(260, LaserVMaxDiode),
    F(264, FMax),
    F(268, TDelayAfterMoveMs),
    F(272, VecTimeMoveDelayMs),
    F(276, AccV0_X),
    F(280, AccV0_Y),
    F(284, AccV0_Z),
    F(288, AccLaserMmSec2),
    F(292, AccLaserEmergMmSec2),
    F(296, LaserScanOfsX_Mkm),
    F(300, LaserScanOfsDiodeX_Mkm),
    F(304, LaserScanOfsY_Mkm),
    F(308, LaserScanOfsDiodeY_Mkm),
    F(312, LaserLScanOfsX_Mkm),
    F(316, LaserLScanOfsY_Mkm),
    F(320, MillScanOfsX_Mkm),
    F(324, MillScanOfsY_Mkm),
    F(328, MillVFast),
    F(332, MillSpindleAccelTimeMs),
    F(336, LPumpPressureLim),
    F(340, LTempLim),
    F(344, TLaserPumpManual),
    F(348, TLaserPumpManualDiode),
    F(368, MillVStart_X),
    F(372, MillVStart_Y),
    F(376, MillVStart_Z),
    F(380, MillAMax_X),
    F(384, MillAMax_Y),
    F(388, MillAMax_Z),
    F(392, MillVMax_X),
    F(396, MillVMax_Y),
    F(400, MillVMax_Z),
    F(412, K_ld_mkm),
    F(416, MillSwToolType),
    F(420, VzSwTool),
    F(424, MillSwToolOfsX_Mkm),
    F(428, MillSwToolOfsY_Mkm),
    F(432, MillSwToolZThk_Mkm),
    F(436, MillSwToolZOfs_Mkm),
    F(440, ZLaserGapLdMkm),
};
#undef F

// Every field holds a value of its own, with high bytes set so sign and order show.
TSetupState DistinctState() {
  // The result is meant for layout tests only; most of its values are far out of range and would
  // not pass CheckSetupState.
  TSetupState s;
  int32_t k = 1;
  // Gives 0x80010203, 0x80020406 and so on. The differing bytes reveal swapped fields and wrong
  // byte order, and the top bit makes every value negative. The sum is formed unsigned and
  // converted at the end.
  auto next = [&k] {
    return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(k++ * 0x010203));
  };
  for (const TIntField& f : kIntFields) s.*f.Field = next();
  s.Flags = 0xF1E2D3C4u;
  for (int32_t& v : s.ZCtl.Val) v = next();
  // The reserved words get values too, since they have to survive the trip through bytes like the
  // others.
  s.Reserved352 = {0x1111, 0x2222, 0x3333};
  s.MgAmp = 0xBEEF;
  s.Reserved360 = {0x4444, 0x5555, 0x6666, 0x7777};
  for (size_t i = 0; i < s.MDrive.size(); ++i) s.MDrive[i] = static_cast<uint8_t>(0xA0 + i);
  s.InvModel.SetName("INV1234");
  for (size_t i = 0; i < s.InvModel.Data.size(); ++i)
    s.InvModel.Data[i] = static_cast<uint16_t>(0x9000 + i);
  return s;
}

// The block made from default options passes CheckSetupState, so tests can spoil one field and
// blame that field for a refusal.
TSetupState DefaultBlock() {
  TSetupState s;
  LoadSetupFromOptions(s, TOptions{});
  return s;
}

}  // namespace

// ---- Layout ----

TEST(SetupStateLayout, EveryFieldAtItsOffset) {
  const TSetupState s = DistinctState();
  const TSetupBytes b = SerializeSetupState(s);
  for (const TIntField& f : kIntFields)
    EXPECT_EQ(Le(b, f.Ofs, 4), static_cast<uint32_t>(s.*f.Field)) << f.Name << " at " << f.Ofs;
  EXPECT_EQ(Le(b, 4, 4), s.Flags);
  for (size_t i = 0; i < s.ZCtl.Val.size(); ++i)
    EXPECT_EQ(Le(b, 16 + 4 * i, 4), static_cast<uint32_t>(s.ZCtl.Val[i])) << "level control " << i;
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Le(b, 352 + 2 * i, 2), s.Reserved352[i]);
  EXPECT_EQ(Le(b, 358, 2), s.MgAmp);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Le(b, 360 + 2 * i, 2), s.Reserved360[i]);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(b[404 + i], s.MDrive[i]);
  // The length 8 keeps the closing zero in the expected string; without it the string would end
  // after 7 characters.
  EXPECT_EQ(std::string(b.begin() + 444, b.begin() + 452), std::string("INV1234\0", 8));
  // Word numbers count from the start of the inverter record, name included, so word n lies at 444
  // + 2n.
  for (int n = INV_FIRST_WORD; n <= INV_LAST_WORD; ++n)
    EXPECT_EQ(Le(b, 444 + 2 * static_cast<size_t>(n), 2), s.InvModel.Word(n))
        << "inverter word " << n;
}

TEST(SetupStateLayout, TheFieldsCoverTheBlockWithoutGaps) {
  // The offsets of this test, with the arrays, tile the 560 bytes.
  std::vector<int> owner(SETUP_STATE_SIZE, 0);
  // Counts the claims on each byte. A count of 0 is a gap between fields and 2 is an overlap, so
  // the test passes only if every byte has exactly one owner. The range must lie inside the block,
  // as the index is not checked.
  auto mark = [&](size_t ofs, size_t size) {
    for (size_t i = ofs; i < ofs + size; ++i) ++owner[i];
  };
  for (const TIntField& f : kIntFields) mark(f.Ofs, 4);
  mark(4, 4);
  // 35 level control values of 4 bytes each fill 16 to 155, right up to VxFast at 156.
  mark(16, 140);
  // The 16-bit words: three reserved, the magnet amplitude, then four reserved. Together they take
  // 6 + 2 + 8 bytes and end where MillVStart_X begins at 368.
  mark(352, 6);
  mark(358, 2);
  mark(360, 8);
  mark(404, 8);
  mark(444, INV_MODEL_SIZE);
  for (size_t i = 0; i < owner.size(); ++i) EXPECT_EQ(owner[i], 1) << "byte " << i;
}

TEST(SetupStateLayout, RoundTrips) {
  const TSetupState s = DistinctState();
  EXPECT_EQ(DeserializeSetupState(SerializeSetupState(s)), s);

  // Every byte is some field's: any block reads back to the same bytes.
  TSetupBytes b;
  // 131 is odd, so the pattern passes through all 256 byte values before it repeats. Starting from
  // bytes also reveals a part of the block that both directions skip, which a trip that starts
  // from a state need not show.
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 131 + 7);
  EXPECT_EQ(SerializeSetupState(DeserializeSetupState(b)), b);
}

TEST(SetupStateLayout, AnEmptyBlockIsAllZero) {
  const TSetupBytes b = SerializeSetupState(TSetupState{});
  for (uint8_t v : b) ASSERT_EQ(v, 0);
}

// ---- Filling from the options ----

TEST(LoadSetupFromOptions, DefaultsGiveASoundBlock) {
  const TSetupState s = DefaultBlock();
  const TSetupBytes b = SerializeSetupState(s);
  EXPECT_EQ(Le(b, 0, 4), 0u);
  EXPECT_EQ(Le(b, 184, 4), 1600u);
  EXPECT_EQ(Le(b, 188, 4), 800u);
  EXPECT_EQ(Le(b, 192, 4), 400u);
  EXPECT_EQ(Le(b, 252, 4), 10801u);
  EXPECT_EQ(Le(b, 358, 2), 7000u);
  // Reserved bytes must be zero. They are read in two parts because Le takes at most 4 bytes at a
  // time.
  EXPECT_EQ(Le(b, 352, 4) | Le(b, 356, 2), 0u);
  EXPECT_EQ(Le(b, 360, 4) | Le(b, 364, 4), 0u);
  EXPECT_EQ(Le(b, 208, 4), 0u);
  // Russian, level control, end switches, XYZ, magnet check, X and Z plus, R check, pump sensor.
  EXPECT_EQ(s.Flags, 0x3143Du);
  // The unused rest of the 8-byte name has to be filled with zeros.
  EXPECT_EQ(std::string(b.begin() + 444, b.begin() + 452), std::string("E500\0\0\0\0", 8));
  TInvModel e500;
  // The expected record is parsed from the built-in text of entry 0, so this holds the loaded
  // block against the model list and not against copied numbers.
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(0), e500));
  EXPECT_EQ(s.InvModel, e500);
  EXPECT_TRUE(CheckSetupState(s));
  EXPECT_TRUE(CheckSetupState(DeserializeSetupState(b)));
}

TEST(LoadSetupFromOptions, StartsFromAZeroBlock) {
  // Starting from a state full of other values shows that fields which the options do not supply,
  // such as the reserved words, are cleared and not left over.
  TSetupState s = DistinctState();
  LoadSetupFromOptions(s, TOptions{});
  EXPECT_EQ(s, DefaultBlock());
}

TEST(LoadSetupFromOptions, MagnetAmplitudeByPowerClass) {
  for (auto [pwr, amp] :
       std::vector<std::pair<int, int>>{{0, 7000}, {1, 5000}, {2, 4000}, {3, 7000}, {-1, 7000}}) {
    TOptions o;
    o.Pwr = pwr;
    TSetupState s;
    LoadSetupFromOptions(s, o);
    EXPECT_EQ(Le(SerializeSetupState(s), 358, 2), static_cast<uint32_t>(amp)) << pwr;
    EXPECT_EQ(GetDefaultAmpByPwr(pwr), amp);
    // Classes outside 0 to 2 still get the amplitude 7000, but the block is refused because Pwr
    // itself is out of range.
    EXPECT_EQ(CheckSetupState(s), pwr >= 0 && pwr <= 2) << pwr;
  }
}

TEST(LoadSetupFromOptions, EachBooleanDrivesItsOwnBit) {
  struct Case {
    // The option is an int and its bit a mask in Flags; a row pairs the two for both directions of
    // the copy.
    int TOptions::*Field;
    uint32_t Bit;
  };
  const Case cases[] = {
      {&TOptions::IsRussian, M_RUS},
      {&TOptions::IsInches, M_INCHES},
      {&TOptions::IsZCtl, M_ZCTL},
      {&TOptions::IsEndSwOn, M_ENDSW},
      {&TOptions::IsEnableXYZ, M_ENABLE_XYZ},
      {&TOptions::IsMgCheck, M_MGCHECK},
      {&TOptions::IsDirPlusX, M_DIR_X},
      {&TOptions::IsDirPlusY, M_DIR_Y},
      {&TOptions::IsDirPlusZ, M_DIR_Z},
      {&TOptions::IsMillSpindlePauseStop, M_SPINDLESTOP_PAUSE},
      {&TOptions::IsLaserEngrave, M_LASER},
      {&TOptions::IsLaserRCheck, M_LASER_RCHECK},
      {&TOptions::IsLaserPumpSensor, M_LASER_PUMPSENSOR},
      {&TOptions::IsDriveA, M_MOTOR_A},
      {&TOptions::IsLaserScan, M_LASERSCAN},
      {&TOptions::IsSpndCtl, M_SPND_CTL},
      {&TOptions::IsLdLevelLaser, M_LDLEVEL_LASER},
      {&TOptions::IsLdLevelImpact, M_LDLEVEL_IMPACT},
  };
  TOptions none;
  // Several of these are on by default, so all are cleared first. After that Flags must equal a
  // single bit, which also shows two options sharing one or a stray bit being set.
  for (const Case& c : cases) none.*c.Field = 0;
  TSetupState s;
  LoadSetupFromOptions(s, none);
  EXPECT_EQ(s.Flags, 0u);
  for (const Case& c : cases) {
    TOptions o = none;
    o.*c.Field = 1;
    LoadSetupFromOptions(s, o);
    EXPECT_EQ(s.Flags, c.Bit) << std::hex << c.Bit;

    // And back: the bit sets exactly that boolean.
    TOptions back = none;
    // The target starts with every boolean off, and whole records are compared, so any second
    // option changed by the copy makes this fail.
    CopySetupFieldsToOptions(s, back);
    EXPECT_EQ(back, o) << std::hex << c.Bit;
  }
}

TEST(LoadSetupFromOptions, WorkModeBitsComeFromTheProgramsOptionsWithAMainFrame) {
  TOptionsGuard options;
  TOptions o;
  o.Mode = MD_MILL;  // the given record's own mode is never used
  TSetupState s;
  for (int mode : {MD_ENGRAVE, MD_SURF, MD_MILL}) {
    XOptions.Mode = mode;
    LoadSetupFromOptions(s, o);
    // Without a main frame neither bit is set, whichever mode the global options hold.
    EXPECT_EQ(s.Flags & (M_SURF | M_MILL), 0u) << "no main frame, mode " << mode;
  }
  // The frame must not be made earlier, because the loop above needs there to be none. It lives to
  // the end of the test.
  TFakeMainFrame frame;
  const std::vector<std::pair<int, uint32_t>> cases = {
      {MD_ENGRAVE, 0}, {MD_SURF, M_SURF}, {MD_MILL, M_MILL}};
  for (auto [mode, bits] : cases) {
    XOptions.Mode = mode;
    // The given record still says MD_MILL, so the bits of the first two cases can come only from
    // XOptions.Mode.
    LoadSetupFromOptions(s, o);
    EXPECT_EQ(s.Flags & (M_SURF | M_MILL), bits) << mode;
  }
}

TEST(LoadSetupFromOptions, InverterRecordOfTheCurrentModel) {
  struct Case {
    const char* what;
    int n, cur;
    std::string name;  // of the record sent; empty means the default record
  };
  // The default list has 7 models, so index 7 is the first one past it. A bad count or index must
  // lead to the default record, not to a neighbouring or empty entry, and the block must still be
  // fit to send.
  const Case cases[] = {
      {"current model", 7, 3, "YL620"},     {"empty list", 0, 0, ""},
      {"negative count", -2, 0, ""},        {"index past the list", 7, 7, ""},
      {"index past every slot", 7, 50, ""}, {"negative index", 7, -1, ""},
  };
  for (const Case& c : cases) {
    TOptions o;
    o.NInvModel = c.n;
    o.CurInvModel = c.cur;
    TSetupState s;
    LoadSetupFromOptions(s, o);
    TInvModel expected;
    if (c.name.empty())
      expected.SetDefaults();
    else
      ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(3), expected));
    EXPECT_EQ(s.InvModel, expected) << c.what;
    EXPECT_TRUE(CheckSetupState(s)) << c.what;
  }
}

TEST(LoadSetupFromOptions, AModelThatDoesNotReadSendsNoInverter) {
  TOptions o;
  // The last value is not a number, so the text cannot be parsed. Unlike a bad index, this does
  // not fall back to the default record: the inverter goes out without a name, and the check takes
  // that as no inverter.
  o.InvModels[0].Data = "1,960,zz";
  TSetupState s;
  LoadSetupFromOptions(s, o);
  EXPECT_FALSE(s.InvModel.HasName());
  EXPECT_TRUE(CheckSetupState(s));
}

// ---- Checks ----

TEST(CheckSetupState, EveryRangeAtAndBeyondItsBounds) {
  // Both bounds belong to the range. The type can express fixed limits alone; a limit that depends
  // on another field needs a test of its own.
  struct Range {
    int32_t TSetupState::*Field;
    int32_t Lo, Hi;
    const char* Name;
  };
// Builds the member pointer and the printed name from the same token.
#define R(name, lo, hi) \
  { &TSetupState::name, lo, hi, #name }
  const Range ranges[] = {
      R(Pwr, 0, 2),
      R(LaserType, 0, 1),
      R(VxFast, 1, 80000),
      R(VyFast, 1, 80000),
      R(VzFast, 1, 80000),
      R(VxSlow, 1, 80000),
      R(VySlow, 1, 80000),
      R(VzSlow, 1, 80000),
      R(VyWork, 1, 80000),
      R(StepX, 32, 4800),
      R(StepY, 32, 4800),
      R(StepZ, 32, 3200),
      R(Reserved208, 0, 6000),
      R(ZMillScanClrMkm, 1000, 5000),
      R(ZFinishUpMkm, 0, 350000),
      R(ZLaserGapMkm, 0, 99000),
      R(ZLaserGapDiodeMkm, 0, 99000),
      R(MillMarkFMax, 4, 8010),
      R(LaserFpwm, 10, 500),
      R(LaserFpwmDiode, 10, 500),
      R(LaserTestImpMs, 1, 500),
      R(AccRampMkm, 200, 60000),
      R(AccRampTurboMkm, 200, 60000),
      R(VMax, 1000, 10801),
      R(LaserVMax, 1000, 30000),
      R(LaserVMaxDiode, 1000, 30000),
      R(FMax, 1000, 8010),
      R(TDelayAfterMoveMs, 0, 5000),
      R(VecTimeMoveDelayMs, 0, 5000),
      R(AccV0_X, 10, 6000),
      R(AccV0_Y, 10, 6000),
      R(AccV0_Z, 10, 6000),
      R(AccLaserMmSec2, 1000, 30000),
      R(AccLaserEmergMmSec2, 1000, 30000),
      R(LaserScanOfsX_Mkm, -1000000, 1000000),
      R(LaserScanOfsDiodeX_Mkm, -1000000, 1000000),
      R(LaserScanOfsY_Mkm, -1000000, 1000000),
      R(LaserScanOfsDiodeY_Mkm, -1000000, 1000000),
      R(LaserLScanOfsX_Mkm, -1000000, 1000000),
      R(LaserLScanOfsY_Mkm, -1000000, 1000000),
      R(MillScanOfsX_Mkm, -1000000, 1000000),
      R(MillScanOfsY_Mkm, -1000000, 1000000),
      R(MillVFast, 50, 500000),
      R(MillSpindleAccelTimeMs, 0, 60000),
      R(LPumpPressureLim, 0, 1023),
      R(LTempLim, 0, 1023),
      R(TLaserPumpManual, 0, 1200000),
      R(TLaserPumpManualDiode, 0, 1200000),
      R(MillVStart_X, 50, 50000),
      R(MillVStart_Y, 50, 50000),
      R(MillVStart_Z, 50, 50000),
      R(MillAMax_X, 10, 10000),
      R(MillAMax_Y, 10, 10000),
      R(MillAMax_Z, 10, 10000),
      R(MillVMax_X, 50, 500000),
      R(MillVMax_Y, 50, 500000),
      R(MillVMax_Z, 50, 500000),
      R(K_ld_mkm, 1, 1000),
      R(MillSwToolType, 0, 2),
      R(VzSwTool, 1, 80000),
      R(MillSwToolOfsX_Mkm, -1000000, 1000000),
      R(MillSwToolOfsY_Mkm, -1000000, 1000000),
      R(MillSwToolZThk_Mkm, 0, 100000),
      R(MillSwToolZOfs_Mkm, 0, 100000),
      R(ZLaserGapLdMkm, -90000, 90000),
  };
#undef R
  for (const Range& r : ranges) {
    // Four probes for each field. For Pwr with range 0 to 2, the values 0 and 2 pass while -1 and
    // 3 fail. The bounds lie far from the limits of int32_t, so the steps beyond them cannot
    // overflow.
    for (auto [v, ok] : std::vector<std::pair<int32_t, bool>>{
             {r.Lo, true}, {r.Hi, true}, {r.Lo - 1, false}, {r.Hi + 1, false}}) {
      // A fresh default block for every probe, so an earlier bad value cannot cause the refusal.
      TSetupState s = DefaultBlock();
      s.*r.Field = v;
      EXPECT_EQ(CheckSetupState(s), ok) << r.Name << " = " << v;
    }
  }
}

TEST(CheckSetupState, LiftIsBoundByTheLevelControlDepthLimit) {
  TSetupState s = DefaultBlock();
  // The lift has two upper bounds, the fixed 350000 and this level control value, and the lower
  // one counts. With 20000 here a lift of 20000 passes and 20001 fails, though it is far below the
  // fixed bound.
  s.ZCtl.Val[ZCTL_Z_LIMIT_FIELD] = 20000;
  s.ZFinishUpMkm = 20000;
  EXPECT_TRUE(CheckSetupState(s));
  s.ZFinishUpMkm = 20001;
  EXPECT_FALSE(CheckSetupState(s));
}

TEST(CheckSetupState, DividerWordsMdriveAndEmbeddedRecords) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(TSetupState&);
    bool ok;
  };
  // A step word holds four 4-bit codes, from the lowest digit up for X, Y, Z and A. 0x3235 has X =
  // 5 and is refused, while 0x5233 has its 5 in the A digit and passes; 4 is still accepted. The
  // drive bytes go in pairs: the rows allow up to 0x7F at an even index and up to 0x1F at an odd
  // one, and leave the last pair, 6 and 7, unchecked.
  const Case cases[] = {
      {"A code is not checked", [](TSetupState& s) { s.HStep = 0x5233; }, true},
      {"all codes 4", [](TSetupState& s) { s.HStepLaser = 0x4444; }, true},
      {"X code 5", [](TSetupState& s) { s.HStep = 0x3235; }, false},
      {"Y code 15", [](TSetupState& s) { s.HStepImpact = 0x32F1; }, false},
      {"Z code 5", [](TSetupState& s) { s.HStepLaser = 0x3531; }, false},
      {"MSP_TVAL_HOLD 0x7F", [](TSetupState& s) { s.MDrive[4] = 0x7F; }, true},
      {"MSP_TVAL_HOLD 0x80", [](TSetupState& s) { s.MDrive[4] = 0x80; }, false},
      {"MSP_OCD_TH 0x1F", [](TSetupState& s) { s.MDrive[1] = 0x1F; }, true},
      {"MSP_OCD_TH 0x20", [](TSetupState& s) { s.MDrive[5] = 0x20; }, false},
      {"the A pair is not checked", [](TSetupState& s) { s.MDrive[6] = s.MDrive[7] = 0xFF; }, true},
      {"bad level control", [](TSetupState& s) { s.ZCtl.Val[ZC_T_REQ] = 10; }, false},
      {"bad inverter", [](TSetupState& s) { s.InvModel.Word(6) = 4; }, false},
      {"no inverter",
       [](TSetupState& s) {
         s.InvModel.SetName("");
         // The same value spoils the block in the row before. Here it does no harm, because a
         // record without a name is not looked at.
         s.InvModel.Word(6) = 4;
       },
       true},
      {"flags and header are not checked",
       [](TSetupState& s) {
         s.Flags = ~0u;
         s.Header = -1;
       },
       true},
      {"amplitude is not checked", [](TSetupState& s) { s.MgAmp = 0xFFFF; }, true},
  };
  for (const Case& c : cases) {
    TSetupState s = DefaultBlock();
    c.change(s);
    EXPECT_EQ(CheckSetupState(s), c.ok) << c.what;
  }
}

TEST(CheckSetupState, HostileBlocksFromTheControllerAreRefused) {
  // With every byte 0xFF the signed fields read as -1 and the flags as all ones. Reading must
  // accept any bytes; refusing them is left to CheckSetupState.
  TSetupBytes ff;
  ff.fill(0xFF);
  const TSetupState s = DeserializeSetupState(ff);
  EXPECT_EQ(s.Pwr, -1);
  EXPECT_EQ(s.Flags, 0xFFFFFFFFu);
  EXPECT_EQ(s.InvModel.NameStr().size(), 8u);  // the name is read within its 8 bytes
  EXPECT_FALSE(s.InvModel.IsValid());
  EXPECT_FALSE(CheckSetupState(s));

  // Zero is out of range for many fields, for example VxFast, whose lowest value is 1.
  TSetupBytes zero{};
  EXPECT_FALSE(CheckSetupState(DeserializeSetupState(zero)));

  // A sound block whose inverter name runs through all 8 bytes.
  TSetupBytes b = SerializeSetupState(DefaultBlock());
  // Letters in all 8 bytes leave no closing zero. Reading the name must still stop after 8
  // characters, and the check must refuse the record although the rest of the block is good.
  for (size_t i = 0; i < 8; ++i) b[444 + i] = static_cast<uint8_t>('A' + i);
  const TSetupState named = DeserializeSetupState(b);
  EXPECT_EQ(named.InvModel.NameStr(), "ABCDEFGH");
  EXPECT_FALSE(CheckSetupState(named));

  // One field out of range in an otherwise sound block.
  b = SerializeSetupState(DefaultBlock());
  // VMax takes bytes 252 to 255, lowest first, so this sets its sign bit: the default 10801 turns
  // into -2147472847.
  b[252 + 3] = 0x80;  // VMax negative
  EXPECT_FALSE(CheckSetupState(DeserializeSetupState(b)));
}

TEST(CheckWorkParamBlock, PercentFrequencyAndValue) {
  // One row describes a 12-byte block: the percentage at 0, a frequency or speed at 4, and two
  // words at 8 whose meaning depends on the mode.
  struct Case {
    const char* what;
    int32_t percent, v4;
    uint16_t w8, w10;  // byte 8 as two words; in engraving they form one signed value
    bool full, milling, laser;
    bool ok;
  };
  // Splits a signed value into its low and high word: 50000 gives 0xC350 and 0, while -1000 gives
  // 0xFC18 and 0xFFFF. The negative row thus shows that both words are read as one signed number.
  auto engr = [](int32_t v8) {
    return std::pair<uint16_t, uint16_t>(static_cast<uint16_t>(v8),
                                         static_cast<uint16_t>(static_cast<uint32_t>(v8) >> 16));
  };
  const auto [i1000lo, i1000hi] = engr(1000);
  const auto [i999lo, i999hi] = engr(999);
  const auto [i50000lo, i50000hi] = engr(50000);
  const auto [i50001lo, i50001hi] = engr(50001);
  const auto [negLo, negHi] = engr(-1000);
  // The percentage must be 5 to 400 in every mode, and when full is false it is the only value
  // looked at. In milling the first word is a letter: C and D need a speed of 60 to 60000 at byte
  // 4, E ignores it, and for C and E the second word must stay below 60000. Impact takes
  // frequencies from 4 and values from 1000 to 50000. Laser accepts frequency 0, but its value
  // must be 100 to 10000 even then.
  const Case cases[] = {
      {"percent 5 alone", 5, 0, 0, 0, false, false, false, true},
      {"percent 400 alone", 400, 0, 0, 0, false, false, false, true},
      {"percent 4", 4, 0, 0, 0, false, false, false, false},
      {"percent 401", 401, 0, 0, 0, false, true, false, false},
      {"mill C", 100, 60, 'C', 59999, true, true, false, true},
      {"mill D at the top", 100, 60000, 'D', 0, true, true, false, true},
      {"mill C slow", 100, 59, 'C', 0, true, true, false, false},
      {"mill D fast", 100, 60001, 'D', 0, true, true, false, false},
      {"mill C value 60000", 100, 1000, 'C', 60000, true, true, false, false},
      {"mill E ignores byte 4", 100, -5, 'E', 59999, true, true, false, true},
      {"mill E value 60000", 100, 0, 'E', 60000, true, true, false, false},
      {"mill other letter", 100, 1000, 'F', 0, true, true, false, false},
      {"mill lower-case letter", 100, 1000, 'c', 0, true, true, false, false},
      {"impact", 100, 4, i1000lo, i1000hi, true, false, false, true},
      {"impact at the limit", 100, 5000, i50000lo, i50000hi, true, false, false, true},
      {"impact above the limit", 100, 5001, i1000lo, i1000hi, true, false, false, false},
      {"impact frequency 3", 100, 3, i1000lo, i1000hi, true, false, false, false},
      {"impact value 999", 100, 100, i999lo, i999hi, true, false, false, false},
      {"impact value 50001", 100, 100, i50001lo, i50001hi, true, false, false, false},
      {"impact negative value", 100, 100, negLo, negHi, true, false, false, false},
      {"impact frequency 0", 100, 0, i1000lo, i1000hi, true, false, false, false},
      {"laser", 100, 100, 100, 0, true, false, true, true},
      {"laser value 10000", 100, 100, 10000, 0, true, false, true, true},
      {"laser value 10001", 100, 100, 10001, 0, true, false, true, false},
      {"laser value 99", 100, 100, 99, 0, true, false, true, false},
      {"laser frequency 0", 100, 0, 500, 0, true, false, true, true},
      {"laser frequency 0 value 50", 100, 0, 50, 0, true, false, true, false},
      {"laser negative frequency", 100, -1, 500, 0, true, false, true, false},
  };
  for (const Case& c : cases) {
    uint8_t block[12];
    // Writes the lowest byte first, whatever the byte order of the machine running the test.
    auto put32 = [&](size_t o, uint32_t v) {
      for (size_t i = 0; i < 4; ++i) block[o + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, static_cast<uint32_t>(c.percent));
    put32(4, static_cast<uint32_t>(c.v4));
    // w10 is widened before the shift; as a plain uint16_t it would become a signed int, and a
    // large value shifted by 16 would overflow it.
    put32(8, c.w8 | static_cast<uint32_t>(c.w10) << 16);
    // The last argument is the upper frequency limit for impact engraving: 5000 passes and 5001 is
    // refused.
    EXPECT_EQ(CheckWorkParamBlock(block, c.full, c.milling, c.laser, 5000), c.ok) << c.what;
  }
}

// ---- Taking a block into the options ----

TEST(FromSetupState, ReadingBackTheDefaultsGivesTheDefaults) {
  const TOptions defaults;
  TSetupState s;
  LoadSetupFromOptions(s, defaults);
  TOptions o = defaults;
  o.FromSetupState(s);
  // The model read back is rewritten in its written form: the same model in other spacing.
  TOptions expected = defaults;
  ASSERT_TRUE(FormatInvModelData(expected.InvModels[0], s.InvModel, true));
  EXPECT_EQ(o, expected);
  // The text may be spaced differently, so the models are compared after parsing.
  TInvModel fromText;
  ASSERT_TRUE(ParseInvModelData(o.InvModels[0], fromText));
  EXPECT_EQ(fromText, defaults.InvModel);

  // Once in its written form, the round trip is exact.
  TOptions again = o;
  LoadSetupFromOptions(s, o);
  again.FromSetupState(s);
  EXPECT_EQ(again, o);
}

TEST(FromSetupState, DriveTypeIsRecomputed) {
  TOptions o;
  o.MDriveType = 2;  // the drive values are still those of type 0
  TSetupState s;
  LoadSetupFromOptions(s, o);
  TOptions back = o;
  back.FromSetupState(s);
  // The type 2 set above is lost: the block's drive values decide, and they still match type 0.
  EXPECT_EQ(back.MDriveType, 0);

  // A single value off by one is enough for the drive type to come back as 3.
  o.MillVFast += 1;
  LoadSetupFromOptions(s, o);
  back.FromSetupState(s);
  EXPECT_EQ(back.MDriveType, 3);
}

// Bit 8 of the kind field marks the fields before it as differing from the preset of the kind in
// its low byte. Reading a block works the mark out afresh: 0x0112 with an untouched kind 18 preset
// becomes 18, which is 0x12, and 18 with one changed field becomes 0x0112. An unknown kind is
// compared with the preset of kind 18. The other high bits are kept, so 0x5512 becomes 0x5412.
TEST(FromSetupState, PresetMarkFollowsTheFieldsBeforeIt) {
  struct Case {
    const char* what;
    int presetKind;    // fields 0..12 from this kind's preset
    int changedField;  // -1: none
    int32_t field13, expected;
  };
  const Case cases[] = {
      {"preset marked modified", 18, -1, 0x0112, 18},
      {"kind 17 preset marked modified", 17, -1, 0x0111, 17},
      {"kind 19 preset", 19, -1, 0x0113, 19},
      {"R_TOUCH changed", 18, ZC_R_TOUCH, 18, 0x0112},
      {"R_LIM changed", 19, ZC_R_LIM, 19, 0x0113},
      {"kind 19 over the kind 18 preset", 18, -1, 19, 0x0113},
      {"unknown kind compares with kind 18", 18, -1, 0x0105, 0x0005},
      {"T_REQFAST's own change is not counted", 18, -1, 0x5512, 0x5412},
  };
  for (const Case& c : cases) {
    TOptions o;
    // The preset has to come first, since it would overwrite the changed field.
    SetDefaultZCtlParams(o.ZCtl, c.presetKind);
    if (c.changedField >= 0) o.ZCtl.Val[c.changedField] += 1;
    o.ZCtl.Val[ZCTL_KIND_FIELD] = c.field13;
    TSetupState s;
    LoadSetupFromOptions(s, o);
    TOptions back;
    back.FromSetupState(s);
    EXPECT_EQ(back.ZCtl.Val[ZCTL_KIND_FIELD], c.expected) << c.what;
    TZCtlParams rest = back.ZCtl;
    // With the kind field put back, the rest must be equal: working out the mark may not alter any
    // other level control value.
    rest.Val[ZCTL_KIND_FIELD] = c.field13;
    EXPECT_EQ(rest, o.ZCtl) << c.what;
  }
}

TEST(FromSetupState, CarriedValuesFlagsAndHeader) {
  TSetupState s = DefaultBlock();
  s.Header = 0x01234567;
  s.StepY = 1234;
  s.ZLaserGapLdMkm = -500;
  // The surface and milling bits are set on purpose, so that the mode check below would notice if
  // they were taken over.
  s.Flags = M_INCHES | M_LASER | M_SURF | M_MILL | M_FAST;
  s.MDrive = {1, 2, 3, 4, 5, 6, 7, 8};
  s.ZCtl.Val[30] = -42;
  TOptions o;
  o.Mode = MD_ENGRAVE;
  o.FromSetupState(s);
  EXPECT_EQ(o.SetupHeader, 0x01234567);
  EXPECT_EQ(o.StepY, 1234);
  EXPECT_EQ(o.ZLaserGapLdMkm, -500);
  EXPECT_EQ(o.IsInches, 1);
  EXPECT_EQ(o.IsLaserEngrave, 1);
  // Russian and level control are on by default, so a 0 here shows that a missing bit clears its
  // option and does not just leave it alone.
  EXPECT_EQ(o.IsRussian, 0);
  EXPECT_EQ(o.IsZCtl, 0);
  EXPECT_EQ(o.Mode, MD_ENGRAVE);  // the work mode is not the controller's
  EXPECT_EQ(o.MDrive, s.MDrive);
  EXPECT_EQ(o.ZCtl.Val[30], -42);
}

TEST(FromSetupState, InverterOfTheSameNameIsRewrittenInPlace) {
  TOptions o;
  o.InvModels[3].ManualSet = "set P0.01 by hand";
  TSetupState s = DefaultBlock();
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(3), s.InvModel));
  // Names are matched without regard to case, so this finds the entry YL620, and the spelling from
  // the controller then replaces the stored one.
  s.InvModel.SetName("yl620");
  s.InvModel.Word(12) = 12000;
  o.FromSetupState(s);
  EXPECT_EQ(o.NInvModel, 7);
  EXPECT_EQ(o.CurInvModel, 3);
  EXPECT_EQ(o.InvModels[3].Name, "yl620");
  // Maker and manual settings are not part of the record sent, so for a model already known they
  // must survive the rewrite.
  EXPECT_EQ(o.InvModels[3].Manuf, "Yalang");
  EXPECT_EQ(o.InvModels[3].ManualSet, "set P0.01 by hand");
  TInvModel m;
  ASSERT_TRUE(ParseInvModelData(o.InvModels[3], m));
  EXPECT_EQ(m, s.InvModel);
  // The list entry holds text and o.InvModel the parsed record; both have to follow the block.
  EXPECT_EQ(o.InvModel, s.InvModel);
}

TEST(FromSetupState, NewInverterIsAppended) {
  TOptions o;
  TSetupState s = DefaultBlock();
  s.InvModel.SetName("NEW1");
  o.FromSetupState(s);
  // The default list fills slots 0 to 6, so the new model goes to 7 and becomes the current one.
  // Its maker stays empty because the block does not tell it.
  EXPECT_EQ(o.NInvModel, 8);
  EXPECT_EQ(o.CurInvModel, 7);
  EXPECT_EQ(o.InvModels[7].Name, "NEW1");
  EXPECT_EQ(o.InvModels[7].Manuf, "");
  EXPECT_EQ(o.InvModel, s.InvModel);
  EXPECT_EQ(o.InvModels[0], BuiltInInvModel(0));
}

TEST(FromSetupState, FullListReplacesTheCurrentEntry) {
  TOptions o;
  for (int i = 0; i < MAX_INV_MODELS; ++i) {
    TInvModelEntry& e = o.InvModels[static_cast<size_t>(i)];
    e = BuiltInInvModel(0);
    // The names M0, M1 and so on must not match NEW1, or the same-name path would be taken in
    // place of the replacement.
    e.Name = "M" + std::to_string(i);
  }
  o.NInvModel = MAX_INV_MODELS;
  o.CurInvModel = 9;
  o.InvModels[9].ManualSet = "old model's settings";
  const TOptions before = o;
  TSetupState s = DefaultBlock();
  s.InvModel.SetName("NEW1");
  o.FromSetupState(s);
  EXPECT_EQ(o.NInvModel, MAX_INV_MODELS);
  EXPECT_EQ(o.CurInvModel, 9);
  // With no free slot the current entry gives way, and the count and index stay as they are.
  EXPECT_EQ(o.InvModels[9].Name, "NEW1");
  EXPECT_EQ(o.InvModels[9].Manuf, "");
  // The old notes belonged to a different inverter, so they are cleared here, unlike when the
  // names match.
  EXPECT_EQ(o.InvModels[9].ManualSet, "");
  EXPECT_EQ(o.InvModels[8], before.InvModels[8]);
  EXPECT_EQ(o.InvModel, s.InvModel);
}

TEST(FromSetupState, InverterThatCannotBeTakenLeavesTheListAlone) {
  struct Case {
    // Each change makes the record unusable in another way: no name, a value refused by the check,
    // a name without its closing zero, or a value that cannot be written as text. In every case
    // the model list must stay as it was.
    const char* what;
    void (*change)(TInvModel&);
  };
  const Case cases[] = {
      {"no inverter", [](TInvModel& m) { m.SetName(""); }},
      {"invalid record",
       [](TInvModel& m) {
         m.SetName("BAD");
         m.Word(15) = 5;
       }},
      {"name without its zero",
       [](TInvModel& m) { m.Name = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}; }},
      {"value without a written form",
       [](TInvModel& m) {
         m.SetName("ODD");
         m.Word(35) = 0xFFF9;
       }},
  };
  for (const Case& c : cases) {
    TOptions o;
    // Not the default index 0, so that an unwanted reset of the current model would show.
    o.CurInvModel = 2;
    TSetupState s = DefaultBlock();
    c.change(s.InvModel);
    const TOptions before = o;
    o.FromSetupState(s);
    // Only the inverter parts are compared, since the other options may still be taken from the
    // block.
    EXPECT_EQ(o.NInvModel, before.NInvModel) << c.what;
    EXPECT_EQ(o.CurInvModel, before.CurInvModel) << c.what;
    EXPECT_EQ(o.InvModels, before.InvModels) << c.what;
    EXPECT_EQ(o.InvModel, before.InvModel) << c.what;
  }
}
