// The vector materials panel's work without its window: values typed and stepped into the
// current vector layer's material, their marks against the table entry, the FF switch, the
// colour, "Save...", the title, the texts shown and which controls may be used.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "document/seams/null/core/null_panel_services.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"
#include "materials/material_test_env.h"
#include "materials/tones/tones_bits.h"
#include "materials/vector/vec_actions.h"
#include "materials/vector/vec_apply.h"
#include "materials/vector/vec_enabling.h"
#include "materials/vector/vec_texts.h"
#include "raster/material/material_marks.h"
#include "support/installed_seam.h"

namespace {

// The panel refreshes asked for, in order.
class TVecPanelsSeen final : public TNullPanelServices {
 public:
  // Calls are only recorded, and their order is kept so that a test can compare the whole list.
  void UpdateToolDlgs(int panel, uint32_t bits) override { Updates.emplace_back(panel, bits); }
  // The bits must match exactly: a refresh that asks for several bits at once is not found by one
  // of them.
  bool Has(int panel, uint32_t bits) const {
    for (const auto& u : Updates)
      if (u.first == panel && u.second == bits) return true;
    return false;
  }
  std::vector<std::pair<int, uint32_t>> Updates;

 private:
  // Declared after Updates, so the list exists before the recorder is installed and outlives its
  // removal.
  TInstalledSeam<IPanelServices> Installed{gPanelServices, this};
};

// The colour dialog answers OK with Chosen, or Cancel; every other dialog Cancel.
class TVecColorDialogs final : public IMaterialDialogs {
 public:
  // Previous is filled in the initializer list, before the body installs this object; the other
  // way round it would point to itself.
  TVecColorDialogs() : Previous(&MaterialDialogs()) { SetMaterialDialogs(this); }
  ~TVecColorDialogs() override { SetMaterialDialogs(Previous); }
  // A copy would put Previous back in its own destructor while the first object is still in use.
  TVecColorDialogs(const TVecColorDialogs&) = delete;
  TVecColorDialogs& operator=(const TVecColorDialogs&) = delete;

  int RunMtNameDlg(int) override { return IDCANCEL; }
  int AskMtAdd(const std::string&) override { return IDNO; }
  // The offered colour is noted before the answer is chosen, so a cancelled dialog is recorded as
  // well. On Cancel the caller's colour stays untouched.
  bool RunMtColor(int32_t& color) override {
    Offered.push_back(color);
    if (!Ok) return false;
    color = Chosen;
    return true;
  }
  bool Ok = true;
  int32_t Chosen = 0;
  std::vector<int32_t> Offered;

 private:
  IMaterialDialogs* Previous;
};

// A vector layer made current whose material is entry 0 of the vector table ("Granite").
class VecPanel : public TMaterialTablesTest {
 protected:
  void SetUp() override {
    TMaterialTablesTest::SetUp();
    // Must come before UseMachine, which replaces the global scale.
    KeptScale = gAmpScale;
    UseMachine(false);
  }
  void TearDown() override {
    // Tests set the running flag and the change mask by hand, so both are put back for the next
    // one.
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.Loop.MThPcMask = 0;
    gAmpScale = KeptScale;
    TMaterialTablesTest::TearDown();
  }
  // The machine kind; the vector layer (made once) current, with a fresh table made for the
  // kind and its entry 0 as its material.
  void UseMachine(bool laser) {
    XOptions.IsLaserEngrave = laser ? 1 : 0;
    SetAmpScale(laser);
    Tables.SetActiveMaterialSet(true);
    Tables.ResetMaterialSet(1);
    Tables.Set(1).Materials[0].SetName("Granite");
    // Tests with a table of cases call this once per case; -1 means that no layer has been made
    // yet, and later calls use the first one again.
    if (Vec < 0) Vec = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
    ASSERT_GE(Vec, 0);
    gLayers->SetCurLyr(gLayers->GetLyrPos(Vec), true);
    // The selection works on the current layer, so the vector layer has to be made current first.
    ASSERT_TRUE(Tables.SelectMaterial(0, true, false));
    ASSERT_EQ(VecLayer().Material.MtMode, MT_VECTOR);
    // Last of all, so that a case starts without marks, whatever the steps above have set.
    Tables.MtModified = 0;
    Tables.MtDiffMask = 0;
  }
  TLayer& VecLayer() { return gLayers->GetLyr(Vec); }
  TMaterial& M() { return VecLayer().Material; }
  TMaterial& Entry() { return Tables.Set(1).Materials[0]; }
  // With a delta of 0 the text is taken as the new value; any other delta in these tests steps
  // from the text. The false says that Ctrl is not held.
  static void Type(int id, const std::string& text) { ApplyVecValue(id, 0, 0, 0, {text, false}); }

