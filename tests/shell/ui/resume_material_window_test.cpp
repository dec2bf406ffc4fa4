// A raster job on a material of its own, lost mid-way as when the program is killed, and the
// next start, which offers it again: Yes goes on from the saved frame with the job's material,
// and the Materials panel shows that material's frequency and feed after the job. The kill is
// the test's: the files the running saves wrote are copied while the job runs and put back
// after it, and the material file is never written, as nothing of the window's close runs.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "materials/material_tables.h"
#include "materials/ui/tones_dlg.h"
#include "shell/ui/task_run_fixture.h"
#include "shell/ui/tool_panels.h"
#include "trace/thread/trace_check.h"
#include "work/frame/work_frame.h"
#include "work/trace_rows_check.h"

namespace {

constexpr int kMaterialJobRows = 24;
constexpr const char* kJobMaterial = "Granite, one pass";

class ResumeMaterialWindow : public TTaskRunTest {
 protected:
  // The job's material: one pass of fine dots at its own speed, put into the raster table by
  // name and chosen for the picture's layer, as the operator picks it in the list.
  static TMaterial PickJobMaterial() {
    TLayer& layer = *gLayers->GetLyrAt(-1);
    TMaterial m = layer.Material;
    m.SetName(kJobMaterial);
    m.NPasses = 0;
    m.IsUnidir = 1;
    m.CpStep = 1600;
    m.QuantizeSpeed(1250, XOptions);
    TMaterialTables& tables = MaterialTables();
    tables.SetActiveMaterialSet(false);
    tables.StoreLayerMaterial(layer, m);
    gLayers->ModifiedMask = 0;
    return layer.Material;
  }

  // The job starts and runs until two frames were saved; the files as they are then are what a
  // kill leaves. The job is then stopped and the files put back as the kill left them.
  std::map<int, std::vector<uint8_t>> RunAndKill(CMainFrame& f) {
    std::map<int, std::vector<uint8_t>> left;
    TScriptedUi ui;
    CIdleHook idle([&f] { f.OnIdleStep(); });
    PressStartWhenAsked();
    QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
    EXPECT_TRUE(
        RunLoopUntil([] { return gWorkExec.WorkStateSaveCount >= 3; }, std::chrono::seconds(60)))
        << "no frames were saved";
    StartAnswer.stop();
    for (int i : {0, 1}) left[i] = ReadSaved(i).Bytes;
    gWorkThread.Flags.StopWorkFlag = true;
    EXPECT_TRUE(RunEvents(std::chrono::seconds(60))) << "the job did not stop";
    JoinWorkThread();
    for (int i : {0, 1}) {
      std::filesystem::remove(DataPath(kWorkStateFiles[i]));
      std::ofstream(DataPath(kWorkStateFiles[i]), std::ios::binary)
          .write(reinterpret_cast<const char*>(left[i].data()),
                 static_cast<std::streamsize>(left[i].size()));
    }
    return left;
  }

  // "Continue working" while it shows.
  static QWidget* ContinueDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "222" && w->isVisible()) return w;
    return nullptr;
  }

  static double PanelNumber(CMainFrame& f, int id) {
    if (!f.Panels().IsOpen(PANEL_TONES)) f.OnCommand(ID_PANEL_MATERIAL);
    QWidget* panel = f.Panels().Panel(PANEL_TONES);
    if (!panel) return -1;
    auto* edit = panel->findChild<QLineEdit*>(QString::number(id), Qt::FindDirectChildrenOnly);
    return edit ? edit->text().toDouble() : -1;
  }
};

