// The option pages' fields apart from their windows: per page a table of (control, typed text,
// unit, board) against the stored value or the refusal, what OK stores at once and what only when
// every field passed, and the group's reset.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/impact_page_fields.h"
#include "options/laser_page_fields.h"
#include "options/mill_page_fields.h"
#include "options/scan_page_fields.h"
#include "support/options_guard.h"

namespace {

// Gives each test a fresh default record for the board. The second argument is 1 only for board 1.
TOptions PageRecord(int board) {
  TOptions o;
  o.SetDefaults(board, board == 1 ? 1 : 0);
  return o;
}

// ---- 3D scanner ----

struct TScanCase {
  int Control;
  const char* Text;
  bool Inches;
  std::optional<double> Want;  // the stored value, nothing when refused
};

// Reads back the field behind a control as a double, so whole and fractional fields share one
// expected column. A control without a case gives -1, so a new row needs its case here too.
double ScanValue(const TOptions& o, int control) {
  const TSurfScanOpt& s = o.ScanOpt;
  switch (control) {
    case IDC_SCAN_LD_UNIT: return o.K_ld_mkm;
    case IDC_SCAN_SECTORS: return s.InterpSectors;
    case IDC_SCAN_FILTER: return s.SurfScanFiltCy;
    case IDC_SCAN_PHI: return s.PhiInterpGrad;
    case IDC_SCAN_Z_UP: return s.ZSafeUpLackMm;
    case IDC_SCAN_VZ: return s.VzSurf;
    case IDC_SCAN_R_TOUCH: return s.RTch;
    case IDC_SCAN_VOLUME: return s.SurfStlVolumeSz;
    default: return -1;
  }
}

TEST(OptionPagesFields, ScannerFieldsRoundCutOrRefuseAndARefusalKeepsTheStoredValue) {
  // Fields treat fractions differently. Sectors and filter round (4.5 gives 5), while touch radius
  // and volume cut (100.9 gives 100, 1.9 gives 1). Inches are converted before the limits apply:
  // 3.94 is 100.076 mm/s and stores 100, but 3.93 is 99.822, which is refused rather than rounded
  // up to 100.
  const std::vector<TScanCase> cases = {
      {IDC_SCAN_LD_UNIT, "0", false, std::nullopt},
      {IDC_SCAN_LD_UNIT, "1000", false, 1000},
      {IDC_SCAN_LD_UNIT, "1000.6", false, std::nullopt},
      {IDC_SCAN_SECTORS, "4.5", false, 5},
      {IDC_SCAN_SECTORS, "3.4", false, std::nullopt},
      {IDC_SCAN_FILTER, "2.5", false, 3},
      {IDC_SCAN_FILTER, "4.6", false, std::nullopt},
      {IDC_SCAN_PHI, "0.05", false, std::nullopt},
      {IDC_SCAN_PHI, "12.34", false, 12.34},
      {IDC_SCAN_PHI, "45", false, 45},
      {IDC_SCAN_Z_UP, "1", true, 25.4},
      {IDC_SCAN_Z_UP, "3", true, std::nullopt},
      {IDC_SCAN_Z_UP, "50", false, 50},
      {IDC_SCAN_Z_UP, "-0.1", false, std::nullopt},
      {IDC_SCAN_VZ, "3.94", true, 100},
      {IDC_SCAN_VZ, "3.93", true, std::nullopt},
      {IDC_SCAN_VZ, "5000", false, 5000},
      {IDC_SCAN_VZ, "99", false, std::nullopt},
      {IDC_SCAN_R_TOUCH, "100.9", false, 100},
      {IDC_SCAN_R_TOUCH, "0.9", false, std::nullopt},
      {IDC_SCAN_VOLUME, "1.9", false, 1},
      {IDC_SCAN_VOLUME, "2049", false, std::nullopt},
      {IDC_SCAN_VOLUME, "", false, std::nullopt},
      {IDC_SCAN_VOLUME, "64 MB", false, std::nullopt},
  };
  for (const TScanCase& c : cases) {
    TOptions o = PageRecord(1);
    // Taken before the read, because a refused text must leave exactly this value in place.
    const double before = ScanValue(o, c.Control);
    const bool ok = ReadScanPageField(o, c.Control, c.Text, c.Inches);
    EXPECT_EQ(ok, c.Want.has_value()) << c.Control << " \"" << c.Text << "\"";
    // The tolerance is for the fractional fields such as 25.4 and 12.34. A refused row falls back
    // to the value read before.
    EXPECT_NEAR(ScanValue(o, c.Control), c.Want.value_or(before), 1e-9)
        << c.Control << " \"" << c.Text << "\"";
  }
  TOptions o = PageRecord(1);
  // One inch is stored as 25.4 mm. The same stored value then shows with three decimals in inches
  // and two in millimetres.
  ASSERT_TRUE(ReadScanPageField(o, IDC_SCAN_Z_UP, "1", true));
  EXPECT_EQ(ScanPageText(o, IDC_SCAN_Z_UP, true), "1.000");
  EXPECT_EQ(ScanPageText(o, IDC_SCAN_Z_UP, false), "25.40");
}

// ---- Milling ----

struct TMillCase {
  int Control;
  const char* Text;
  bool Inches;
  int Board;
  int SensorType;
  // Picks the stored value to compare. It belongs to the row because one control can write
  // different fields: IDC_MILL_SENSOR_A sets the thickness for sensor type 2 and the X offset for
  // type 1.
  std::function<int(const TOptions&)> Field;
  std::optional<int> Want;
};

TEST(OptionPagesFields, MillingFieldsByUnitBoardAndSensorType) {
  auto feed = [](const TOptions& o) { return o.MillV; };
  auto accel = [](const TOptions& o) { return o.MillSpindleAccelTimeMs; };
  // Packs the three axis numbers into one decimal number: "xzy" is 0, 2, 1 and gives 21. Lower
  // case is accepted, while a repeated or missing axis is refused.
  auto map = [](const TOptions& o) {
    return o.MillDriveMap[0] * 100 + o.MillDriveMap[1] * 10 + o.MillDriveMap[2];
  };
  auto thickness = [](const TOptions& o) { return o.MillSwToolZThk_Mkm; };
  auto ofsX = [](const TOptions& o) { return o.MillSwToolOfsX_Mkm; };
  auto height = [](const TOptions& o) { return o.MillHZDown; };
  auto vz = [](const TOptions& o) { return o.VzSwTool; };
  auto gap = [](const TOptions& o) { return o.MillFastZPlungeGapMkm; };
  // The sensor type also changes the limits of a control: 150 is refused as a thickness, but -150
  // is a valid offset. In inch mode 0.2 for the plunge gap is 5.08 mm and is refused, although 5
  // mm passes.
  const std::vector<TMillCase> cases = {
      {IDC_MILL_FEED, "10", true, 1, 0, feed, 10000},  // mm/s in inch mode too
      {IDC_MILL_FEED, "0.049", false, 1, 0, feed, std::nullopt},
      {IDC_MILL_FEED, "500.001", false, 1, 0, feed, std::nullopt},
      {IDC_MILL_SPINDLE_ACCEL, "0", false, 1, 0, accel, 0},
      {IDC_MILL_SPINDLE_ACCEL, "60.1", false, 1, 0, accel, std::nullopt},
      {IDC_MILL_DRIVE_MAP, "xzy", false, 1, 0, map, 21},
      {IDC_MILL_DRIVE_MAP, "XXY", false, 1, 0, map, std::nullopt},
      {IDC_MILL_DRIVE_MAP, "XY", false, 1, 0, map, std::nullopt},
      {IDC_MILL_SENSOR_A, "150", false, 1, 2, thickness, std::nullopt},
      {IDC_MILL_SENSOR_A, "100", false, 1, 2, thickness, 100000},
      {IDC_MILL_SENSOR_A, "-150", false, 1, 1, ofsX, -150000},
      {IDC_MILL_Z_DOWN_HEIGHT, "1", true, 1, 0, height, 25400},
      {IDC_MILL_Z_DOWN_HEIGHT, "500.1", false, 1, 0, height, std::nullopt},
      {IDC_MILL_Z_DOWN_FEED, "10", true, 1, 0, vz, 254},
      {IDC_MILL_Z_DOWN_FEED, "0", false, 1, 0, vz, std::nullopt},
      {IDC_MILL_PLUNGE_GAP, "5", false, 0, 0, gap, 5000},
      {IDC_MILL_PLUNGE_GAP, "0.2", true, 0, 0, gap, std::nullopt},
  };
  for (const TMillCase& c : cases) {
    TOptions o = PageRecord(c.Board);
    // Has to be set before the page is filled, so that the sensor controls show the fields of this
    // type.
    o.MillSwToolType = c.SensorType;
    // Filling the page from the record gives the other controls texts of stored values, so a
    // refusal can be traced to the one text replaced next.
    TPageState s = MillPageFill(o, c.Inches);
    s.Texts[c.Control] = c.Text;
    const int before = c.Field(o);
    // Starts as true so that the check at the end proves ReadMillPage clears it, on a refusal as
    // well as on success.
    bool fontChanged = true;
    const TPageRefusal r = ReadMillPage(o, s, c.Inches, fontChanged);
    // A refusal converts to true, so a false result means that the whole page was accepted.
    if (c.Want) {
      EXPECT_FALSE(r) << c.Control << " \"" << c.Text << "\" refused at " << r.Control;
      EXPECT_EQ(c.Field(o), *c.Want) << c.Control << " \"" << c.Text << "\"";
    } else {
      EXPECT_EQ(r.Control, c.Control) << "\"" << c.Text << "\"";
      EXPECT_EQ(r.Message, 838);
      EXPECT_EQ(c.Field(o), before) << c.Control << " \"" << c.Text << "\"";
    }
    EXPECT_FALSE(fontChanged);
  }
}

TEST(OptionPagesFields, MillingStoresTheFeedsAtOnceAndTheRestOnlyWhenEveryFieldPassed) {
  TOptions o = PageRecord(1);
  TPageState s = MillPageFill(o, false);
  s.Texts[IDC_MILL_FEED] = "20";
  s.Texts[IDC_MILL_FAST_FEED] = "40";
  s.Texts[IDC_MILL_FONT] = "20";
  // The faulty text sits in a field other than the feeds, so the first read shows which values are
  // stored despite the refusal: the two feeds are, the font size and the check box are not.
  s.Texts[IDC_MILL_SCAN_OFS_Y] = "x";
  s.Choices[IDC_MILL_RET_WZERO] = !o.IsMillRetWZero;
  // Keeps the old font size and check box state for both passes: unchanged after the refusal,
  // changed after the corrected text.
  const TOptions before = o;
  bool fontChanged = false;
  EXPECT_EQ(ReadMillPage(o, s, false, fontChanged).Control, IDC_MILL_SCAN_OFS_Y);
  EXPECT_EQ(o.MillV, 20000);
  EXPECT_EQ(o.MillVFast, 40000);
  EXPECT_EQ(o.MillFontSize, before.MillFontSize);
  EXPECT_EQ(o.IsMillRetWZero, before.IsMillRetWZero);
  s.Texts[IDC_MILL_SCAN_OFS_Y] = "1.5";
  EXPECT_FALSE(ReadMillPage(o, s, false, fontChanged));
  EXPECT_TRUE(fontChanged);
  EXPECT_EQ(o.MillFontSize, 20);
  EXPECT_EQ(o.MillScanOfsY_Mkm, 1500);
  EXPECT_EQ(o.IsMillRetWZero, !before.IsMillRetWZero);
  // Reads the same page once more. The font size already equals the stored one, so the flag must
  // drop back to false.
  EXPECT_FALSE(ReadMillPage(o, s, false, fontChanged));
  EXPECT_FALSE(fontChanged) << "the same size again";
}

TEST(OptionPagesFields, AContactSensorNeedsABoardOfFamilyM) {
  // On board 0 the contact sensor is refused and the type stays off, while choosing off is
  // accepted on that board too.
  TOptions k = PageRecord(0);
  EXPECT_FALSE(ChooseMillSensorType(k, MILL_SENSOR_CONTACT));
  EXPECT_EQ(k.MillSwToolType, MILL_SENSOR_OFF);
  EXPECT_TRUE(ChooseMillSensorType(k, MILL_SENSOR_OFF));
  TOptions m = PageRecord(1);
  EXPECT_TRUE(ChooseMillSensorType(m, MILL_SENSOR_CONTACT));
  EXPECT_EQ(m.MillSwToolType, MILL_SENSOR_CONTACT);
  // The two sensor kinds use the same pair of edit fields under different captions, so the label
  // ids have to follow the type.
  EXPECT_EQ(MillSensorLabels(MILL_SENSOR_CONTACT), std::make_pair(1210, 1211));
  EXPECT_EQ(MillSensorLabels(MILL_SENSOR_PRESSING), std::make_pair(1208, 1209));
  // The feeds keep mm/s in both units; lengths follow the unit.
  EXPECT_EQ(MillPageUnitText(2044, true), 620);
  EXPECT_EQ(MillPageUnitText(2043, true), 191);
  EXPECT_EQ(MillPageUnitText(2104, true), 201);
}

// ---- Impact engraving ----

TEST(OptionPagesFields, ImpactFrequenciesRampsAndTheFrequencyList) {
  TOptionsGuard guard;
  struct TCase {
    int Control;
    const char* Text;
    std::function<int(const TOptions&)> Field;
    std::optional<int> Want;
  };
  auto fmax = [](const TOptions& o) { return o.FMax; };
  auto mark = [](const TOptions& o) { return o.MillMarkFMax; };
  auto ramp = [](const TOptions& o) { return o.AccRampMkm; };
  auto filter = [](const TOptions& o) { return o.MgTestOpt.VDeltaLim; };
  // Frequencies are stored in tenths, so 100 becomes 1000 and 0.4 becomes 4. The ramp is typed in
  // millimetres and stored in micrometres, 60.0 giving 60000. The filter is stored as typed, from
  // 10 upwards.
  const std::vector<TCase> cases = {
      {IDC_IMPACT_FMAX, "100", fmax, 1000},
      {IDC_IMPACT_FMAX, "99.9", fmax, std::nullopt},
      {IDC_IMPACT_FMAX, "801.1", fmax, std::nullopt},
      {IDC_IMPACT_MARK_FMAX, "0.4", mark, 4},
      {IDC_IMPACT_MARK_FMAX, "0.3", mark, std::nullopt},
      {IDC_IMPACT_RAMP, "0.1", ramp, std::nullopt},
      {IDC_IMPACT_RAMP, "60.0", ramp, 60000},
      {IDC_IMPACT_MG_FILTER, "9", filter, std::nullopt},
      {IDC_IMPACT_MG_FILTER, "10000", filter, 10000},
  };
  for (const TCase& c : cases) {
    TOptions o = PageRecord(1);
    TPageState s = ImpactPageFill(o, false);
    s.Texts[c.Control] = c.Text;
    const int before = c.Field(o);
    const TPageRefusal r = ReadImpactPage(o, s, false);
    if (c.Want) {
      EXPECT_FALSE(r) << c.Control << " \"" << c.Text << "\" refused at " << r.Control;
      EXPECT_EQ(c.Field(o), *c.Want) << c.Control << " \"" << c.Text << "\"";
    } else {
      EXPECT_EQ(r.Control, c.Control) << "\"" << c.Text << "\"";
      EXPECT_EQ(r.Message, 838);
      EXPECT_EQ(c.Field(o), before);
    }
  }
  // A frequency that is no number leaves the stored one and refuses nothing.
  TOptions o = PageRecord(1);
  // A known value makes it visible that the text "fast" leaves the frequency untouched.
  o.FMax = 5000;
  TPageState s = ImpactPageFill(o, false);
  s.Texts[IDC_IMPACT_FMAX] = "fast";
  s.Choices[IDC_IMPACT_MG_CHECK] = 1;  // "No"
  EXPECT_FALSE(ReadImpactPage(o, s, false));
  EXPECT_EQ(o.FMax, 5000);
  EXPECT_EQ(o.IsMgCheck, 0);
  // A list that does not read is refused; a valid one replaces list, count and references.
  s.Texts[IDC_IMPACT_FOPT] = "800, abc";
  EXPECT_EQ(ReadImpactPage(o, s, false).Control, IDC_IMPACT_FOPT);
  // The 500 spaces push the x past the 400th character. If the whole text were read, the x would
  // be refused just as "abc" was.
  s.Texts[IDC_IMPACT_FOPT] = std::string("r700, 600, t400, r300") + std::string(500, ' ') + "x";
  EXPECT_FALSE(ReadImpactPage(o, s, false)) << "only the first 400 characters are read";
  // List entries are stored in tenths as well, so r700 becomes 7000. The letters before a number
  // do not stop it from being read, and all four entries count.
  EXPECT_EQ(o.Fopt[0], 7000);
  EXPECT_EQ(o.FoptCount, 4);
}

TEST(OptionPagesFields, ARampOffTheStepGridIsStoredCorrectedAndRefusedOnce) {
  TOptionsGuard guard;
  TOptions o = PageRecord(1);
  // 4.03 mm is no whole number of Y steps (0.05 mm / 16) of the default machine.
  TPageState s = ImpactPageFill(o, false);
  // One Y step is 50 / 16 = 3.125 micrometres, so 4030 is 1289.6 steps. Cut to 1289 steps, that is
  // 4028.125, stored as 4028.
  s.Texts[IDC_IMPACT_RAMP] = "4.03";
  const TPageRefusal r = ReadImpactPage(o, s, false);
  ASSERT_EQ(r.Control, IDC_IMPACT_RAMP);
  EXPECT_EQ(r.Message, 184);
  EXPECT_EQ(o.AccRampMkm, 4028);
  // The page must be filled again to drop the typed 4.03. It now shows 4.0, which is 4000
  // micrometres or exactly 1280 steps, so the second read has nothing to correct.
  s = ImpactPageFill(o, false);
  EXPECT_EQ(s.Text(IDC_IMPACT_RAMP), "4.0");
  EXPECT_FALSE(ReadImpactPage(o, s, false)) << "the corrected value passes";
}

TEST(OptionPagesFields, ImpactMaxSpeedFollowsTheUnitAndItsLimit) {
  TOptionsGuard guard;
  TOptions o = PageRecord(1);
  TPageState s = ImpactPageFill(o, true);
  // Typed in inches: 100 * 25.4 = 2540 is stored, and the next line shows the way back to 100.0.
  s.Texts[IDC_IMPACT_VMAX] = "100";
  EXPECT_FALSE(ReadImpactPage(o, s, true));
  EXPECT_EQ(o.VMax, 2540);
  EXPECT_EQ(ImpactPageFill(o, true).Text(IDC_IMPACT_VMAX), "100.0");
  // Read with the inch flag off, so the number is taken as it stands and is refused for being too
  // high.
  s.Texts[IDC_IMPACT_VMAX] = "10802";
  EXPECT_EQ(ReadImpactPage(o, s, false).Control, IDC_IMPACT_VMAX);
  // The range offered for the maximum speed must not be empty and must not go past the fixed
  // limit, whatever the machine settings allow.
  const std::vector<TPageEdit> edits = ImpactPageEdits(o, false);
  ASSERT_EQ(edits[0].Control, IDC_IMPACT_VMAX);
  EXPECT_LT(edits[0].Min, edits[0].Max);
  EXPECT_LE(edits[0].Max, IMPACT_VMAX_LIMIT);
}

// ---- Laser engraving ----

TEST(OptionPagesFields, LaserFieldsAreThoseOfTheChosenType) {
  TOptionsGuard guard;
  struct TCase {
    int Type;
    int Control;
    const char* Text;
    std::function<int(const TOptions&)> Field;
    std::optional<int> Want;
  };
  auto limitCo2 = [](const TOptions& o) { return o.LPumpPressureLim; };
  auto limitDiode = [](const TOptions& o) { return o.LTempLim; };
  auto offCo2 = [](const TOptions& o) { return o.TLaserPumpManual; };
  auto offDiode = [](const TOptions& o) { return o.TLaserPumpManualDiode; };
  auto pwm = [](const TOptions& o) { return o.LaserFpwmDiode; };
  auto focus = [](const TOptions& o) { return o.ZLaserGapMkm; };
  auto step = [](const TOptions& o) { return o.DxPScanMkm; };
  // The type decides both the target field and its scale. 45.5 is stored in tenths as 455 for type
  // 1, but rounded to 46 for type 0. The power-off time is multiplied by 1000 and takes no
  // fraction. 2.55 for the PWM becomes 25.5 tenths and rounds to 26.
  const std::vector<TCase> cases = {
      {1, IDC_LASER_LIMIT, "45.5", limitDiode, 455},
      {0, IDC_LASER_LIMIT, "45.5", limitCo2, 46},
      {0, IDC_LASER_LIMIT, "1024", limitCo2, std::nullopt},
      {0, IDC_LASER_POWER_OFF, "1200", offCo2, 1200000},
      {1, IDC_LASER_POWER_OFF, "1201", offDiode, std::nullopt},
      {1, IDC_LASER_POWER_OFF, "12.5", offDiode, std::nullopt},
      {1, IDC_LASER_PWM, "2.55", pwm, 26},
      {1, IDC_LASER_PWM, "0.9", pwm, std::nullopt},
      {0, IDC_LASER_FOCUS, "99", focus, 99000},
      {0, IDC_LASER_FOCUS, "99.1", focus, std::nullopt},
      {0, IDC_LASER_PRESCAN_STEP, "1499", step, std::nullopt},
  };
  for (const TCase& c : cases) {
    TOptions o = PageRecord(1);
    // Must precede LaserPageFill, which chooses the values to show by this type.
    o.LaserType = c.Type;
    TPageState s = LaserPageFill(o, false);
    s.Texts[c.Control] = c.Text;
    const int before = c.Field(o);
    const TPageRefusal r = ReadLaserPage(o, s, false);
    if (c.Want) {
      EXPECT_FALSE(r) << c.Control << " \"" << c.Text << "\" refused at " << r.Control;
      EXPECT_EQ(c.Field(o), *c.Want) << c.Control << " \"" << c.Text << "\"";
    } else {
      EXPECT_EQ(r.Control, c.Control) << "\"" << c.Text << "\"";
      // Checks the field belonging to the chosen type, which must survive the refusal unchanged.
      EXPECT_EQ(c.Field(o), before);
    }
  }
}

// The maximum feed is stored first and then limits the default feed within the same read. With
// 10000 as the maximum, 10001 is refused and 10000 itself passes.
TEST(OptionPagesFields, TheDefaultFeedMayNotPassTheMaxFeedJustTyped) {
  TOptionsGuard guard;
  TOptions o = PageRecord(1);
  o.LaserType = 0;
  TPageState s = LaserPageFill(o, false);
  s.Texts[IDC_LASER_VMAX] = "10000";
  s.Texts[IDC_LASER_VDEF] = "10001";
  EXPECT_EQ(ReadLaserPage(o, s, false).Control, IDC_LASER_VDEF);
  EXPECT_EQ(o.LaserVMax, 10000) << "stored before the refusal";
  // The speeds taken are shown again in the length format; the refused one is left as typed.
  const TPageState taken = LaserSpeedsTaken(o, {IDC_LASER_VDEF, 838}, false);
  EXPECT_EQ(taken.Text(IDC_LASER_VMAX), "10000.0");
  // The refused control is absent from the result, so whoever shows these texts does not overwrite
  // what the user typed.
  EXPECT_EQ(taken.Texts.count(IDC_LASER_VDEF), 0u);
  // An empty refusal leaves no speed out, and the inch flag divides the stored value by 25.4.
  EXPECT_EQ(LaserSpeedsTaken(o, {}, true).Text(IDC_LASER_VZ_PRESCAN),
            FormatPageValue("%.2lf", o.VzMaxPrescan / 25.4));
  s.Texts[IDC_LASER_VDEF] = "10000";
  EXPECT_FALSE(ReadLaserPage(o, s, false));
  EXPECT_EQ(o.LaserVDef, 10000);
  // The switched type shows its own values.
  o.LaserType = 1;
  // Only the type changed, yet the same control now shows the diode's own maximum.
  EXPECT_EQ(LaserPageFill(o, false).Text(IDC_LASER_VMAX), std::to_string(o.LaserVMaxDiode));
}

TEST(OptionPagesFields, TheAccelerationHintShowsTheReachableSpeedOrQuestionMarks) {
  TOptionsGuard guard;
  TOptions o = PageRecord(1);
  // Question marks stand for a text that gives no usable acceleration: letters here, and 999 in
  // the next check, while 1000 is accepted further down.
  EXPECT_EQ(LaserAccelHint(o, o, "abc", false), " ???");
  EXPECT_EQ(LaserAccelHint(o, o, "999", false), " ???");
  // A huge acceleration reaches the max feed, which the options in force hold: no hint.
  EXPECT_EQ(LaserAccelHint(o, o, "30000", false).find("???"), std::string::npos);
  TOptions slow = o;
  // Both maximum feeds are raised, so the outcome does not depend on the laser type. With a limit
  // this high, an acceleration of 1000 gives a speed to show, and the hint then names the unit of
  // the page.
  slow.LaserVMax = slow.LaserVMaxDiode = 1000000;
  const std::string hint = LaserAccelHint(slow, o, "1000", false);
  ASSERT_FALSE(hint.empty());
  EXPECT_NE(hint.find("mm/min"), std::string::npos) << hint;
  EXPECT_NE(LaserAccelHint(slow, o, "1000", true).find("inch/min"), std::string::npos);
}

// ---- Reset ----

TEST(OptionPagesFields, ResetOfTheImpactGroupRestoresTheMagnetFilterToo) {
  TOptions o = PageRecord(1);
  // A second fresh record supplies the expected defaults, so the test need not repeat most of
  // their numbers.
  const TOptions d = PageRecord(1);
  o.MgTestOpt.VDeltaLim = 999;
  o.FMax = 1000;
  // Resets one group only. The magnet filter lives in MgTestOpt, apart from the frequency, and
  // must still be reset together with the impact settings.
  SetCfgGroupDefaults(o, OG_IMPACT);
  EXPECT_EQ(o.MgTestOpt.VDeltaLim, d.MgTestOpt.VDeltaLim);
  EXPECT_EQ(o.FMax, d.FMax);
  // The scanner group is spread over two places too: K_ld_mkm is a field of the record itself, the
  // volume size a field of ScanOpt. One reset must restore both.
  o.K_ld_mkm = 50;
  o.ScanOpt.SurfStlVolumeSz = 7;
  SetCfgGroupDefaults(o, OG_SCAN3D);
  EXPECT_EQ(o.K_ld_mkm, 10);
  EXPECT_EQ(o.ScanOpt.SurfStlVolumeSz, d.ScanOpt.SurfStlVolumeSz);
}

}  // namespace