  TAmpScale KeptScale;
  int Vec = -1;
};

// The field a control edits, on the machine kind.
int32_t& VecField(TMaterial& m, int id, bool laser) {
  switch (id) {
    case VC_CLRNCE: return m.VecZClrnce;
    case VC_STEP: return m.VecCpStep;
    case VC_AP: return laser ? m.VecP : m.VecA;
    case VC_FEED: return m.VecFeed;
    default: return m.VecOverride;
  }
}

// The refresh bit by which the panel is asked to show that edit again; like VecField, it takes an
// unlisted id for the override.
uint32_t VecShowBit(int id) {
  switch (id) {
    case VC_CLRNCE: return VSV_CLRNCE;
    case VC_STEP: return VSV_STEP;
    case VC_AP: return VSV_AP;
    case VC_FEED: return VSV_FEED;
    default: return VSV_OVERRIDE;
  }
}

TEST_F(VecPanel, TypedValuesAreCheckedAgainstTheirRangeAndTheMachineKind) {
  struct TCase {
    bool Laser;
    int Id;
    const char* Text;
    int32_t Expected;  // kRefused: the stored value stays
  };
  // No range reaches below 0, so -1 cannot be mistaken for an expected value.
  constexpr int32_t kRefused = -1;
  // Values are rounded to the stored unit before the range is checked: "0.0049" is 4.9
  // thousandths, becomes 5 and is accepted, while "0.0044" becomes 4 and is refused. A laser's
  // power is stored in hundredths, so "12.5" gives 1250, but the impact amplitude in thousandths,
  // so "6.5" gives 6500. "nan" needs a case of its own because it compares false with both limits,
  // and "1e300" because it does not fit the integer field.
  const TCase cases[] = {
      {false, VC_FEED, "abc", kRefused},
      {false, VC_FEED, "", kRefused},
      {false, VC_FEED, "0.04", kRefused},
      {false, VC_FEED, "0.05", 50},
      {false, VC_FEED, "200", 200000},
      {false, VC_FEED, "200.001", kRefused},
      {false, VC_CLRNCE, "7", kRefused},
      {false, VC_CLRNCE, "6", 6000},
      {false, VC_CLRNCE, "-0.001", kRefused},
      {false, VC_CLRNCE, "nan", kRefused},
      {true, VC_CLRNCE, "7", 7000},
      {true, VC_CLRNCE, "99.0", 99000},
      {true, VC_CLRNCE, "99.001", kRefused},
      {false, VC_STEP, "0.0044", kRefused},
      {false, VC_STEP, "0.0049", 5},
      {false, VC_STEP, "0.005", 5},
      {false, VC_STEP, "2.0004", 2000},
      {false, VC_STEP, "2.001", kRefused},
      {false, VC_AP, "6.5", 6500},
      {false, VC_AP, "0.999", kRefused},
      {false, VC_AP, "1e300", kRefused},
      {true, VC_AP, "12.5", 1250},
      {true, VC_AP, "0.99", kRefused},
      {true, VC_AP, "100", 10000},
      {false, VC_OVERRIDE, "4", kRefused},
      {false, VC_OVERRIDE, "400", 400},
      {false, VC_OVERRIDE, "401", kRefused},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Laser ? "laser " : "impact ") + std::to_string(c.Id) + " \"" +
                 c.Text + "\"");
    UseMachine(c.Laser);
    // Created after UseMachine, so refreshes caused by the setup are not counted.
    TVecPanelsSeen panels;
    const int32_t before = VecField(M(), c.Id, c.Laser);
    Type(c.Id, c.Text);
    const int32_t after = VecField(M(), c.Id, c.Laser);
    EXPECT_EQ(after, c.Expected == kRefused ? before : c.Expected);
    // The table counts as modified only if the stored number really changed, so a refused text
    // leaves it at 0.
    EXPECT_EQ(Tables.MtModified, after != before ? 1 : 0);
    // Refused or not, the edit shows the stored value again.
    EXPECT_TRUE(panels.Has(PANEL_TONES_VEC, VecShowBit(c.Id)));
  }
}

