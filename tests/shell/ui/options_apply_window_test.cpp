// What the main frame does around the options dialog, in the real frame: the Remote panel is
// closed while the dialog runs and comes back after it, a change from a CO2 to a diode laser
// reads both material tables from the diode's file and brings the Materials panel back, and the
// display unit switches only when it changes.

#include <gtest/gtest.h>

#include <QPointer>
#include <functional>
#include <memory>

#include "common/frame/panel_rules.h"
#include "common/setup/setup_state.h"
#include "common/ui/lst_edit.h"
#include "common/units/units.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/ui/tones_dlg.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"

namespace {

class OptionsApplyWindow : public TFrameTest {
 protected:
  // Runs RunOptionsDlg(0); while the dialog is open, during() sees the frame and changes the
  // options in force as the dialog's OK or a machine transfer would, then the dialog is closed.
  void RunWith(CMainFrame& f, const std::function<void()>& during) {
    AnswerModalsInTest();
    TModalAnswerer answer([&](QWidget* modal) {
      during();
      CloseModal(modal);
    });
    f.RunOptionsDlg(0);
  }
  // A frame of impact or laser engraving, created.
  void StartEngraving(CMainFrame& f, bool laser) {
    TOptions o;
    o.SetDefaults(0, 0);
    o.IsLaserEngrave = laser ? 1 : 0;
    o.LaserType = 0;
    WriteCfg("cfg122a1.kwv", o);
    f.OnCreate();
    // Over the frame's own services: a message box nobody planned for fails the test.
    Ui = std::make_unique<TScriptedUi>();
  }
  std::unique_ptr<TScriptedUi> Ui;
};

TEST_F(OptionsApplyWindow, TheRemotePanelIsClosedWhileTheDialogRunsAndOpensAgainAfterIt) {
  CMainFrame f;
  StartEngraving(f, false);
  // A COM port leaves the panel inactive: no keyboard thread starts.
  XOptions.MxPort = 3;
  f.OnCommand(ID_PANEL_REMOTE);
  ASSERT_TRUE(f.Panels().IsOpen(PANEL_REMOTE));
  const QPointer<QWidget> before = f.Panels().Panel(PANEL_REMOTE);
  bool openDuring = true, shownDuring = true;
  // Only the main page's word: a page's word would open that page at once.
  gWorkThread.Results.SetDifWords[0] = 0x40;
  RunWith(f, [&] {
    openDuring = f.Panels().IsOpen(PANEL_REMOTE);
    shownDuring = f.Panels().IsShown(PANEL_REMOTE);
  });
  EXPECT_FALSE(openDuring);
  EXPECT_FALSE(shownDuring);
  EXPECT_TRUE(before.isNull()) << "the panel was closed";
  EXPECT_TRUE(f.Panels().IsOpen(PANEL_REMOTE));
  EXPECT_TRUE(f.Panels().IsShown(PANEL_REMOTE));
  for (int32_t w : gWorkThread.Results.SetDifWords) EXPECT_EQ(w, 0);
  // A closed panel stays closed.
  f.OnCommand(ID_PANEL_REMOTE);
  ASSERT_FALSE(f.Panels().IsOpen(PANEL_REMOTE));
  RunWith(f, [] {});
  EXPECT_FALSE(f.Panels().IsOpen(PANEL_REMOTE));
  f.SetCloseWithoutSaving(true);
  f.close();
}

TEST_F(OptionsApplyWindow, FromCo2ToDiodeBothTablesComeFromTheDiodesFileAndTheMaterialsPanelReopens) {
  CMainFrame f;
  StartEngraving(f, true);
  TMaterialTables& tables = MaterialTables();
  ASSERT_EQ(tables.MaterialFileKind(), MT_FILE_CO2);
  const std::string co2File = tables.MaterialFile();
  // The diode's file holds marked tables; the CO2 tables in memory are marked otherwise.
  XOptions.LaserType = 1;
  ASSERT_TRUE(tables.FollowMachineKind());
  const std::string diodeFile = tables.MaterialFile();
  tables.Set(0).Materials[1].ZClrnce = 777;
  tables.Set(1).Materials[0].ZClrnce = 778;
  XOptions.LaserType = 0;
  ASSERT_TRUE(tables.FollowMachineKind());
  ASSERT_EQ(tables.MaterialFile(), co2File);
  tables.Set(0).Materials[1].ZClrnce = 555;
  tables.Set(1).Materials[0].ZClrnce = 556;
  ASSERT_TRUE(f.Panels().TogglePanel(PANEL_TONES));
  const QPointer<QWidget> co2Panel = f.Panels().Panel(PANEL_TONES);
  ASSERT_FALSE(dynamic_cast<CTonesDlg*>(co2Panel.data())->IsDiode());

  RunWith(f, [] { XOptions.LaserType = 1; });
  EXPECT_EQ(tables.MaterialFile(), diodeFile);
  EXPECT_EQ(tables.Set(0).Materials[1].ZClrnce, 777);
  EXPECT_EQ(tables.Set(1).Materials[0].ZClrnce, 778);
  EXPECT_EQ(XOptions.IsLaserEngrave, 1) << "the submode stays";
  EXPECT_TRUE(co2Panel.isNull()) << "the panel was made anew";
  auto* panel = dynamic_cast<CTonesDlg*>(f.Panels().Panel(PANEL_TONES));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsDiode());

