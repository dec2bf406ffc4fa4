// The continue dialogs of a paused task on the screen: "Continue working" shows where the tool
// stands, and its Cancel gives the continue up; "Resume milling" reads the plunge speed in the
// unit shown and stays open on a speed the machine cannot run.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/fake_layer_seams.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/null_work_frame.h"
#include "work/ui/continue_engr_dlg.h"
#include "work/ui/continue_mill_dlg.h"

namespace {

// The worker, the work exec and the work frame are globals shared by every test in the program, so
// the fixture resets them on the way in and on the way out. A test that leaves a paused task
// behind cannot then change what the next one sees.
class ContinueDlgs : public ::testing::Test {
 protected:
  ContinueDlgs() {
    gWorkThread.Reset();
    ResetWorkExec();
    // The members are built before this body runs, so Frame already exists when its address is
    // handed out, and the options guard stands before the first option is written.
    SetWorkFrame(&Frame);
    // One motor step is 0.1 mm on X and Y, 0.025 mm on Z.
    XOptions.StepX = 1600;
    XOptions.StepY = 1600;
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    XOptions.IsInches = 0;
    XOptions.IsCylMode = 0;
    XOptions.BoardIC = 0;
    XOptions.MillVMax_Z = 12000;
    // The plunge speed is kept in thousandths of a mm/s: 300 is shown as "0.3", and the fastest Z
    // speed of 12000 means 12 mm/s.
    XOptions.MillVZDown = 300;
    XOptions.Mode = MD_ENGRAVE;
  }
  ~ContinueDlgs() override {
    // The members outlive this body, so the global pointer is cleared while Frame is still alive
    // and never points at a destroyed object.
    SetWorkFrame(nullptr);
    gWorkThread.Reset();
    ResetWorkExec();
  }

  TOptionsGuard Options;
  TFakeMainFrame Main;
  TNullWorkFrame Frame;
};

TEST_F(ContinueDlgs, ContinueWorkingShowsTheToolFromTheZeroPointAndCancelGivesTheContinueUp) {
  // The zero point is away from the origin on purpose: a dialog that showed the raw machine
  // position would give 210.0 and 305.0 instead of 10.0 and 5.0.
  Frame.SetWPZ(TWpz{2000, 3000, -100});
  TWorkThread& w = gWorkThread;
  w.Command.TaskTraceId = TR_BMP;
  w.Command.IsResume_Continue = true;
  gWorkExec.IsRestoreWorkSpeed = true;
  // 100 steps of 0.1 mm past the zero point show as x = 10.0, and 50 steps as y = 5.0.
  w.Results.MCmdEndCoords.State.X = 2000 + 100;
  w.Results.MCmdEndCoords.State.Y = 3000 + 50;

  // A plain pointer, because the dialog frees itself once closed; an owning pointer would delete
  // it a second time.
  auto* dialog = new CDlgWContinueEngr(12, nullptr);
  dialog->show();
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Continue working");
  auto* coords = dialog->findChild<QLabel*>("1863");
  ASSERT_NE(coords, nullptr);
  EXPECT_EQ(coords->text().toStdString(), "Frame: 12, coords: x = 10.0, y = 5.0 mm");
  // The work status stands at the frame and the place the machine ended at.
  const TWorkStatus st = w.GetWorkStatus();
  EXPECT_EQ(st.WFrame, 12);
  EXPECT_EQ(st.Dsp.X, 100);
  EXPECT_EQ(st.Dsp.Y, 50);

  // QPointer turns null when its object is destroyed, which lets the test see the deletion without
  // touching freed memory.
  QPointer<QWidget> alive(dialog);
  dialog->findChild<QPushButton*>("2")->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(w.Command.IsResume_Continue);
  EXPECT_FALSE(gWorkExec.IsRestoreWorkSpeed);
  QTest::qWait(0);
  // Qt holds a deferred delete back until control returns to a suitable event loop, and a test
  // body has none around it, so these events are sent by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull()) << "the dialog deletes itself";
}

TEST_F(ContinueDlgs, ContinueWorkingGoesOnWithTheTasksCommandWhereTheHeadStands) {
  struct TCase {
    const char* Name;
    int32_t Trace;
    int32_t MCmd;
  };
  // The contour goes on with the same machine command as the raster frames, so only the trace id
  // tells those two apart.
  const TCase cases[] = {
      {"raster frames", TR_BMP, MCMD_ENGRAVE},
      {"a vector layer", TR_VEC, MCMD_VECTOR},
      {"the contour", TR_CONT, MCMD_ENGRAVE},
  };
  Frame.SetWPZ(TWpz{2000, 3000, -100});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new view for each case, so the updates searched at the end of the pass come from this
    // dialog and not from an earlier one.
    TFakeView view;
    TWorkThread& w = gWorkThread;
    w.Command.TaskTraceId = c.Trace;
    w.Results.MCmdEndCoords.State.X = 2000 + 700;
    w.Results.MCmdEndCoords.State.Y = 3000 - 40;
    w.Results.MCmdEndCoords.State.Z = -100 + 8;
    w.Results.MCmdEndCoords.State.Flags = 0x9;
    std::unique_ptr<CDlgWContinueEngr> dialog(new CDlgWContinueEngr(5, nullptr));
    // The unique_ptr owns the dialog here, so deletion on close is switched off to keep it from
    // being freed twice.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    const TResumeWorkPos& go = dialog->ResumeWorkPos();
    EXPECT_EQ(go.MCmd, c.MCmd);
    EXPECT_EQ(go.TraceId, c.Trace);
    // The machine's end position from the zero point, its flags and the frame: what the view
    // marks, whatever frame the trace has there.
    EXPECT_EQ(go.Dsp.X, 700);
    EXPECT_EQ(go.Dsp.Y, -40);
    EXPECT_EQ(go.Dsp.Z, 8);
    EXPECT_EQ(go.Dsp.Flags, 0x9u);
    EXPECT_EQ(go.Dsp.Index, 5);
    EXPECT_EQ(w.GetWorkStatus().Dsp, go.Dsp) << "the worker's status says the same";
    // The view's mapping was made afresh for the marker.
    EXPECT_NE(std::find(view.ViewUpdates.begin(), view.ViewUpdates.end(), VIEW_UPDATE_SIZES),
              view.ViewUpdates.end());
  }
}

