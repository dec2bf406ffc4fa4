// Continuing the task of the loaded work state: what is asked, what is refused and shown, and
// which first machine command the continue starts in each work mode, seen through the start's
// table of machine calls.

#include "work/resume/continue_task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/seams/null/core/null_scan_surface_services.h"
#include "link/wire/mx_codes.h"
#include "support/installed_seam.h"
#include "work/frame/null_work_frame.h"
#include "work/moves/move_flags.h"
#include "work/resume/apply_work_state.h"
#include "work/resume/resume_test_env.h"
#include "work/start/start_calls.h"

namespace {

// Runs DoProcessContinue on a loaded record with scripted dialogs and a recording table of machine
// calls, so the first command of a continue can be read without a machine. The record goes into
// gWorkExec.WorkStateBuf, the resume question may be asked, the record is applied and checked
// against the document, and then the start goes through IStartCalls. Its answer decides the
// outcome: a successful start leaves IsResume_Continue set, while a refusal or a failed start
// clears it. The fixture installs the frame and the call table in globals and must take them out
// again.
constexpr int kResumeQuestion = 497;

// One machine call of the start's table with its arguments.
struct TCall {
  // The recorder fills these fields by position, so their order matters: {"StartWork", 0, 0, 0, 0,
  // 0, mcmd} leaves X to Next at zero and puts mcmd into Minf.
  std::string Name;
  int32_t X = 0, Y = 0, Z = 0;
  uint32_t Flags = 0;
  int32_t Next = 0, Minf = 0, Frame = 0, Trace = 0;
};

// Records every call and answers Answer.
class TContinueCalls final : public IStartCalls {
 public:
  int ReadMachineCoords(int32_t minf, bool, bool) override {
    return Note({"ReadMachineCoords", 0, 0, 0, 0, 0, minf});
  }
  int CheckMachineRef(int32_t minf, bool) override {
    return Note({"CheckMachineRef", 0, 0, 0, 0, 0, minf});
  }
  int CheckMillStartPos(bool, bool, bool) override { return Note({"CheckMillStartPos"}); }
  // The kind lands in Trace, as it does for MoveToTraceFrame, so both can be compared with the TR_
  // values.
  int AskWpzWarn(bool, int32_t frame, int32_t kind, uint32_t, bool*) override {
    return Note({"AskWpzWarn", 0, 0, 0, 0, 0, 0, frame, kind});
  }
  int MoveMachinePos(int32_t x, int32_t y, int32_t z, uint32_t flags, int32_t next, int32_t minf,
                     const TMxState*) override {
    return Note({"MoveMachinePos", x, y, z, flags, next, minf});
  }
  int MoveToTraceFrame(int32_t frame, int32_t kind, uint32_t flags, int32_t next, int32_t minf,
                       int32_t z, const TMxState*) override {
    return Note({"MoveToTraceFrame", 0, 0, z, flags, next, minf, frame, kind});
  }
  int StartWork(int mcmd) override { return Note({"StartWork", 0, 0, 0, 0, 0, mcmd}); }
  int CheckMxPort(bool) override { return Note({"CheckMxPort"}); }
  int DoMCoordInfo(int32_t minf, unsigned, int, int) override {
    return Note({"DoMCoordInfo", 0, 0, 0, 0, 0, minf});
  }

  // One answer serves every call; a test sets it to 0 to make the start fail at its first machine
  // step.
  int Answer = 1;
  std::vector<TCall> Calls;

 private:
  // Records before answering, so a call that is answered with 0 still shows up in Calls.
  int Note(const TCall& c) {
    Calls.push_back(c);
    return Answer;
  }
};

// A scan grid is open, as a job on the prescanned surface needs it.
class TOpenScanGrid final : public TNullScanSurfaceServices {
 public:
  bool HasScanGrid() override { return true; }

 private:
  // Installs the object itself for as long as it lives, so a test must keep it as a local until
  // the continue has returned.
  TInstalledSeam<IScanSurfaceServices> Installed{gScanSurfaceServices, this};
};

class ContinueTask : public TResumeTest {
 protected:
  void SetUp() override {
    TResumeTest::SetUp();
    SetWorkFrame(&Frame);
    SetStartCalls(&Calls);
    // The options are written out in full so that a test states just what it changes; with the
    // question's switch on and relative coordinates, a continue with warnings asks by default.
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsAbsCoords = 0;
    XOptions.IsLaserEngrave = 0;
    XOptions.IsSetAutoClrn = 1;
    XOptions.ZCtlMode = 0;
    XOptions.IsShowWarnResumeContinue = 1;
    // The machine holds its workpiece zero point.
    gWorkThread.Results.MCmdEndCoords.State.Flags = MXS_WPZ_WRITTEN;
  }
  // Frame and Calls are members of the fixture, so the global pointers to them are cleared before
  // they are destroyed.
  void TearDown() override {
    SetStartCalls(nullptr);
    SetWorkFrame(nullptr);
    TResumeTest::TearDown();
  }
  // The grey job loaded for a continue, as "Continue work" finds it.
  void LoadJob(const TWorkState& ws) { gWorkExec.WorkStateBuf = std::make_shared<TWorkState>(ws); }