TEST_F(VecPanel, SpinClicksMoveTheValueWithinItsRange) {
  struct TCase {
    bool Laser;
    int Id;
    const char* Text;  // what the edit shows
    int Delta;         // as the panel passes it
    bool Ctrl;
    int32_t Expected;
  };
  // For feed, intensity and override a negative delta raises the value, and the step goes to the
  // next grid point: 12.34 rises to 13, or with Ctrl to 12.4. For step and clearance the delta is
  // added in thousandths with its own sign: 5.95 and 10 give 5960. Results are held in range, so
  // 0.010 less 10 thousandths ends at 5 and not at 0. On the way down with Ctrl, 12.34 is only
  // 0.04 above 12.3, which counts as reached, so it goes on to 12.2; 12.36 is 0.06 above and stops
  // at 12.3.
  const TCase cases[] = {
      {false, VC_FEED, "12.34", -1, false, 13000},
      {false, VC_FEED, "12.34", -1, true, 12400},
      {false, VC_FEED, "12.34", 1, false, 12000},
      // A grid point less than half the smaller step away counts as reached.
      {false, VC_FEED, "12.34", 1, true, 12200},
      {false, VC_FEED, "12.36", 1, true, 12300},
      {false, VC_FEED, "13", -1, false, 14000},
      {false, VC_FEED, "200", -1, false, 200000},
      {false, VC_FEED, "0.05", 1, false, 50},
      {false, VC_STEP, "1.995", 10, false, 2000},
      {false, VC_STEP, "2.000", 10, false, 2000},
      {false, VC_STEP, "0.010", -10, false, 5},
      {false, VC_CLRNCE, "5.95", 10, false, 5960},
      {false, VC_CLRNCE, "6.00", 10, false, 6000},
      {true, VC_CLRNCE, "98.95", 100, false, 99000},
      {true, VC_CLRNCE, "0.0", -100, false, 0},
      {false, VC_AP, "6.003", -1, false, 6010},
      {false, VC_AP, "6.000", -1, true, 6100},
      {false, VC_AP, "1.000", 1, false, 1000},
      {true, VC_AP, "12.00", 1, false, 1190},
      {false, VC_OVERRIDE, "100", -1, false, 101},
      {false, VC_OVERRIDE, "100", -1, true, 110},
      {false, VC_OVERRIDE, "5", 1, false, 5},
      {false, VC_OVERRIDE, "400", -1, true, 400},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Laser ? "laser " : "impact ") + std::to_string(c.Id) + " \"" +
                 c.Text + "\" delta " + std::to_string(c.Delta) + (c.Ctrl ? " Ctrl" : ""));
    UseMachine(c.Laser);
    // The text is never stored beforehand, so a result of 13000 from "12.34" shows that the step
    // starts from the edit and not from the material.
    ApplyVecValue(c.Id, 0, c.Delta, 0, {c.Text, c.Ctrl});
    EXPECT_EQ(VecField(M(), c.Id, c.Laser), c.Expected);
  }
}