TEST_F(ResumeMaterialWindow, AKilledJobOnItsOwnMaterialGoesOnFromItsFrameWithThatMaterial) {
  CMainFrame& f = OpenPictureJob(kMaterialJobRows);
  const TMaterial job = PickJobMaterial();
  ASSERT_EQ(job.NameStr(), kJobMaterial);
  ASSERT_GT(job.F, 0);
  const auto left = RunAndKill(f);
  const TSavedJob file0{left.at(0)}, file1{left.at(1)};
  ASSERT_EQ(file0.Bytes.size(), kWorkStateFileSize);
  ASSERT_EQ(file1.Bytes.size(), kWorkStateFileSize);
  const int32_t frame = std::max(file0.At(kAtFrame), file1.At(kAtFrame));
  ASSERT_GT(frame, 1);

  CMainFrame& next = StartAgain();
  ASSERT_NE(MaterialTables().Set(0).Materials[0].NameStr(), kJobMaterial)
      << "the tables are the default list, as the kill left no material file";
  XOptions.MxPort = kPort;
  XOptions.IsLogFile = 0;
  TScriptedUi ui;
  // Question 111, then 497 on this machine without absolute coordinates.
  ui.Answer(IDYES);
  ui.Answer(IDYES);
  next.show();
  CIdleHook idle([&next] { next.OnIdleStep(); });
  const size_t runsBefore = Sim.WorkSnapshot().Runs.size();
  next.OnIdleStep();
  ASSERT_EQ(ui.Shown().size(), 2u) << ui.Shown().back().Text;
  EXPECT_EQ(ui.Shown()[0].Text, "Unexpected program stop occured. Do you want to continue now?");
  EXPECT_EQ(ui.Shown()[1].Text, LoadStr(497));
  TLayer* layer = gLayers->GetLyrAt(-1);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Material.NameStr(), kJobMaterial);
  EXPECT_EQ(layer->Material.CpStep, job.CpStep);
  EXPECT_EQ(layer->Material.NPasses, job.NPasses);
  // Once the head stands at the saved frame, "Continue working" asks to check it; its Continue
  // engraves.
  ASSERT_TRUE(RunLoopUntil([] { return ContinueDialog() != nullptr; }, std::chrono::seconds(60)))
      << "\"Continue working\" did not open";
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    ASSERT_TRUE(gWorkThread.WorkLyr);
    EXPECT_EQ(gWorkThread.WorkLyr->Material.NameStr(), kJobMaterial)
        << "the machine thread engraves with it and saves it again";
    EXPECT_EQ(gWorkThread.WorkLyr->Material.NPasses, job.NPasses);
    EXPECT_EQ(gWorkThread.WorkLyr->Material.V, layer->Material.V);
  }
  ContinueDialog()->findChild<QPushButton*>("6")->click();
  ASSERT_TRUE(RunLoopUntil([] { return !TaskBusy() && !WorkFrame().IsContinueDlgOpen(); },
                           std::chrono::seconds(90)))
      << "the job did not end";
  JoinWorkThread();

  const TSimWorkModel machine = Sim.WorkSnapshot();
  const std::vector<int> all = machine.RunKinds();
  const std::vector<int> kinds(all.begin() + static_cast<long>(runsBefore), all.end());
  ASSERT_EQ(kinds, (std::vector<int>{MCMD_MOVEPOS, MCMD_TOUCH, MCMD_ENGRAVE, MCMD_MOVEPOS}));
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  const std::vector<int32_t> lines = CheckRows(layer, machine.Runs[runsBefore + 2]);
  ASSERT_FALSE(lines.empty());
  EXPECT_GE(lines.front(), frame) << "not from the beginning";
  EXPECT_LE(lines.front() - frame, 2) << "the next line from the saved frame";
  const std::vector<int32_t> trace = TraceLines();
  const auto from = std::find(trace.begin(), trace.end(), lines.front());
  EXPECT_EQ(lines, std::vector<int32_t>(from, trace.end())) << "every row on, once, in order";

  // The panel shows the material the job ran with, at the speed of its trace.
  EXPECT_NEAR(PanelNumber(next, IDC_TONES_FREQ), job.F / 10.0, job.F / 10.0 * 0.05);
  EXPECT_NEAR(PanelNumber(next, IDC_TONES_FEED), job.V, job.V * 0.05);
  EXPECT_EQ(ui.Shown().size(), 2u);
}

}  // namespace
