// What the Options dialog's OK rebuilds in the real main frame: the materials of a changed power
// source, the raster step table of a changed Y divider, the log file switched on and off, and the
// milling toolpath read again, the relief scanner panel closed and the contour tip offset
// cleared without a laser sensor.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTest>

#include "common/config/config_file_names.h"
#include "common/frame/panel_rules.h"
#include "common/texts/string_table.h"
#include "common/files/data_folder.h"
#include "common/ui/light_button.h"
#include "document/layers/layer_queries.h"
#include "document/stone_preview/stone_preview.h"
#include "materials/material_tables.h"
#include "options/cfg_group_defaults.h"
#include "options/raster_y_step.h"
#include "options/ui/options_dialog_fixture.h"
#include "raster/material/raster_step_table.h"
#include "shell/command_ids.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/model/toolpath.h"

namespace {

// Leaves the Options dialog with OK and checks what changed outside it: material files, raster
// step table, log file, toolpath, scanner panel, tip offset and picture preview. Some tests open
// the dialog directly and click its buttons. The others trigger the menu action, which returns
// only after the dialog has closed, so a modal answerer is set up first. Each test starts from a
// state that OK has to change or keep, so that a missing step shows.
std::string OkTestMaterialFile(const char* name) {
  std::string file = name;
  MakeCfgFileName(file);
  return GetDataPath(file);
}

// Packs each entry into one number so that whole tables compare with ==: 3 steps with multiplier 2
// give 50. Different pairs stay different as long as the multiplier is below 16.
std::vector<int> OkTestSteps(const std::vector<TRasterStep>& table) {
  std::vector<int> out;
  for (const TRasterStep& s : table) out.push_back(s.Steps * 16 + s.Multiplier);
  return out;
}

TEST_F(OptionsDialogTest, ANewPowerSourceDeletesTheMaterialFilesAndSetsItsAmplitude) {
  TScriptedUi ui;
  const char* const names[] = {"mtf.kwv", "mtl.kwv", "mtd.kwv"};
  XOptions.Pwr = 0;
  XOptions.MgTestOpt.AMax_A = 1234;
  // The marker text shows later whether a file was left alone: "kept" is still there only if
  // nothing deleted or rewrote it.
  for (const char* n : names) WriteText(OkTestMaterialFile(n), "kept");
  auto dlg = Open(OPTDLG_NO_MACHINE);
  // Yes is queued for question 263, which OK raises because the power source is about to change.
  ui.Answer(IDYES);
  Choose(dlg.get(), IDC_OPT_POWER, 1);  // 36 V
  Click(dlg.get(), 1);
  EXPECT_EQ(dlg->result(), IDOK);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(263));
  EXPECT_EQ(XOptions.Pwr, 1);
  EXPECT_EQ(XOptions.MgTestOpt.AMax_A, 5000);
  // Holds both for a file that is gone and for one written anew with default materials.
  for (const char* n : names) EXPECT_NE(ReadText(OkTestMaterialFile(n)), "kept") << n;
  EXPECT_EQ(MaterialTables().Set(0).CurIndex, 0);
  EXPECT_GT(MaterialTables().Set(0).Count, 0) << "the default list";

  // The same class, unmarked: the files stay.
  for (const char* n : names) WriteText(OkTestMaterialFile(n), "kept");
  // Set away from 5000 again, so a repeated write of the power source's amplitude would be seen.
  XOptions.MgTestOpt.AMax_A = 1234;
  dlg = Open(OPTDLG_NO_MACHINE);
  Click(dlg.get(), 1);
  EXPECT_EQ(dlg->result(), IDOK);
  EXPECT_EQ(XOptions.MgTestOpt.AMax_A, 1234);
  for (const char* n : names) EXPECT_EQ(ReadText(OkTestMaterialFile(n)), "kept") << n;

  // The controller's setup taken with another power source: the files go as well.
  {
    // The difference words are shared with the worker, so they are set under its lock, which is
    // released before the dialog opens.
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Results.SetDifWords[0] = DIF_POWER;
  }
  // The mark alone says that the power source differs. This flag says that the machine's settings
  // were taken over, and the two together make OK drop the files.
  gWorkThread.Results.IsSettingsFromMx = true;
  dlg = Open(OPTDLG_NO_MACHINE);
  Click(dlg.get(), 1);
  EXPECT_EQ(XOptions.MgTestOpt.AMax_A, 5000);
  for (const char* n : names) EXPECT_NE(ReadText(OkTestMaterialFile(n)), "kept") << n;
  // Still the one question from the first pass: here the files go without asking.
  EXPECT_EQ(ui.Shown().size(), 1u);
}

