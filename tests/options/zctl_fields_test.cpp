// The level-sensor page's fields without the window: the read-back of every field into the
// record at the precision shown, the record check's answer, the presets of the sensor kinds
// with the custom mark, the marked labels and the hints.

#include "options/zctl_fields.h"

#include <gtest/gtest.h>

#include <map>

#include "common/options/options_record.h"

namespace {

// Every field's text as the page shows it for the record, with some replaced.
std::map<int, std::string> ShownTexts(const TZCtlParams& p) {
  std::map<int, std::string> texts;
  for (const TZCtlField& f : ZCtlFields())
    texts[f.Index] = FormatZCtlField(f, p.Val[static_cast<size_t>(f.Index)]);
  return texts;
}

TZCtlParams DefaultBlock(int kind = ZCTL_KIND_T2) {
  TZCtlParams p;
  SetZCtlDefaultsByKind(p, kind, 0);
  return p;
}

struct TZReadCase {
  int Word;
  const char* Text;
  int WantResult;  // -1 valid, else the word the read stopped at
  int WantWord;    // the value stored in Word, when the read passed it
};

TEST(ZCtlFields, ReadBackStoresAtThePrecisionShownAndStopsAtTheFirstBadWord) {
  const std::vector<TZReadCase> cases = {
      {ZW_KT, "3.50", -1, 3584},
      {ZW_KT, "3.51", -1, 3594},
      {ZW_KT, "3.5x", ZW_KT, 0},
      {0, "7.5", -1, 7500000},
      {0, "0.05", 0, 50000},  // below 0.1 Ri: the check names it
      {2, "0.00215", -1, 2150},
      {4, "19", 4, 19},    // T_REQ below 20
      {4, "200.5", 4, 0},  // whole numbers only
      {ZW_Z_MOVE, "350.0", -1, 350000},
      {ZW_Z_MOVE, "19.9", ZW_Z_MOVE, 19900},
      {ZW_TH_MAX, "30", ZW_TH_MAX, 30},  // below TH_MIN 40
      {ZW_DTH_AMAX, "2.0", -1, 2400},    // raised to DTH_AMIN
      {26, "3", 26, 3},
      {26, "", 26, 0},
      {16, "1e12", 16, 0},  // no value of the record
  };
  for (const TZReadCase& c : cases) {
    TZCtlParams p = DefaultBlock();
    auto texts = ShownTexts(p);
    texts[c.Word] = c.Text;
    const int result = ReadZCtlFields(p, [&texts](int word) { return texts[word]; });
    EXPECT_EQ(result, c.WantResult) << c.Word << " \"" << c.Text << "\"";
    if (c.WantWord) {
      EXPECT_EQ(p.Val[static_cast<size_t>(c.Word)], c.WantWord) << c.Text;
    }
  }
}

TEST(ZCtlFields, ATextThatIsNoNumberEndsTheReadWithWhatCameBeforeStored) {
  TZCtlParams p = DefaultBlock();
  auto texts = ShownTexts(p);
  texts[1] = "0.5";
  texts[5] = "many";
  texts[6] = "9";
  EXPECT_EQ(ReadZCtlFields(p, [&texts](int word) { return texts[word]; }), 5);
  EXPECT_EQ(p.Val[1], 500000);
  EXPECT_EQ(p.Val[6], 4) << "after the bad word nothing was read";
}

TEST(ZCtlFields, FieldsShowTheirOwnScaleAndFormat) {
  const TZCtlParams p = DefaultBlock();
  const auto texts = ShownTexts(p);
  EXPECT_EQ(texts.at(0), "7.500");
  EXPECT_EQ(texts.at(2), "0.00200");
  EXPECT_EQ(texts.at(ZW_KT), "3.50");
  EXPECT_EQ(texts.at(16), "11.500");
  EXPECT_EQ(texts.at(ZW_Z_MOVE), "350.0");
  EXPECT_EQ(texts.at(4), "200");
  EXPECT_EQ(texts.count(ZW_KIND), 0u);
}

TEST(ZCtlFields, TheCustomMarkFollowsTheKindsPreset) {
  TZCtlParams p = DefaultBlock(ZCTL_KIND_T1);
  p.Val[ZW_KIND] |= ZCTL_MODIFIED_BIT;
  UpdateZCtlCustomMark(p);
  EXPECT_EQ(p.Val[ZW_KIND], ZCTL_KIND_T1) << "values 0..12 equal to the T1 preset";
  p.Val[12] = 13;
  UpdateZCtlCustomMark(p);
  EXPECT_EQ(p.Val[ZW_KIND], ZCTL_KIND_T1 | ZCTL_MODIFIED_BIT);
  EXPECT_TRUE(ZCtlDiffersFromPreset(p, 12));
  EXPECT_TRUE(ZCtlDiffersFromPreset(p, ZW_KIND)) << "the kind word compared whole";
  EXPECT_FALSE(ZCtlDiffersFromPreset(p, 11));

  ApplyZCtlKindPreset(p, ZCTL_KIND_LD);
  EXPECT_EQ(p.Val[0], 20000000);
  EXPECT_EQ(p.Val[11], 1000);
  EXPECT_EQ(p.Val[ZW_KIND], ZCTL_KIND_LD);
  EXPECT_EQ(p.Val[ZW_KT], 3584) << "words after the kind keep their values";
}

TEST(ZCtlFields, ComboItemsAndKindsMapBothWays) {
  EXPECT_EQ(ZCtlKindOfItem(0), ZCTL_KIND_T2);
  EXPECT_EQ(ZCtlKindOfItem(1), ZCTL_KIND_T1);
  EXPECT_EQ(ZCtlKindOfItem(2), ZCTL_KIND_LD);
  EXPECT_EQ(ZCtlKindOfItem(-1), ZCTL_KIND_T2);
  EXPECT_EQ(ZCtlItemOfKind(ZCTL_KIND_LD | ZCTL_MODIFIED_BIT), 2);
  EXPECT_EQ(ZCtlItemOfKind(ZCTL_KIND_T1), 1);
  EXPECT_EQ(ZCtlItemOfKind(5), 0);
}

TEST(ZCtlFields, LabelsCarryOneMarkAtMost) {
  EXPECT_EQ(ZCtlMarkedLabel(" 1.1. R_LIM =", true), " 1.1. R_LIM = *");
  EXPECT_EQ(ZCtlMarkedLabel(" 1.1. R_LIM = *", true), " 1.1. R_LIM = *");
  EXPECT_EQ(ZCtlMarkedLabel(" 1.1. R_LIM = *", false), " 1.1. R_LIM =");
  EXPECT_EQ(ZCtlMarkedLabel("", false), "");
}

TEST(ZCtlFields, HintsShowTimesAndTheTrackingSpeed) {
  EXPECT_EQ(ZCtlTimeHint(25, 200), "5.000 ms");
  EXPECT_EQ(ZCtlTimeHint(0, 200), "0.200 ms");
  EXPECT_EQ(ZCtlTimeHint(5, 200, 4), "4.000 ms");
  TZCtlParams p = DefaultBlock();  // N_ZCTL 4, T_REQ 200: a Z step every 0.8 ms
  TOptions o;
  o.StepZ = 800;  // 0.05 mm
  o.HStep = 0;
  o.HStepImpact = 0;
  EXPECT_DOUBLE_EQ(ZCtlTrackingSpeed(p, o, false), 800 * 0.0625 * 60 / 0.8);
  EXPECT_EQ(ZCtlSpeedHint(ZCtlTrackingSpeed(p, o, false)), "3750.0 mm/min");
  o.HStep = 0x100;  // Z halved by HStep, impact at full step: twice the step length
  EXPECT_DOUBLE_EQ(ZCtlTrackingSpeed(p, o, false), 400 * 2 * 0.0625 * 60 / 0.8);
  p.Val[4] = 0;
  EXPECT_EQ(ZCtlTrackingSpeed(p, o, false), 0);
}

}  // namespace