  TNullWorkFrame Frame;
  TContinueCalls Calls;
};

TEST_F(ContinueTask, WithoutASavedStateNothingHappensAndNothingIsSent) {
  // Set beforehand, so the false expected below shows that the call clears a continue left
  // standing.
  gWorkThread.Command.IsResume_Continue = true;
  EXPECT_EQ(DoProcessContinue(1, 0), 0);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Calls.Calls.empty());
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
  EXPECT_TRUE(Doc.GetPathName().empty());
}

// Question 497 only on a machine without absolute coordinates, with questions asked for and its
// switch on; anything but Yes refuses before the record is applied.
TEST_F(ContinueTask, TheResumeQuestionIsAskedOnlyWithoutAbsoluteCoordinates) {
  struct TCase {
    const char* Name;
    int Mode, AbsCoords, Switch, Warnings;
    bool Asked;
  };
  // The last case has absolute coordinates switched on and is still asked, because relief mode
  // does not use them; the same option in engrave mode silences the question.
  const TCase cases[] = {
      {"relative, switch on", MD_ENGRAVE, 0, 1, 1, true},
      {"absolute machine", MD_ENGRAVE, 1, 1, 1, false},
      {"switch off", MD_ENGRAVE, 0, 0, 1, false},
      {"no questions asked for", MD_ENGRAVE, 0, 1, 0, false},
      {"relief counts as relative", MD_SURF, 1, 1, 1, true},
  };
  // A start that is not refused goes no further than the port.
  Calls.Answer = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    XOptions.Mode = c.Mode;
    XOptions.IsAbsCoords = c.AbsCoords;
    XOptions.IsShowWarnResumeContinue = c.Switch;
    TWorkState job = GreyJob();
    // The record follows the options in mode and coordinates, so the later check finds no
    // difference there and a case that is not asked can reach the machine calls.
    job.Mode = c.Mode;
    job.IsAbsCoords = c.AbsCoords;
    LoadJob(job);
    // Shown keeps the dialogs of earlier cases, so the count taken here is also the index of the
    // first new one.
    const size_t before = Ui.Shown().size();
    if (c.Asked) Ui.Answer(IDNO);
    // Returns 0 in each case, by the No or by the machine's answer of 0, so the dialogs shown are
    // what tells the cases apart.
    EXPECT_EQ(DoProcessContinue(c.Warnings, ContinueForceMRef()), 0);
    const std::vector<TScriptedUi::TShown> shown = Ui.Shown();
    const bool asked = shown.size() > before && shown[before].Text == LoadStr(kResumeQuestion);
    EXPECT_EQ(asked, c.Asked);
    EXPECT_EQ(shown.size(), before + (c.Asked ? 1 : 0));
    if (asked) {
      EXPECT_EQ(shown[before].Caption, "Warning");
      EXPECT_TRUE(Calls.Calls.empty()) << "No refuses at once";
    }
    EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
    // Emptied for the next case, whose check that No sends nothing would otherwise see these
    // calls.
    Calls.Calls.clear();
  }
}

// The option alone does not decide: with it on, relief mode still gives 0 while milling and
// engraving give 1, and with it off engraving gives 0.
TEST_F(ContinueTask, ContinueForceMRefIsTheAbsoluteCoordinatesInUse) {
  const std::pair<int, int> modes[] = {{MD_SURF, 0}, {MD_MILL, 1}, {MD_ENGRAVE, 1}};
  XOptions.IsAbsCoords = 1;
  for (auto [mode, expected] : modes) {
    XOptions.Mode = mode;
    EXPECT_EQ(ContinueForceMRef(), expected) << mode;
  }
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsAbsCoords = 0;
  EXPECT_EQ(ContinueForceMRef(), 0);
}