TEST_F(ContinueDlgs, ContinueWorkingShowsInches) {
  XOptions.IsInches = 1;
  gWorkThread.Command.TaskTraceId = TR_BMP;
  // 254 steps of 0.1 mm are 25.4 mm, or 1.0 inch; -127 steps are -12.7 mm, or -0.5 inch.
  gWorkThread.Results.MCmdEndCoords.State.X = 254;
  gWorkThread.Results.MCmdEndCoords.State.Y = -127;
  std::unique_ptr<CDlgWContinueEngr> dialog(new CDlgWContinueEngr(3, nullptr));
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(dialog->findChild<QLabel*>("1863")->text().toStdString(),
            "Frame: 3, coords: x = 1.0, y = -0.5 inch");
}

TEST_F(ContinueDlgs, ResumeMillingRefusesASpeedTheMachineCannotRunAndStays) {
  TScriptedUi ui;
  XOptions.IsMillStartSpindleBeforeContinue = 1;
  std::unique_ptr<CDlgWContinueMill> dialog(new CDlgWContinueMill(nullptr));
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog->show();
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Resume milling");
  auto* speed = dialog->findChild<QLineEdit*>("1596");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->text().toStdString(), "0.3");
  EXPECT_EQ(dialog->findChild<QLabel*>("2040")->text().toStdString(), "mm/s");
  EXPECT_TRUE(dialog->findChild<QCheckBox*>("1640")->isChecked());

  // 0.04 mm/s would be 40 in the option's unit and is refused. The same text is taken in the inch
  // test below, where it stands for a speed 25.4 times higher.
  speed->setText("0.04");
  // The reply is queued before the click, since the message is asked for and answered inside it.
  ui.Answer(IDOK);
  dialog->findChild<QPushButton*>("6")->click();
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(XOptions.MillVZDown, 300) << "the speed in force stays";
}

TEST_F(ContinueDlgs, ResumeMillingReadsInchesPerSecondWithInches) {
  TScriptedUi ui;
  XOptions.IsInches = 1;
  XOptions.IsMillStartSpindleBeforeContinue = 1;
  // A speed above the Z axis's fastest comes down to it.
  XOptions.MillVZDown = 20000;
  std::unique_ptr<CDlgWContinueMill> dialog(new CDlgWContinueMill(nullptr));
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog->show();
  EXPECT_EQ(dialog->findChild<QLabel*>("2040")->text().toStdString(), "inch/s");
  auto* speed = dialog->findChild<QLineEdit*>("1596");
  // The limit of 12000 is 12 mm/s, and 12 / 25.4 = 0.472, shown with two decimals.
  EXPECT_EQ(speed->text().toStdString(), "0.47");

  speed->setText("0.04");
  dialog->findChild<QCheckBox*>("1640")->setChecked(false);
  dialog->findChild<QPushButton*>("6")->click();
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_FALSE(dialog->isVisible());
  // 0.04 inch/s x 25.4 = 1.016 mm/s, stored as 1016.
  EXPECT_EQ(XOptions.MillVZDown, 1016);
  EXPECT_EQ(XOptions.IsMillStartSpindleBeforeContinue, 0);
}

}  // namespace