TEST_F(VecPanel, LettersInAnEditLeaveTheValueAndAStepNeedsANumberToo) {
  const int32_t feed = M().VecFeed;
  TVecPanelsSeen panels;
  // There is no number to step from, so the delta is dropped; the edit is still refreshed and
  // shows the stored feed in place of the letters.
  ApplyVecValue(VC_FEED, 0, -1, 0, {"fast", false});
  EXPECT_EQ(M().VecFeed, feed);
  EXPECT_EQ(Tables.MtModified, 0);
  EXPECT_TRUE(panels.Has(PANEL_TONES_VEC, VSV_FEED));
}

TEST_F(VecPanel, ValuesSetFromOutsideUseTheShownUnits) {
  // A second argument of 1 takes the value from the last argument instead of the text. It is in
  // shown units, so 25.5 is stored as 25500.
  ApplyVecValue(VC_FEED, 1, 0, 25.5);
  ApplyVecValue(VC_OVERRIDE, 1, 0, 150);
  ApplyVecValue(VC_AP, 1, 0, 7.25);
  EXPECT_EQ(M().VecFeed, 25500);
  EXPECT_EQ(M().VecOverride, 150);
  EXPECT_EQ(M().VecA, 7250);
  EXPECT_EQ(M().VecP, Entry().VecP) << "the impact machine's amplitude only";
}