  // Nothing changed: the tables stay as they are.
  tables.Set(0).Materials[1].ZClrnce = 779;
  RunWith(f, [] {});
  EXPECT_EQ(tables.Set(0).Materials[1].ZClrnce, 779);
  EXPECT_EQ(f.Panels().Panel(PANEL_TONES), panel);
  // Back to CO2: the CO2 tables went to their file and come back from it.
  RunWith(f, [] { XOptions.LaserType = 0; });
  EXPECT_EQ(tables.MaterialFile(), co2File);
  EXPECT_EQ(tables.Set(0).Materials[1].ZClrnce, 555);
  EXPECT_EQ(tables.Set(1).Materials[0].ZClrnce, 556);
  EXPECT_TRUE(Ui->Shown().empty()) << Ui->Shown()[0].Text;
  f.SetCloseWithoutSaving(true);
  f.close();
}

TEST_F(OptionsApplyWindow, ASubmodeChangedInTheDialogSwitchesTheEngravingKind) {
  CMainFrame f;
  StartEngraving(f, false);
  ASSERT_EQ(gAmpScale.IsLaser, 0);
  RunWith(f, [] { XOptions.IsLaserEngrave = 1; });
  EXPECT_EQ(XOptions.IsLaserEngrave, 1);
  EXPECT_EQ(gAmpScale.IsLaser, 1);
  EXPECT_EQ(MaterialTables().MaterialFileKind(), MT_FILE_CO2);
  f.SetCloseWithoutSaving(true);
  f.close();
}

TEST_F(OptionsApplyWindow, ANewPowerSourceUnderImpactGivesTheMaterialsPanelTheNewScale) {
  CMainFrame f;
  StartEngraving(f, false);
  ASSERT_TRUE(f.Panels().TogglePanel(PANEL_TONES));
  auto* amp = f.Panels().Panel(PANEL_TONES)->findChild<CLstEdit*>(QString::number(IDC_TONES_AMP));
  ASSERT_NE(amp, nullptr);
  const int pwr = XOptions.Pwr == 1 ? 2 : 1;
  RunWith(f, [pwr] {
    XOptions.Pwr = pwr;
    XOptions.ZCtl.Val[ZCTL_AMP_MAX_FIELD] = 9000;
  });
  EXPECT_EQ(gAmpScale.RawMax, 9000);
  EXPECT_DOUBLE_EQ(amp->Params().Max, 9.0);
  EXPECT_EQ(gAmpScale.IsLaser, 0);
  f.SetCloseWithoutSaving(true);
  f.close();
}

TEST_F(OptionsApplyWindow, NewStepsGiveTheMaterialsPanelTheYStepAsItsIncrement) {
  CMainFrame f;
  StartEngraving(f, false);
  ASSERT_TRUE(f.Panels().TogglePanel(PANEL_TONES));
  auto* step = f.Panels().Panel(PANEL_TONES)->findChild<CLstEdit*>(QString::number(IDC_TONES_STEP));
  ASSERT_NE(step, nullptr);
  TOptions o = XOptions;
  o.StepY = 480;
  o.HStep = (o.HStep & ~0xF0) | 0x10;  // Y / 2: 0.015 mm
  f.UpdateStepsFromOptions(o);
  EXPECT_DOUBLE_EQ(step->Params().Step, 0.015);
  EXPECT_DOUBLE_EQ(step->Params().CtrlStep, 0.015);
  f.SetCloseWithoutSaving(true);
  f.close();
}

TEST_F(OptionsApplyWindow, TheUnitInForceRebuildsNothingAndAChangeRebuildsPanelsAndBar) {
  CMainFrame f;
  StartEngraving(f, false);
  ASSERT_EQ(XOptions.IsInches, 0);
  ASSERT_TRUE(f.Panels().TogglePanel(PANEL_WORK_REGION));
  QPointer<QWidget> panel = f.Panels().Panel(PANEL_WORK_REGION);
  QPointer<QWidget> bar = f.GetInfoBar();
  ASSERT_FALSE(bar.isNull());

  f.SetInchUnits(false);
  EXPECT_FALSE(panel.isNull());
  EXPECT_FALSE(bar.isNull());
  EXPECT_EQ(gVecEditStep, VEC_EDIT_STEP_MM);

  f.SetInchUnits(true);
  EXPECT_TRUE(panel.isNull()) << "the panel was made anew";
  EXPECT_TRUE(bar.isNull()) << "so was the information bar";
  EXPECT_TRUE(f.Panels().IsOpen(PANEL_WORK_REGION));
  EXPECT_EQ(XOptions.IsInches, 1);
  EXPECT_EQ(XOptions.IsStepDpi, 1);
  EXPECT_EQ(gVecEditStep, VEC_EDIT_STEP_INCH);

  panel = f.Panels().Panel(PANEL_WORK_REGION);
  bar = f.GetInfoBar();
  f.SetInchUnits(true);
  EXPECT_FALSE(panel.isNull());
  EXPECT_FALSE(bar.isNull());

  f.SetInchUnits(false);
  EXPECT_EQ(XOptions.IsStepDpi, 0);
  EXPECT_EQ(gVecEditStep, VEC_EDIT_STEP_MM);
  f.SetCloseWithoutSaving(true);
  f.close();
}

}  // namespace