// Refusals show what changed and leave no continue behind; nothing is sent.
TEST_F(ContinueTask, ARefusedContinueShowsWhyAndClearsTheContinue) {
  struct TCase {
    const char* Name;
    std::function<void(TWorkState&, TResumeAnswers&)> Change;
    std::string Text, Caption;
  };
  // The two cases stop at different steps: the frame count is refused while the record is applied,
  // the coordinates mode by the check that follows, and each step has its own text and caption.
  const TCase cases[] = {
      {"frames changed", [](TWorkState&, TResumeAnswers& a) { a.Frames = 7; },
       "Can not continue work. Image changed after the moment when work stopped.\n " +
           LoadStr(WS_ERR_FRAMES_CHANGED) + " changed.",
       "Error"},
      {"absolute coordinates", [](TWorkState& r, TResumeAnswers&) { r.IsAbsCoords = 1; },
       "Absolute coordinates mode is changed", "Work state info error"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWorkState job = GreyJob();
    c.Change(job, Answers);
    LoadJob(job);
    const size_t before = Ui.Shown().size();
    Ui.Answer(IDOK);
    // Warnings are off, so the resume question stays away and the one new dialog is the refusal
    // itself.
    EXPECT_EQ(DoProcessContinue(0, 0), 0);
    ASSERT_EQ(Ui.Shown().size(), before + 1);
    EXPECT_EQ(Ui.Shown().back().Text, c.Text);
    EXPECT_EQ(Ui.Shown().back().Caption, c.Caption);
    EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
    EXPECT_TRUE(Calls.Calls.empty());
    EXPECT_TRUE(gWorkExec.WorkStateBuf) << "the record stays for a later continue";
    // Back to the count the record fits, or the next case would be refused for its frames instead
    // of its coordinates.
    Answers.Frames = 5;
  }
}

// A raster job as a laser runs it: its record keeps the power table the machine was sent.
TWorkState WithSavedPowerTable(TWorkState job) {
  // Without this flag a raster record on a laser is refused with WS_ERR_NO_AMP_TABLE before any
  // machine call.
  job.HasAmpTable[1] = 1;
  return job;
}

TEST_F(ContinueTask, ALaserRasterOnThePrescannedSurfaceStartsOverFromTheZeroPoint) {
  // A record with ZCtlMode 1 is refused with WS_ERR_NO_SURFACE when no grid is open.
  TOpenScanGrid grid;
  XOptions.IsLaserEngrave = 1;
  XOptions.IsAbsCoords = 1;
  TWorkState job = WithSavedPowerTable(GreyJob());
  // Must match the option set above, since a difference in coordinates mode refuses the continue.
  job.IsAbsCoords = 1;
  job.ZCtlMode = 1;
  LoadJob(job);
  EXPECT_EQ(DoProcessContinue(1, 1), 1);
  ASSERT_EQ(Calls.Calls.size(), 1u);
  const TCall& move = Calls.Calls[0];
  EXPECT_EQ(move.Name, "MoveMachinePos");
  EXPECT_EQ((std::vector<int32_t>{move.X, move.Y, move.Z}), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(move.Flags, uint32_t{ZWPZ | OUTZSW | REF | DZEND});
  EXPECT_EQ(move.Next, NEXTACTION_TOUCH);
  EXPECT_EQ(move.Minf, MINF_RDPOS);
  EXPECT_TRUE(gWorkExec.IsRestoreWorkSpeed);
  EXPECT_TRUE(gWorkThread.Command.IsResume_Continue);
  EXPECT_EQ(gWorkThread.Command.TaskTraceId, TR_BMP);
  // The saved frame is still kept for the task, although the first move goes to the zero point and
  // not to that frame.
  EXPECT_EQ(gWorkThread.Command.TaskStartFrame, 2);
  EXPECT_TRUE(Ui.Shown().empty()) << "an absolute machine is not asked";
}

// Without the prescanned surface the first command is a move straight to the saved frame 2, with Z
// locked and a different next action from the zero point start above.
TEST_F(ContinueTask, ALaserRasterOnTheSensorMovesToItsSavedFrame) {
  XOptions.IsLaserEngrave = 1;
  // Warnings are asked for in the call, so the switch has to be off to keep the question from
  // appearing.
  XOptions.IsShowWarnResumeContinue = 0;
  LoadJob(WithSavedPowerTable(GreyJob()));
  EXPECT_EQ(DoProcessContinue(1, 0), 1);
  ASSERT_EQ(Calls.Calls.size(), 1u);
  const TCall& move = Calls.Calls[0];
  EXPECT_EQ(move.Name, "MoveToTraceFrame");
  EXPECT_EQ(move.Frame, 2);
  EXPECT_EQ(move.Trace, TR_BMP);
  EXPECT_EQ(move.Flags, uint32_t{ZWPZ | OUTZSW | LOCKZ});
  EXPECT_EQ(move.Next, NEXTACTION_MPOSSTART);
  EXPECT_EQ(move.Minf, MINF_RDPOS);
  EXPECT_EQ(move.Z, 0);
}

TEST_F(ContinueTask, AFailedStartClearsTheContinue) {
  XOptions.IsLaserEngrave = 1;
  XOptions.IsShowWarnResumeContinue = 0;
  LoadJob(WithSavedPowerTable(GreyJob()));
  Calls.Answer = 0;
  EXPECT_EQ(DoProcessContinue(1, 0), 0);
  // The failed call is made once and not repeated, and no other command is tried after it.
  EXPECT_EQ(Calls.Calls.size(), 1u);
  EXPECT_FALSE(gWorkThread.Command.IsResume_Continue);
}

}  // namespace