TEST_F(VecPanel, EachFieldIsMarkedWhileItDiffersFromTheTableEntry) {
  struct TCase {
    int Id;
    uint32_t Bit;
    const char* Other;
  };
  const TCase cases[] = {
      {VC_FEED, MTD_VEC_FEED, "12"},
      {VC_OVERRIDE, MTD_VEC_OVERRIDE, "90"},
      {VC_AP, MTD_VEC_AP, "7"},
      {VC_STEP, MTD_VEC_STEP, "0.2"},
      {VC_CLRNCE, MTD_VEC_CLEARANCE, "1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Id);
    // Typing this text restores the entry only because its values survive the shown decimals. A
    // feed of 12340 would be shown as "12.3" and come back as 12300, leaving the mark on.
    const std::string same = VecValueText(c.Id, Entry(), false);
    Type(c.Id, c.Other);
    // The whole mask is compared, so an edit that marked a second field would fail here; the
    // return to 0 below gives the next case a clean start.
    EXPECT_EQ(Tables.MtDiffMask, c.Bit);
    Type(c.Id, same);
    EXPECT_EQ(VecField(M(), c.Id, false), VecField(Entry(), c.Id, false));
    EXPECT_EQ(Tables.MtDiffMask, 0u) << "back to the entry's value";
  }
}

TEST_F(VecPanel, FeedAndOverrideMarksFollowAValueThatDidNotChange) {
  // A mark left over from elsewhere goes when the entry's own feed is entered again; the
  // clearance keeps its mark, since an unchanged clearance is not compared.
  Tables.MtDiffMask = MTD_VEC_FEED | MTD_VEC_OVERRIDE | MTD_VEC_CLEARANCE;
  Type(VC_FEED, VecValueText(VC_FEED, Entry(), false));
  Type(VC_OVERRIDE, VecValueText(VC_OVERRIDE, Entry(), false));
  Type(VC_CLRNCE, VecValueText(VC_CLRNCE, Entry(), false));
  EXPECT_EQ(Tables.MtDiffMask, MTD_VEC_CLEARANCE);
  // Marks may change without an edit: the values entered equal the stored ones, so nothing counts
  // as modified.
  EXPECT_EQ(Tables.MtModified, 0);
}

TEST_F(VecPanel, AMaterialInNoTableIsNotMarkedAndTheLayersPanelIsLeftAlone) {
  // An index of -2 means that the material belongs to no table entry. There is nothing to compare
  // with, so the edits below count as modified but set no mark.
  VecLayer().MaterialIndex = -2;
  TVecPanelsSeen panels;
  Type(VC_FEED, "33");
  Type(VC_CLRNCE, "2");
  EXPECT_EQ(M().VecFeed, 33000);
  EXPECT_EQ(Tables.MtDiffMask, 0u);
  EXPECT_EQ(Tables.MtModified, 1);
  // The next test shows the same refresh being sent when the layer does have an entry.
  EXPECT_FALSE(panels.Has(PANEL_LAYERS, 0x300));
}

TEST_F(VecPanel, TheLayersPanelRowsFollowEveryApplyEvenOfAnUnknownControl) {
  TVecPanelsSeen panels;
  // This number is none of the panel's edits, so no field and no edit refresh is chosen for it.
  ApplyVecValue(1882, 1, 0, 5);
  EXPECT_TRUE(M().IsEqual(Entry()));
  EXPECT_EQ(Tables.MtModified, 0);
  // Comparing the complete list also proves that the vector panel itself was not asked to refresh.
  EXPECT_EQ(panels.Updates, (std::vector<std::pair<int, uint32_t>>{{PANEL_LAYERS, 0x300}}));
}

TEST_F(VecPanel, NothingHappensUnlessTheCurrentLayerIsAVectorMaterialLayer) {
  // The fixture's raster layer, and a vector layer whose material is of another method.
  for (const bool raster : {true, false}) {
    SCOPED_TRACE(raster ? "raster layer" : "vector layer with a dot material");
    if (raster) {
      gLayers->SetCurLyr(gLayers->GetLyrPos(Slot), true);
    } else {
      gLayers->SetCurLyr(gLayers->GetLyrPos(Vec), true);
      M().MtMode = MT_DOT;
    }
    TVecPanelsSeen panels;
    // A copy and not a reference, since a reference would follow the very change it should reveal.
    const TMaterial before = gLayers->GetLyr(gLayers->CurSlot).Material;
    Type(VC_FEED, "20");
    ChooseVecColor();
    EXPECT_EQ(gLayers->GetLyr(gLayers->CurSlot).Material.VecFeed, before.VecFeed);
    EXPECT_TRUE(panels.Updates.empty());
    EXPECT_EQ(Tables.MtModified, 0);
  }
}

TEST_F(VecPanel, ANewIntensityReachesARunningJobThroughItsChangeMask) {
  for (const bool laser : {false, true}) {
    SCOPED_TRACE(laser ? "laser" : "impact");
    UseMachine(laser);
    gWorkThread.Loop.MThPcMask = 0;
    gWorkThread.Flags.WorkRunning = true;
    // Enters the value already stored; a running job is told of real changes only.
    Type(VC_AP, VecValueText(VC_AP, M(), laser));
    EXPECT_EQ(gWorkThread.Loop.MThPcMask, 0) << "an unchanged value is not sent";
    Type(VC_AP, laser ? "50" : "8");
    // The bit depends on the head: the amplitude of an impact machine and the power of a laser are
    // reported separately.
    EXPECT_EQ(gWorkThread.Loop.MThPcMask, static_cast<int>(laser ? MTH_TONES1 : MTH_TONES0));
    // No worker takes the bits away here, so the mask is emptied by hand before the next check.
    gWorkThread.Loop.MThPcMask = 0;
    Type(VC_FEED, "20");
    EXPECT_EQ(gWorkThread.Loop.MThPcMask, 0) << "the feed is the job's own business";
    gWorkThread.Flags.WorkRunning = false;
    // The value differs from the one before, so only the missing job can keep the mask empty.
    Type(VC_AP, laser ? "40" : "7");
    EXPECT_EQ(gWorkThread.Loop.MThPcMask, 0) << "no job runs";
  }
}

TEST_F(VecPanel, FastFeedKeepsItsMarkWhenSwitchedBack) {
  SetVecFastFeed(true);
  EXPECT_EQ(M().FastFeed, 1);
  EXPECT_EQ(Tables.MtDiffMask, MTD_VEC_FAST);
  EXPECT_EQ(Tables.MtModified, 1);
  // The switch sets its mark without looking at the entry, unlike the typed values, whose mark
  // goes when the entry's value returns.
  SetVecFastFeed(false);
  EXPECT_EQ(M().FastFeed, 0);
  EXPECT_EQ(M().FastFeed, Entry().FastFeed);
  EXPECT_EQ(Tables.MtDiffMask, MTD_VEC_FAST) << "not compared with the entry";

  Tables.MtDiffMask = 0;
  VecLayer().MaterialIndex = -2;
  SetVecFastFeed(true);
  EXPECT_EQ(Tables.MtDiffMask, 0u) << "a material in no table has no entry to differ from";
}

TEST_F(VecPanel, AColourNeedsAMaterialFromTheTable) {
  TVecColorDialogs dialogs;
  dialogs.Chosen = 0x123456;
  VecLayer().MaterialIndex = -2;
  M().Color = 0x00FF00;
  // The answer to the warning has to be prepared before the command that shows it.
  Ui.Answer(IDOK);
  TVecPanelsSeen panels;
  ChooseVecColor();
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Material from current layer is not present in Materials list. Save current material "
            "first and repeat command.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  // The refusal comes before the colour dialog, so the dialog was never offered a colour, although
  // its answer would have been OK.
  EXPECT_TRUE(dialogs.Offered.empty());
  EXPECT_EQ(M().Color, 0x00FF00u);
  EXPECT_EQ(Tables.MtModified, 0);
  EXPECT_TRUE(panels.Updates.empty());
}

TEST_F(VecPanel, AColourChosenIsStoredOnlyWhenItIsNew) {
  TVecColorDialogs dialogs;
  M().Color = 0x00FF00;
  struct TCase {
    bool Ok;
    int32_t Chosen;
    uint32_t Expected;
    int Modified;
  };
  const TCase cases[] = {
      {false, 0x123456, 0x00FF00, 0},
      {true, 0x00FF00, 0x00FF00, 0},
      {true, 0x123456, 0x123456, 1},
      {true, 0, 0, 1},  // switched off
  };
  // The rows build on each other, because the colour is not reset between them: the cancelled and
  // the unchanged row leave 0x00FF00, the third stores 0x123456, and the last goes from there to
  // 0, which means no colour.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Chosen);
    Tables.MtModified = 0;
    dialogs.Ok = c.Ok;
    dialogs.Chosen = c.Chosen;
    TVecPanelsSeen panels;
    const uint32_t before = M().Color;
    ChooseVecColor();
    // The dialog must open with the material's present colour, even if it is then cancelled.
    EXPECT_EQ(dialogs.Offered.back(), static_cast<int32_t>(before));
    EXPECT_EQ(M().Color, c.Expected);
    EXPECT_EQ(Tables.MtModified, c.Modified);
    // The full refresh is tied to a real change; choosing the same colour again sends none.
    EXPECT_EQ(panels.Has(PANEL_TONES_VEC, PANEL_ALL), c.Modified == 1);
  }
}

