// The program started again after Save & Exit: its first idle step puts the saved picture back
// with its layer current, the zero point as saved, and opens the "Resume Job" dialog over the
// window, once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <mutex>
#include <string>
#include <vector>

#include "common/config/recent_docs.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/work_state/work_state_file.h"
#include "link/work_state/work_state_services.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/scripted_ui.h"
#include "support/picture_files.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_check.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/resume/resume_requests.h"

namespace {

// The open "Resume Job" dialogs.
std::vector<QWidget*> ResumeDialogs() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "153" && w->isVisible()) out.push_back(w);
  return out;
}

class ResumeWindow : public TFrameTest {
 protected:
  ResumeWindow() {
    // The working layouts of the recent list are named from the state file, as at start.
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    gRecentDocs.WorkLayoutPattern = gIniState.WorkLayoutPattern;
  }
  ~ResumeWindow() override { gRecentDocs = TRecentDocs(); }
  // The raster trace is built under its own wait box, which closes itself when the build ends.
  void SetUp() override { AnswerModalsInTest(); }
  // What the grey picture gives when it opens in a window of its own: its layer's slot and the
  // raster trace's frame count, as the run that saved the job had them.
  void LearnPicture() {
    CMainFrame f;
    f.OnCreate();
    ASSERT_NE(gDoc->OpenFile(Picture, 0), 0);
    Slot = gLayers->CurSlot;
    ASSERT_EQ(CheckIfBmpTraceExists(TRACE_WAIT, -1), 1);
    std::lock_guard lock(gFrameSet.Lock);
    Frames = gFrameSet.Lists[TR_BMP].GetCount();
  }

  std::string Picture = Home.Path + "/grey.bmp";
  int Slot = -1;
  int Frames = 0;
};

TEST_F(ResumeWindow, ASaveAndExitRecordBringsTheGreyPictureBackAtTheFirstIdleStep) {
  ASSERT_TRUE(WritePicture(Picture, 120, 80, [](int, int) { return uint8_t{128}; }));
  LearnPicture();
  ASSERT_GE(Slot, 0);
  ASSERT_GT(Frames, 2);

  TWorkState ws;
  ws.Mode = MD_ENGRAVE;
  ws.IsSaveExit = 1;
  ws.TaskTraceId = TR_BMP;
  ws.StartFrame = 1;
  ws.NFrames = Frames;
  ws.OrigImgPath = Picture;
  ws.Lyr = Slot;
  ws.W = 120;
  ws.H = 80;
  ws.WZero[0] = 4000;
  ws.WZero[1] = 2496;
  ws.WZero[2] = -32;
  ws.Xy0Mkm[0] = 48000;
  ws.Xy0Mkm[1] = 16000;
  // The workpiece of a first start, which the job ran on.
  const TStoneInfo stone;
  ws.OutlineWMkm = stone.Width;
  ws.OutlineHMkm = stone.Height;
  ASSERT_EQ(SaveWorkState(ws, GetWorkStateFileName(0)), 1);

  CMainFrame f;
  f.OnCreate();
  // Message boxes are scripted: one nobody planned fails the test instead of waiting.
  TScriptedUi ui;
  EXPECT_TRUE(gDoc->GetPathName().empty()) << "nothing before the first idle step";
  f.OnIdleStep();
  EXPECT_EQ(gDoc->GetPathName(), Picture);
  ASSERT_NE(gLayers, nullptr);
  EXPECT_EQ(gLayers->CurSlot, Slot);
  EXPECT_EQ(gLayers->GetLyr(Slot).SrcPath, Picture);
  EXPECT_EQ(gLayers->GetLyr(Slot).X, 48000);
  EXPECT_EQ(gLayers->GetLyr(Slot).Y, 16000);
  EXPECT_EQ(f.GetWZero(), (TWpz{4000, 2496, -32}));
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_TRUE(f.IsResumeDialogOpen());
  const std::vector<QWidget*> dialogs = ResumeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  QWidget* d = dialogs[0];
  EXPECT_EQ(d->windowTitle(), "Resume Job");
  EXPECT_EQ(d->parentWidget(), nullptr);
  EXPECT_EQ(d->findChild<QPushButton*>("1129")->text(), "&Continue");
  EXPECT_EQ(d->findChild<QPushButton*>("1083")->text(), "&Stop");
  EXPECT_EQ(d->findChild<QPushButton*>("1084")->text(), "E&xit");
  EXPECT_EQ(d->findChild<QLabel*>("1088")->text(), "Now you can press:");
  EXPECT_EQ(d->findChild<QLabel*>("1085")->text(),
            "\"Continue\" to resume interrupted job from point you've paused.");
  EXPECT_EQ(d->findChild<QLabel*>("1087")->text(), "\"Stop\" to terminate previous job.");
  EXPECT_EQ(d->findChild<QLabel*>("1086")->text(),
            "\"Exit\" to exit Vorblen. You can continue interrupted work next time.");
  ASSERT_NE(d->findChild<QCheckBox*>("1856"), nullptr);
  EXPECT_FALSE(d->findChild<QCheckBox*>("1856")->isVisible()) << "not on an impact machine";
  // Esc leaves it open: one of its buttons decides.
  QTest::keyClick(d, Qt::Key_Escape);
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(f.IsResumeDialogOpen());
  ASSERT_TRUE(gWorkExec.WorkStateBuf) << "kept for Continue work";
  EXPECT_TRUE(Exists("ws0122a1.kwv"));

  // Later idle steps do not take the state up again.
  f.OnIdleStep();
  EXPECT_EQ(ResumeDialogs(), dialogs);
}

// On a laser machine the dialog shows the water-pump sensor box with the option; unticking it
// warns with 801, and the option takes the box when a button is pressed, not before. Milling
// has no box.
TEST_F(ResumeWindow, OnALaserUntickingThePumpSensorBoxWarnsAndTheOptionTakesIt) {
  CMainFrame f;
  f.OnCreate();
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsLaserEngrave = 1;
  XOptions.IsLaserPumpSensor = 1;
  TScriptedUi ui;
  ShowResumeDlg();
  std::vector<QWidget*> dialogs = ResumeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  auto* box = dialogs[0]->findChild<QCheckBox*>("1856");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(box->text(), "Water pump / temperature sensor");

  ui.Answer(IDOK);
  box->click();
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text,
            "Attention!\nWater pump MUST be working even if pressure sensor is turned off.\nDo not "
            "work if water cooling is off!");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(XOptions.IsLaserPumpSensor, 1) << "taken with a button, not before";
  box->click();
  EXPECT_EQ(ui.Shown().size(), 1u) << "ticking it asks nothing";
  ui.Answer(IDOK);
  box->click();
  EXPECT_EQ(ui.Shown().size(), 2u);

  dialogs[0]->findChild<QPushButton*>("1083")->click();
  EXPECT_FALSE(f.IsResumeDialogOpen());
  EXPECT_EQ(XOptions.IsLaserPumpSensor, 0);

  XOptions.Mode = MD_MILL;
  ShowResumeDlg();
  QTest::qWait(0);
  dialogs = ResumeDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(dialogs[0]->findChild<QCheckBox*>("1856")->isVisible());
  dialogs[0]->findChild<QPushButton*>("1083")->click();
  EXPECT_EQ(XOptions.IsLaserPumpSensor, 0);
  EXPECT_EQ(ui.Shown().size(), 2u);
}

}  // namespace
