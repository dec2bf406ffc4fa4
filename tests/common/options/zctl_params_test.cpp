/*
 * Checks the table of Z control parameters: its presets, its range check and the choice of preset
 * for the sensor in use. Fields 0 to 12 come from a preset, field 13 holds the kind word, the
 * other named fields share fixed defaults, and the fields after those are carried along untouched.
 * CheckZCtlParams returns -1 for a good table or the index of the first offending field, so the
 * tests compare indices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/options/options_record.h"
#include "common/setup/setup_state.h"

namespace {

const std::vector<int32_t> kPresetT2 = {7500000, 300000, 2000, 600000, 200, 3, 4,
                                        5,       150,    25,   90,     100, 12};
const std::vector<int32_t> kPresetLd = {20000000, 400000, 3000, 100000, 250,  3, 3,
                                        6,        400,    100,  300,    1000, 12};
// Expected values of the named fields from index 14 on, the same for every kind, so entry 0
// belongs to field 14.
const std::vector<int32_t> kFixed = {1500, 3584, 11500, 300,  350000, 500, 40,
                                     60,   400,  0,     2400, 6800,   2};

TZCtlParams ZCtlDefaults(int kind = ZCTL_KIND_T2) {
  TZCtlParams p;
  SetDefaultZCtlParams(p, kind);
  return p;
}

}  // namespace

TEST(ZCtlParams, NamesInFieldOrder) {
  EXPECT_STREQ(ZCtlParamNames[0], "R_LIM");
  EXPECT_STREQ(ZCtlParamNames[ZC_T_REQFAST], "T_REQFAST");
  EXPECT_STREQ(ZCtlParamNames[ZC_KT], "KT");
  EXPECT_STREQ(ZCtlParamNames[ZC_TD_L], "TD_L");
  EXPECT_STREQ(ZCtlParamNames[ZC_TH_MIN], "TH_MIN");
  EXPECT_STREQ(ZCtlParamNames[ZC_TEST_DAT], "TEST_DAT");
  EXPECT_STREQ(ZCtlParamNames[ZC_DTH_AMIN], "DTH_AMIN");
  EXPECT_STREQ(ZCtlParamNames[ZCTL_N_NAMED - 1], "DTH_AMAX");
}

// Kinds 17 and 18 share one preset and differ only in field 13. An unknown kind falls back to 18,
// and so does 0x113: the whole word is compared, so kind 19 with the modified bit does not select
// the distance sensor preset.
TEST(ZCtlParams, PresetsByKind) {
  struct Case {
    int kind;
    const std::vector<int32_t>& preset;
    int32_t field13;
  };
  const Case cases[] = {{18, kPresetT2, 18}, {17, kPresetT2, 17}, {19, kPresetLd, 19},
                        {0, kPresetT2, 18},  {20, kPresetT2, 18}, {0x113, kPresetT2, 18}};
  for (const Case& c : cases) {
    TZCtlParams p;
    // A value found in no preset, which shows the fields that SetDefaultZCtlParams leaves alone.
    p.Val.fill(-5);
    SetDefaultZCtlParams(p, c.kind);
    for (int i = 0; i < 13; ++i)
      EXPECT_EQ(p.Val[i], c.preset[i]) << "kind " << c.kind << " field " << i;
    EXPECT_EQ(p.Val[13], c.field13) << c.kind;
    for (int i = 14; i < ZCTL_N_NAMED; ++i) EXPECT_EQ(p.Val[i], kFixed[i - 14]) << i;
    for (int i = ZCTL_N_NAMED; i < ZCTL_N_PARAMS; ++i)
      EXPECT_EQ(p.Val[i], -5) << "carried field " << i;
  }
}

// Classes 1 and 2 lower the two amplitude limits; any other value, including 3 and -1, keeps 11500
// and 300. Comparing whole tables shows that nothing else depends on the class.
TEST(ZCtlParams, AmplitudeLimitsByPowerClass) {
  struct Case {
    int pwr;
    int32_t ampMax, aMax;
  };
  for (const Case& c :
       {Case{0, 11500, 300}, {1, 8000, 200}, {2, 6000, 200}, {3, 11500, 300}, {-1, 11500, 300}}) {
    TZCtlParams p;
    SetZCtlDefaultsByKind(p, ZCTL_KIND_LD, c.pwr);
    TZCtlParams expected = ZCtlDefaults(ZCTL_KIND_LD);
    expected.Val[ZCTL_AMP_MAX_FIELD] = c.ampMax;
    expected.Val[ZC_A_MAX] = c.aMax;
    EXPECT_EQ(p, expected) << c.pwr;
  }
}

TEST(ZCtlParams, PresetsPassTheCheck) {
  for (int kind : {17, 18, 19}) EXPECT_EQ(CheckZCtlParams(ZCtlDefaults(kind)), -1) << kind;
}

TEST(ZCtlParams, EachFieldAtAndBeyondItsRange) {
  struct Range {
    int32_t lo, hi;
  };
  const Range ranges[ZCTL_N_NAMED] = {
      {100000, 99000000}, {0, 99000000}, {0, 99000000}, {0, 99000000}, {20, 340},    {1, 9},
      {0, 10000},         {0, 10000},    {0, 10000},    {0, 10000},    {0, 10000},   {0, 10000},
      {1, 100},           {0, 0xFFFF},   {0, 50000},    {0, 50000},    {400, 50000}, {20, 2000},
      {20000, 500000},    {0, 50000},    {4, 95},       {4, 95},       {1, 5000},    {0, 1},
      {1000, 10000},      {1000, 10000}, {0, 2}};
  for (int i = 0; i < ZCTL_N_NAMED; ++i) {
    if (i == ZCTL_KIND_FIELD) continue;  // its bounds meet the kind rule: below
    // Partners move along so that only the field under test is out of range.
    auto with = [&](int32_t v) {
      TZCtlParams p = ZCtlDefaults();
      p.Val[i] = v;
      // Raising TD_L to its top value of 95 would pass the default TH_MIN of 60 and break the pair
      // rule, so TH_MIN rises with it. The next three lines do the same for the other pair
      // members.
      if (i == ZC_TD_L) p.Val[ZC_TH_MIN] = 95;
      if (i == ZC_TH_MIN) p.Val[ZC_TD_L] = 4;
      if (i == ZC_TEST_DAT) p.Val[ZC_DTH_AMIN] = 10000;
      if (i == ZC_DTH_AMIN) p.Val[ZC_TEST_DAT] = 1000;
      return CheckZCtlParams(p);
    };
    EXPECT_EQ(with(ranges[i].lo), -1) << ZCtlParamNames[i];
    EXPECT_EQ(with(ranges[i].hi), -1) << ZCtlParamNames[i];
    EXPECT_EQ(with(ranges[i].lo - 1), i) << ZCtlParamNames[i];
    EXPECT_EQ(with(ranges[i].hi + 1), i) << ZCtlParamNames[i];
  }
}

// The low byte of the kind word must be 17, 18 or 19, and 0x0100 may be set beside it: 0x0112 is
// kind 18 marked as modified. In both pairs the second value may equal the first but not fall
// below it.
TEST(ZCtlParams, KindWordAndPairRules) {
  struct Case {
    const char* what;
    int field;
    int32_t value;
    int result;
  };
  const Case cases[] = {
      {"kind 18 marked modified", ZCTL_KIND_FIELD, 0x0112, -1},
      {"kind 17 marked modified", ZCTL_KIND_FIELD, 0x0111, -1},
      {"kind 16", ZCTL_KIND_FIELD, 16, 13},
      {"kind 20", ZCTL_KIND_FIELD, 20, 13},
      {"kind byte 0 with the modified bit", ZCTL_KIND_FIELD, 0x0100, 13},
      {"kind word too large", ZCTL_KIND_FIELD, 0x10012, 13},
      {"TH_MIN below TD_L", ZC_TH_MIN, 39, 21},
      {"TH_MIN equal to TD_L", ZC_TH_MIN, 40, -1},
      {"DTH_AMIN below TEST_DAT", ZC_DTH_AMIN, 2399, 25},
      {"DTH_AMIN equal to TEST_DAT", ZC_DTH_AMIN, 2400, -1},
      {"TH_MAX below TH_MIN is not a pair", ZC_TH_MAX, 10, -1},
      {"carried fields are not checked", 30, -123456, -1},
  };
  for (const Case& c : cases) {
    TZCtlParams p = ZCtlDefaults();
    p.Val[c.field] = c.value;
    EXPECT_EQ(CheckZCtlParams(p), c.result) << c.what;
  }
}

// Ranges are reported in field order, but the kind rule comes last. Kind 5 lies inside the numeric
// range of field 13, so the bad TEST_MP is reported first although its index is higher.
TEST(ZCtlParams, FirstBadFieldWins) {
  TZCtlParams p = ZCtlDefaults();
  p.Val[ZC_TEST_MP] = 0;
  p.Val[ZC_N_FILTER] = 0;
  p.Val[ZCTL_KIND_FIELD] = 5;
  EXPECT_EQ(CheckZCtlParams(p), ZC_N_FILTER);
  p.Val[ZC_N_FILTER] = 3;
  EXPECT_EQ(CheckZCtlParams(p), ZC_TEST_MP);
  p.Val[ZC_TEST_MP] = 350000;
  p.Val[ZC_TH_MIN] = 20;  // below TD_L: reported before the bad kind
  EXPECT_EQ(CheckZCtlParams(p), ZC_TH_MIN);
}

// A preset is loaded only if the present kind does not suit the sensor in use. The modified bit is
// ignored in that decision, so 0x0112 is kept for the touch sensor but replaced by 19 under the
// distance sensor.
TEST(ZCtlParams, SelectPresetFollowsTheSensorInUse) {
  struct Case {
    const char* what;
    int laserScan, laserEngrave, ldLaser, ldImpact;
    int32_t field13;
    bool replaced;
    int32_t wanted;
  };
  const Case cases[] = {
      {"kind 18 without the distance sensor", 0, 0, 0, 0, 18, false, 18},
      {"kind 18 marked modified keeps its values", 0, 0, 0, 0, 0x0112, false, 18},
      {"kind 17 is a touch sensor too", 0, 0, 0, 0, 17, false, 18},
      {"kind 17 marked modified", 0, 0, 0, 0, 0x0111, false, 18},
      {"no kind at all", 0, 0, 0, 0, 0, true, 18},
      {"distance sensor levels impact work", 1, 0, 0, 1, 18, true, 19},
      {"distance sensor levels laser work", 1, 1, 1, 0, 18, true, 19},
      {"distance sensor levels laser work only", 1, 0, 1, 0, 19, true, 18},
      {"kind 19 with the distance sensor", 1, 0, 0, 1, 19, false, 19},
      {"kind 19 marked modified keeps its values", 1, 0, 0, 1, 0x0113, false, 19},
      {"kind 18 marked modified under the distance sensor", 1, 0, 0, 1, 0x0112, true, 19},
  };
  for (const Case& c : cases) {
    TOptions o;
    o.IsLaserScan = c.laserScan;
    o.IsLaserEngrave = c.laserEngrave;
    o.IsLdLevelLaser = c.ldLaser;
    o.IsLdLevelImpact = c.ldImpact;
    for (int32_t& v : o.ZCtl.Val) v = 77;  // marks what must stay
    o.ZCtl.Val[ZCTL_KIND_FIELD] = c.field13;
    EXPECT_EQ(o.SelectZCtlPreset(), c.replaced) << c.what;
    TZCtlParams expected;
    expected.Val.fill(77);
    expected.Val[ZCTL_KIND_FIELD] = c.field13;
    if (c.replaced) {
      const TZCtlParams preset = ZCtlDefaults(c.wanted);
      // Only the preset fields and the kind word, 14 in all, are replaced. The rest must still
      // hold 77, so the fixed named fields keep the user's values.
      std::copy(preset.Val.begin(), preset.Val.begin() + 14, expected.Val.begin());
    }
    EXPECT_EQ(o.ZCtl, expected) << c.what;
  }
}