TEST_F(VecPanel, SaveAsksForTheNameThenShowsTheMaterialAgain) {
  TVecPanelsSeen panels;
  SaveVecMaterial();
  // The whole list is compared, so the name dialog has to be run exactly once.
  EXPECT_EQ(Dialogs.NameFlags, std::vector<int>{14});
  EXPECT_TRUE(panels.Has(PANEL_TONES_VEC, PANEL_ALL));
  EXPECT_TRUE(panels.Has(PANEL_LAYERS, 0x300));
}

TEST(VecPanelTexts, TheTitleNamesTheMaterialAndItsState) {
  struct TCase {
    const char* Name;
    bool Modified;
    int Index;
    const char* Expected;
  };
  // The default name is recognised in any mix of case and shown as "new". The star for an edit
  // comes before the tilde for a material in no table, and of the two negative indexes only -2
  // brings the tilde. The last row makes sure that percent signs in a name are printed as they are
  // and not taken as a format.
  const TCase cases[] = {
      {"New_Material", false, 0, "Material: new"},  {"nEW_mATERIAL", false, 0, "Material: new"},
      {"Granite", true, 3, "Material: Granite*"},   {"Granite", false, -2, "Material: Granite~"},
      {"Granite", true, -2, "Material: Granite*~"}, {"Granite", false, -1, "Material: Granite"},
      {"50%s %n", false, 0, "Material: 50%s %n"},
  };
  for (const TCase& c : cases) {
    TMaterial m;
    m.SetName(c.Name);
    EXPECT_EQ(VecPanelTitle(m, c.Modified, c.Index), c.Expected) << c.Name;
  }
}