TEST_F(OptionsDialogTest, AChangedYDividerRebuildsTheRasterStepTable) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 0;
  XOptions.HStep = 0x4344;
  XOptions.HStepImpact = 0x4241;
  XOptions.HStepLaser = 0x4241;
  XOptions.IsLaserEngrave = 0;
  const TOptions before = XOptions;
  // The old table is taken before the dialog opens, because the frame's table is replaced during
  // OK.
  const std::vector<int> oldTable = OkTestSteps(Frame->GetRasterSteps());
  ui.Answer(IDNO);  // the machine part changed: not written
  {
    TModalAnswerer ok([](QWidget* m) {
      // The button's click does not return while its popup menu is open, so the choice is queued
      // beforehand and runs inside the menu's event loop. OK is clicked after the menu has closed.
      QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->setActiveAction(menu->actions()[2]);  // Y/4
        QTest::keyClick(menu, Qt::Key_Return);
      });
      Find<CLightButton>(m, IDC_OPT_DIV_Y)->click();
      Click(m, 1);
    });
    Frame->Menus().Action(ID_OPTIONS)->trigger();
  }
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(929));
  // If both dividers led to the same step, the table comparisons below would prove nothing.
  ASSERT_NE(RasterYStep(XOptions), RasterYStep(before));
  const std::vector<int> table = OkTestSteps(Frame->GetRasterSteps());
  EXPECT_EQ(table, OkTestSteps(BuildRasterStepTable(RasterYStep(XOptions))));
  EXPECT_NE(table, oldTable);
}

TEST_F(OptionsDialogTest, TheLogFileOpensAndClosesWithItsCheckBox) {
  TScriptedUi ui;
  ASSERT_FALSE(gWorkThread.IsLogFileOpen());
  // On comes first, so the second pass closes the log that the first one opened.
  for (const bool on : {true, false}) {
    {
      TModalAnswerer ok([on](QWidget* m) {
        Find<QCheckBox>(m, IDC_OPT_LOG)->setChecked(on);
        Click(m, 1);
      });
      Frame->Menus().Action(ID_OPTIONS)->trigger();
    }
    EXPECT_EQ(XOptions.IsLogFile, on ? 1 : 0);
    EXPECT_EQ(gWorkThread.IsLogFileOpen(), on);
  }
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(OptionsDialogTest, MillingReadsTheToolpathAgain) {
  TScriptedUi ui;
  ASSERT_EQ(Frame->SetWorkMode(MD_MILL, false, false), 1);
  const std::string path = DataPath("part.nc");
  ASSERT_TRUE(WriteText(path, "G0 X1 Y1\nG1 X2 Y2 F100\n"));
  // The opened file is handed to the toolpath and stays open for the second read, so the test does
  // not close it.
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(gToolpath.Read(f, path, false, false, 0, -1), 0);
  const int lines = gToolpath.LineCount;
  // The open file is rewritten in place: a read again sees the new lines.
  ASSERT_TRUE(WriteText(path, "G0 X1 Y1\nG1 X2 Y2 F100\nG1 X3 Y3\nG1 X4 Y4\n"));
  {
    TModalAnswerer ok([](QWidget* m) { Click(m, 1); });
    Frame->Menus().Action(ID_OPTIONS)->trigger();
  }
  // Two lines were added to the file, so the count grows by two only if OK read it again.
  EXPECT_EQ(gToolpath.LineCount, lines + 2);
  EXPECT_EQ(gToolpath.FilePath, path);
  // The toolpath is a global, so it is emptied for the tests that follow.
  gToolpath.Reset(true, false);
}

TEST_F(OptionsDialogTest, ReliefScanningClosesTheScannerPanelAndNoLaserSensorClearsTheTipOffset) {
  TScriptedUi ui;
  ASSERT_EQ(Frame->SetWorkMode(MD_SURF, false, false), 1);
  if (!Frame->Panels().IsOpen(PANEL_SURFACE)) Frame->OnCommand(ID_PANEL_SURFACE_SCANNER);
  // Without an open panel here, the check after OK would pass for no reason.
  ASSERT_TRUE(Frame->Panels().IsOpen(PANEL_SURFACE));
  XOptions.IsLaserScan = 0;
  // The offset starts at 1 with the laser sensor off, a pair that OK resolves by clearing the
  // offset.
  XOptions.MillContTipOfs = 1;
  {
    TModalAnswerer ok([](QWidget* m) { Click(m, 1); });
    Frame->Menus().Action(ID_OPTIONS)->trigger();
  }
  EXPECT_FALSE(Frame->Panels().IsOpen(PANEL_SURFACE));
  EXPECT_EQ(XOptions.MillContTipOfs, 0);
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace

namespace {

TEST_F(OptionsDialogTest, OkInEngravingBringsTheCurrentPicturesPreviewUpToDateAgain) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsExtViewEnable = 1;
  Frame->SetModeMenu(MD_ENGRAVE);
  const std::string picture = GetDataPath("ok_picture.bmp");
  // The grey value rises by 6 per column and reaches 39 * 6 = 234, which still fits a byte.
  ASSERT_TRUE(WritePicture(picture, 40, 30, [](int x, int) { return static_cast<uint8_t>(x * 6); }));
  Frame->OpenStartDocument(picture);
  ASSERT_TRUE(LayerHasImage(-1));
  // The preview that opening the picture may have started is ended first, so any progress seen
  // later comes from OK.
  EndStonePreview();
  ASSERT_EQ(gStonePreview.GetProgress(), SP_IDLE);
  {
    TModalAnswerer ok([](QWidget* m) { Click(m, 1); });
    Frame->Menus().Action(ID_OPTIONS)->trigger();
  }
  // The preview was marked for a rebuild and started on the picture again.
  EXPECT_NE(gStonePreview.GetProgress(), SP_IDLE);
  // Ends the build that OK started, so it does not run on after the test.
  EndStonePreview();
}

}  // namespace
