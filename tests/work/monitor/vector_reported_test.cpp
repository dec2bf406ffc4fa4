/*
 * Reports an override and an amplitude as the controller would, calls TakeReportedVecValues and
 * checks where they land. In engraving they go to the material of the layer in work, whether or
 * not the vector panel shows that layer, and the running job is told of the new amplitude. In
 * milling the override goes to XOptions.MillVOvrPercent and the materials stay as they are. The
 * reported fields work as a mailbox: once taken in engraving, ReportedOvr holds 0 and
 * ReportedPower INT_MAX.
 */
#include "work/monitor/vector_reported.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "common/frame/panel_rules.h"
#include "common/units/units.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "materials/material_tables.h"
#include "trace/trace_kinds.h"
#include "work/monitor/monitor_test_env.h"

namespace {

// A work frame whose vector materials panel is open or not.
class TVecPanelFrame final : public TNullWorkFrame {
 public:
  bool IsToolDlgOpen(int panel) const override { return panel == PANEL_TONES_VEC && PanelOpen; }
  // Refreshes are recorded instead of drawn, so that a test can see that one was asked for.
  void UpdateToolDlgs(int panel, uint32_t flags) override { Refreshes.push_back({panel, flags}); }
  bool PanelOpen = true;
  std::vector<std::pair<int, uint32_t>> Refreshes;
};

// A vector engraving job on the current vector layer, whose material has override 100 and
// amplitude 6.000; the controller reports values in the worker.
class VectorReported : public TMonitorTest {
 protected:
  VectorReported() {
    // The scale is global: it has to be kept before SetAmpScale changes it, and the destructor
    // puts it back.
    KeptScale = gAmpScale;
    XOptions.IsLaserEngrave = 0;
    SetAmpScale(false);
    SetWorkFrame(&Panels);
    ResetLayers();
    Slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
    Other = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
    for (const int s : {Slot, Other}) {
      TMaterial& m = gLayers->GetLyr(s).Material;
      m.MtMode = MT_VECTOR;
      m.SetDefaultVecParams();
      gLayers->GetLyr(s).MaterialIndex = -2;
    }
    // SetCurLyr is given the layer's position, not its slot, so the slot is translated first.
    gLayers->SetCurLyr(gLayers->GetLyrPos(Slot), false);
    RunCommand(MCMD_VECTOR, TR_VEC, TR_VEC);
    // emplace makes a fresh WorkLyr, so the slot has to be set after it.
    gWorkThread.WorkLyr.emplace();
    gWorkThread.WorkLyr->Slot = Slot;
  }
  ~VectorReported() override {
    delete gLayers;
    gLayers = nullptr;
    // These marks are global too. Left set, they would break a later test that expects MtModified
    // to be 0.
    MaterialTables().MtModified = 0;
    MaterialTables().MtDiffMask = 0;
    gAmpScale = KeptScale;
  }
  static void Report(int32_t ovr, int32_t power) {
    gWorkThread.Loop.ReportedOvr = ovr;
    gWorkThread.Loop.ReportedPower = power;
  }
  TMaterial& Material() { return gLayers->GetLyr(Slot).Material; }
  // The cases of one test share the fixture. Without this the second case could pass on the marks
  // and values that the first one left.
  void ResetMarks() {
    MaterialTables().MtModified = 0;
    gWorkThread.Loop.MThPcMask = 0;
    Panels.Refreshes.clear();
    for (const int s : {Slot, Other}) {
      gLayers->GetLyr(s).Material.VecOverride = 100;
      gLayers->GetLyr(s).Material.VecA = 6000;
    }
  }