TEST(VecPanelTexts, AFullLengthNameIsShownWholeAndNotReadPast) {
  TMaterial m;
  m.Name.fill('g');               // 100 characters, no terminator
  // Read as text, these bytes are "AAAA", so running past the name would be visible in the title.
  m.AC_A.NAmpNodes = 0x41414141;  // what follows the name must not show
  EXPECT_EQ(VecPanelTitle(m, false, 0), "Material: " + std::string(MATERIAL_NAME_LEN, 'g'));
}

TEST(VecPanelTexts, EachEditShowsItsValueInTheUnitOfTheMachine) {
  // These tests use no fixture, so the global scale is saved and restored by hand. The checks in
  // between are all EXPECT, which do not leave the test early, so the last line is reached.
  TAmpScale kept = gAmpScale;
  TMaterial m;
  m.VecZClrnce = 4450;
  m.VecCpStep = 105;
  m.VecA = 6500;
  m.VecP = 1234;
  m.VecFeed = 12340;
  m.VecOverride = 95;
  SetAmpScale(false);
  EXPECT_EQ(VecValueText(VC_CLRNCE, m, false), "4.45");
  EXPECT_EQ(VecValueText(VC_STEP, m, false), "0.105");
  EXPECT_EQ(VecValueText(VC_AP, m, false), "6.500");
  EXPECT_EQ(VecValueText(VC_FEED, m, false), "12.3");
  EXPECT_EQ(VecValueText(VC_OVERRIDE, m, false), "95");
  EXPECT_EQ(VecValueText(1882, m, false), "");
  // The scale has to change along with the laser argument. The same 4450 then loses a decimal and
  // reads "4.5", and the power 1234 is shown in hundredths as "12.34".
  SetAmpScale(true);
  EXPECT_EQ(VecValueText(VC_CLRNCE, m, true), "4.5");
  EXPECT_EQ(VecValueText(VC_AP, m, true), "12.34");
  gAmpScale = kept;
}

TEST(VecPanelEnabling, OnlyIntensityAndOverrideStayOpenWhileTheLayersAreHeld) {
  struct TCase {
    TVecPanelState State;
    bool Editing;
  };
  // Each of the three conditions closes editing by itself, and they need not occur together. Even
  // with all three set, intensity and override remain open.
  const TCase cases[] = {
      {{false, false, false}, true}, {{true, false, false}, false}, {{false, true, false}, false},
      {{false, false, true}, false}, {{true, true, true}, false},
  };
  for (const TCase& c : cases) {
    const TVecPanelEnabling e = VecPanelEnabling(c.State);
    EXPECT_EQ(e.Editing, c.Editing);
    EXPECT_TRUE(e.AP);
    EXPECT_TRUE(e.Override);
  }
}

TEST_F(VecPanel, TheStateCountsTheResumeDialogTheFramesPanelAndTheTransformMode) {
  // The fixture's plain state must hold no obstacle, or the checks below would prove nothing.
  EXPECT_TRUE(VecPanelEnabling(CurrentVecPanelState()).Editing);
  Frame.ResumeDialogOpen = true;
  EXPECT_TRUE(CurrentVecPanelState().Busy);
  // Each condition is taken back before the next one is set, so every check sees a single cause.
  Frame.ResumeDialogOpen = false;
  Frame.FrameEditActive = true;
  EXPECT_TRUE(CurrentVecPanelState().FramesActive);
  Frame.FrameEditActive = false;
  gLayers->IsTransform = 1;
  EXPECT_TRUE(CurrentVecPanelState().Transform);
}

}  // namespace