  TAmpScale KeptScale;
  TVecPanelFrame Panels;
  int Slot = -1;
  int Other = -1;
};

TEST_F(VectorReported, ValuesReachTheLayerThroughTheOpenPanel) {
  Report(150, 7000);
  TakeReportedVecValues();
  EXPECT_EQ(Material().VecOverride, 150);
  EXPECT_EQ(Material().VecA, 7000);
  EXPECT_EQ(gWorkThread.Loop.ReportedOvr, 0) << "taken";
  EXPECT_EQ(gWorkThread.Loop.ReportedPower, INT_MAX);
  EXPECT_TRUE(gWorkExec.IsFeedOvrFromMx);
  // A job that runs is told of the new amplitude, as when it is typed in the panel.
  EXPECT_EQ(gWorkThread.Loop.MThPcMask & 1, 1);
}

TEST_F(VectorReported, ALayerThePanelDoesNotShowTakesTheValuesIntoItsMaterial) {
  struct TCase {
    const char* What;
    bool PanelOpen;
    bool WorkOnOther;  // the layer in work is not the current one
  };
  const TCase cases[] = {
      {"panel closed", false, false},
      {"another layer in work", true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    ResetMarks();
    Panels.PanelOpen = c.PanelOpen;
    const int work = c.WorkOnOther ? Other : Slot;
    const int idle = c.WorkOnOther ? Slot : Other;
    // The fixture sets only the slot; here the slot, the layer pointer and IsVector have to
    // describe the same layer in work.
    gWorkThread.WorkLyr->Slot = work;
    gWorkThread.WorkLyr->Layer = &gLayers->GetLyr(work);
    gWorkThread.WorkLyr->IsVector = true;
    Report(150, 7000);
    TakeReportedVecValues();
    const TMaterial& m = gLayers->GetLyr(work).Material;
    EXPECT_EQ(m.VecOverride, 150);
    EXPECT_EQ(m.VecA, 7000);
    EXPECT_EQ(gLayers->GetLyr(idle).Material.VecOverride, 100);
    EXPECT_EQ(gLayers->GetLyr(idle).Material.VecA, 6000);
    EXPECT_EQ(gWorkThread.Loop.ReportedOvr, 0) << "taken";
    EXPECT_EQ(gWorkThread.Loop.ReportedPower, INT_MAX);
    // The material counts as edited and the panels show it.
    EXPECT_EQ(MaterialTables().MtModified, 1);
    EXPECT_FALSE(Panels.Refreshes.empty());
    // The running job takes the amplitude; the override, the controller's own, is not sent
    // back.
    EXPECT_EQ(gWorkThread.Loop.MThPcMask, 1);
    EXPECT_TRUE(gWorkExec.IsFeedOvrFromMx);
    EXPECT_EQ(gWorkThread.WorkLyr->Material.VecA, 7000) << "the job's copy";
  }
}

TEST_F(VectorReported, MillingTakesTheOverrideAsItsOwnAndLeavesTheLayers) {
  XOptions.Mode = MD_MILL;
  XOptions.MillVOvrPercent = 100;
  // An amplitude is reported as well, and the material must still show 6000 afterwards.
  Report(150, 7000);
  TakeReportedVecValues();
  EXPECT_EQ(XOptions.MillVOvrPercent, 150);
  EXPECT_EQ(gWorkThread.Loop.ReportedOvr, 0);
  EXPECT_EQ(Material().VecOverride, 100);
  EXPECT_EQ(Material().VecA, 6000);
}

TEST_F(VectorReported, MillingTakesAnOverrideInItsRangeWithoutSendingItBack) {
  XOptions.Mode = MD_MILL;
  XOptions.MillVOvrPercent = 100;
  struct TCase {
    int32_t Reported;
    int Want;
  };
  // The percentage carries over from case to case, so their order matters: 401 and 4 arrive while
  // it stands at 400 and must leave it there, and 120 then shows that a value in range is still
  // taken.
  const TCase cases[] = {{5, 5}, {400, 400}, {401, 400}, {4, 400}, {120, 120}};
  for (const TCase& c : cases) {
    // INT_MAX means that no amplitude is reported, so the override comes alone.
    Report(c.Reported, INT_MAX);
    TakeReportedVecValues();
    EXPECT_EQ(XOptions.MillVOvrPercent, c.Want) << c.Reported;
    EXPECT_EQ(gWorkThread.Loop.ReportedOvr, 0);
    EXPECT_TRUE(gWorkExec.IsFeedOvrFromMx);
    EXPECT_EQ(gWorkThread.Loop.MThPcMask, 0) << "the controller has it already";
  }
  EXPECT_EQ(Material().VecOverride, 100);
}

TEST_F(VectorReported, AValueTheLayerAlreadyHasIsNotAppliedAgain) {
  // These are the values the fixture gave the layer, so neither an edit mark nor a message to the
  // job may follow.
  Report(100, 6000);
  TakeReportedVecValues();
  EXPECT_EQ(MaterialTables().MtModified, 0);
  EXPECT_EQ(gWorkThread.Loop.MThPcMask, 0);
}

}  // namespace
