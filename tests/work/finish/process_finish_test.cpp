/*
 * Drives ProcessFinishWork, the handler of a command's end. Ended writes what the worker leaves
 * behind, and the call takes that end once: it shows errors or questions, settles the saved work
 * states, runs the next step and closes the task unless something still needs it. State files 0
 * and 1 and WorkStateBuf carry a job's progress to a later continue. Each call needs its own Ended
 * before it, since the call clears IsFinished.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <utility>

#include "common/options/options_record.h"
#include "document/seams/panel_services.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_state_file.h"
#include "link/work_state/work_state_services.h"
#include "support/file_contents.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"
#include "surface/relief/relief.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/finish/finish_test_env.h"
#include "work/finish/finish_work.h"

namespace {

constexpr int kPictureW = 8;
constexpr int kPictureH = 4;

// A real 8-bit picture, so that the states saved for it are valid ones.
const std::string& PictureFile() {
  // Static, so the picture is written once and lasts for later tests. The folder comes first
  // because the initializer of path writes into it.
  static TTempFolder dir;
  static const std::string path = [] {
    const std::string p = dir.File("stone.bmp");
    EXPECT_TRUE(WritePatternPicture(p, kPictureW, kPictureH));
    return p;
  }();
  return path;
}

class ProcessFinish : public TFinishTest {
 protected:
  void SetUp() override {
    TFinishTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsReturnFinish = 0;
    XOptions.IsRepeatPass = 0;
    // Saved states are matched against this file: a state that names another document is left
    // alone.
    TWorkLayer layer;
    layer.Slot = 0;
    layer.File = PictureFile();
    gWorkThread.WorkLyr = layer;
  }
  // SetTask puts the start frame back to 1, so a test that wants another frame sets it after this
  // call.
  void Ended(int mcmd, int exitCode, int32_t traceId = TR_BMP) {
    gWorkThread.Command.MCmd = mcmd;
    gWorkThread.Results.MCmdExitCode = exitCode;
    gWorkThread.Flags.IsFinished = true;
    SetTask(traceId);
  }
  static TWorkState State(int32_t frame, const std::string& path) {
    TWorkState ws;
    ws.Mode = 0;
    ws.StartFrame = frame;
    ws.OrigImgPath = path;
    ws.Lyr = 0;
    ws.NFrames = 100;
    ws.W = kPictureW;
    ws.H = kPictureH;
    return ws;
  }
  static bool Exists(int n) { return access(GetWorkStateFileName(n).c_str(), F_OK) == 0; }
  // ASSERT needs a void function, so a failed read is reported with EXPECT and the test goes on
  // with what ws holds.
  static TWorkState Read(int n) {
    TWorkState ws;
    EXPECT_EQ(ReadWorkStateRecord(GetWorkStateFileName(n), ws), TWorkStateFileResult::Ok);
    return ws;
  }
  // File 1 gets the later frame, 20 against 10, so the start frame tells which file a surviving
  // record came from.
  void SaveBoth(const std::string& path0, const std::string& path1) {
    ASSERT_EQ(SaveWorkState(State(10, path0), GetWorkStateFileName(0)), 1);
    ASSERT_EQ(SaveWorkState(State(20, path1), GetWorkStateFileName(1)), 1);
  }
};

TEST_F(ProcessFinish, TheEndIsTakenOnceAndTheTaskIsClosed) {
  Ended(MCMD_MOVEPOS, EXIT_DONE);
  gWorkThread.WorkStatus.HubState = HS_READY;
  ProcessFinishWork();
  EXPECT_FALSE(gWorkThread.Flags.IsFinished);
  // The panes take the end's state, and again from the final poll of the status.
  EXPECT_EQ(Frame.StatusPanes, (std::vector<int>{HS_READY, HS_READY}));
  EXPECT_EQ(Frame.TitleUpdates, 1);
  EXPECT_EQ(gWorkThread.Command.TaskTraceId, -1);
  EXPECT_EQ(gWorkThread.Command.TaskStartFrame, 1);
}

TEST_F(ProcessFinish, EveryPanelIsRefreshedAndEnabledAgain) {
  Ended(MCMD_MOVEPOS, EXIT_STOP);
  ProcessFinishWork();
  ASSERT_FALSE(Frame.PanelUpdates.empty());
  EXPECT_EQ(Frame.PanelUpdates[0], (std::pair<int, uint32_t>{ALL_PANELS, PANEL_ALL_AND_ENABLE}));
}

// While the resume dialog is open the end must not close the task. Without the dialog the same end
// gives trace -1 and frame 1, as in the first test.
TEST_F(ProcessFinish, ACommandEndedUnderTheResumeDialogLeavesTheTaskOpen) {
  Main.ResumeDialogOpen = true;
  Ended(MCMD_MOVEPOS, EXIT_DONE);
  gWorkThread.Command.TaskStartFrame = 5;
  ProcessFinishWork();
  EXPECT_EQ(gWorkThread.Command.TaskTraceId, TR_BMP);
  EXPECT_EQ(gWorkThread.Command.TaskStartFrame, 5);
}

TEST_F(ProcessFinish, ANextCommandStartedLeavesTheTaskOpen) {
  Ended(MCMD_MOVEPOS, EXIT_DONE);
  XOptions.IsSetAutoClrn = 1;
  gWorkExec.NextAction = NEXTACTION_MPOSSTART;
  // The runner just records the step, so the hook raises StartPending as a started command would.
  // Without it the finish would find nothing started and close the task.
  OnStep = [](const TNextStep&) { gWorkThread.Flags.StartPending = true; };
  ProcessFinishWork();
  ASSERT_EQ(Steps.size(), 1u);
  EXPECT_EQ(Steps[0], StepStartWork(MCMD_TOUCH));
  EXPECT_EQ(gWorkThread.Command.TaskTraceId, TR_BMP);
}

TEST_F(ProcessFinish, OnlyADoneCommandRunsTheNextAction) {
  Ended(MCMD_MOVEPOS, EXIT_STOP);
  gWorkExec.NextAction = NEXTACTION_TOUCH;
  ProcessFinishWork();
  EXPECT_TRUE(Steps.empty());
}

// The exception to the rule above: a stopped contour input still runs its next step, here the move
// to the pending point 1, 2.
TEST_F(ProcessFinish, AStoppedInputContourIsDone) {
  Ended(MCMD_ICONT, EXIT_STOP, -1);
  gWorkThread.Command.PendingPt[0] = 1;
  gWorkThread.Command.PendingPt[1] = 2;
  ProcessFinishWork();
  ASSERT_EQ(Steps.size(), 1u);
  EXPECT_EQ(Steps[0].Call, TNextCall::MoveMachinePos);
}

TEST_F(ProcessFinish, TheMoveTraceIsFreed) {
  Ended(MCMD_MOVEPOS, EXIT_STOP);
  gWorkThread.Command.WorkTraceId = TR_MOVE;
  gFrameSet.Lists[TR_MOVE].InitArray();
  gFrameSet.Lists[TR_MOVE].SetFrame(0, TFrame{});
  ASSERT_EQ(gFrameSet.Lists[TR_MOVE].GetCount(), 1);
  ProcessFinishWork();
  EXPECT_EQ(gFrameSet.Lists[TR_MOVE].GetCount(), 0);
  EXPECT_EQ(gWorkThread.Command.WorkTraceId, -1);
}

// Engraving and vector runs clear both flags even when they end well. A move or touch clears them
// when it fails; after a success they have to live on, since PlanNextAction reads
// IsResume_Continue to reach the continue dialog. A query leaves them as they are.
TEST_F(ProcessFinish, ResumeFlagsAreClearedByWorkCommandsAndFailedMoves) {
  struct TCase {
    int MCmd, Exit;
    bool Cleared;
  };
  const TCase cases[] = {{MCMD_ENGRAVE, EXIT_DONE, true}, {MCMD_VECTOR, EXIT_SHUTDOWN, true},
                         {MCMD_MOVEPOS, EXIT_STOP, true}, {MCMD_TOUCH, EXIT_STOP, true},
                         {MCMD_MOVEPOS, EXIT_DONE, false}, {MCMD_TOUCH, EXIT_DONE, false},
                         {MCMD_INFO, EXIT_STOP, false}};
  for (const TCase& c : cases) {
    Ended(c.MCmd, c.Exit, TR_CONT);
    gWorkThread.Command.IsResume_SaveExit = true;
    gWorkThread.Command.IsResume_Continue = true;
    Main.ResumeDialogOpen = true;  // keeps the task, so the continue flag is this step's alone
    ProcessFinishWork();
    EXPECT_EQ(!gWorkThread.Command.IsResume_SaveExit, c.Cleared) << c.MCmd << " " << c.Exit;
    EXPECT_EQ(!gWorkThread.Command.IsResume_Continue, c.Cleared) << c.MCmd << " " << c.Exit;
  }
}

TEST_F(ProcessFinish, AModalCommandShowsNoErrorItsCallerDoes) {
  Ended(MCMD_MOVEPOS, EXIT_ERROR);
  gWorkThread.Results.HubErr = OE_ENDSW;
  gWorkThread.Flags.IsModal = true;
  ProcessFinishWork();
  EXPECT_TRUE(Ui.Shown().empty());

  gWorkThread.Flags.IsModal = false;
  Ended(MCMD_MOVEPOS, EXIT_ERROR);
  Ui.Answer(IDOK);
  ProcessFinishWork();
  EXPECT_EQ(Ui.Shown().size(), 1u);
}

TEST_F(ProcessFinish, DifferentSettingsOpenTheOptionsDialog) {
  // Taken from the machine, they are the options' own; kept, the dialog's OK must send them
  // (the machine part counts as changed, 157 says so at once, and OK writes without asking).
  Ended(MCMD_INFO, EXIT_SETDIF);
  Ui.Answer(IDYES);
  ProcessFinishWork();
  Ended(MCMD_INFO, EXIT_SETDIF);
  Ui.Answer(IDNO);
  ProcessFinishWork();
  EXPECT_EQ(Main.OptionsPages, (std::vector<int>{0, 0x45}));
  Main.OptionsPages.clear();

  // For a board difference the answers swap roles: IDNO opens page 0 and marks the board fields in
  // SetDifWords, while IDYES opens page 0x100 and marks nothing.
  Ended(MCMD_INFO, EXIT_BOARDDIF);
  Ui.Answer(IDNO);
  ProcessFinishWork();
  EXPECT_EQ(Main.OptionsPages, (std::vector<int>{0}));
  EXPECT_EQ(gWorkThread.Results.SetDifWords[0] & 0x80000, 0x80000)
      << "the board fields are marked";

  // The mark left by the call before is wiped, so the zero at the end shows that IDYES added none.
  gWorkThread.Results.SetDifWords[0] = 0;
  Ended(MCMD_INFO, EXIT_BOARDDIF);
  Ui.Answer(IDYES);
  ProcessFinishWork();
  EXPECT_EQ(Main.OptionsPages, (std::vector<int>{0, 0x100}));
  EXPECT_EQ(gWorkThread.Results.SetDifWords[0], 0);
}

// Codes are logged with name and number, the hub's in two hex digits, and HubErrDetail 12 appears
// as ErrCode.
TEST_F(ProcessFinish, TheEndIsLoggedWithTheCodesNames) {
  XOptions.IsLogFile = 1;
  const std::string logPath = Home.Path + "/wlog.kwv";
  ASSERT_TRUE(gWorkThread.OpenLogFile(logPath, false));
  Ended(MCMD_MOVEPOS, EXIT_STOP);
  gWorkThread.Flags.IsModal = true;
  gWorkThread.WorkStatus.HubState = HS_ERROR;
  gWorkThread.Results.HubErr = OE_USERBREAK;
  gWorkThread.Results.HubErrDetail = 12;
  gWorkThread.Command.IsResume_Continue = true;
  ProcessFinishWork();
  gWorkThread.FlushLog();
  gWorkThread.CloseLog();
  EXPECT_NE(ReadText(logPath).find(
                "ProcessFinishWork(): MCmd=MCMD_MOVEPOS (8), ExitCode=EXIT_STOP (3), "
                "HubState=HS_ERROR (0x05), HubErr=OE_USERBREAK (0xFF), ErrCode=12, "
                "IsResume_SaveExit=0, IsResume_Continue=1\n"),
            std::string::npos)
      << ReadText(logPath);
}

TEST_F(ProcessFinish, ADoneJobDiscardsItsSavedState) {
  SaveBoth(PictureFile(), PictureFile());
  gWorkExec.WorkStateBuf = std::make_shared<TWorkState>();
  Ended(MCMD_ENGRAVE, EXIT_DONE);
  ProcessFinishWork();
  EXPECT_FALSE(Exists(0));
  EXPECT_FALSE(Exists(1));
  EXPECT_FALSE(gWorkExec.WorkStateBuf);
}

// File 1 wins with frame 20 over frame 10 and takes the place of file 0. The kept record is also
// loaded into WorkStateBuf, which the plan of a continue reads.
TEST_F(ProcessFinish, AStoppedJobKeepsTheBetterStateAsFileZeroMarkedStopped) {
  SaveBoth(PictureFile(), PictureFile());
  Ended(MCMD_ENGRAVE, EXIT_STOP);
  ProcessFinishWork();
  EXPECT_FALSE(Exists(1));
  const TWorkState kept = Read(0);
  EXPECT_EQ(kept.StartFrame, 20) << "file 1 had the later frame";
  EXPECT_EQ(kept.IsStopExit, 1);
  ASSERT_TRUE(gWorkExec.WorkStateBuf);
  EXPECT_EQ(gWorkExec.WorkStateBuf->StartFrame, 20);
}

TEST_F(ProcessFinish, ALinkFailureIsAStopForTheSavedState) {
  SaveBoth(PictureFile(), PictureFile());
  Ended(MCMD_VECTOR, EXIT_DONE, TR_VEC);
  // The exit code says done, which alone would delete both files. The link's stop flag overrides
  // it, so one state is kept and marked.
  gWorkThread.Handshake.RsErrStopFlag = true;
  ProcessFinishWork();
  EXPECT_FALSE(Exists(1));
  EXPECT_EQ(Read(0).IsStopExit, 1);
}

TEST_F(ProcessFinish, AReliefScanDoneDiscardsItsSavedStateAndAStoppedOneKeepsItMarkedStopped) {
  // The test's picture stands in for the relief file.
  TWorkState relief;
  relief.Mode = MD_SURF;
  relief.MCmd = MCMD_SURF;
  relief.OrigImgPath = PictureFile();
  relief.Relief = {-900, -20, 64000, 0, 1, 4, 4, 4, 3, 5, 1, 5, 128, 40, 3};
  const std::pair<int, bool> cases[] = {{EXIT_DONE, false}, {EXIT_STOP, true}};
  for (const auto& [exitCode, kept] : cases) {
    SCOPED_TRACE(exitCode);
    XOptions.Mode = MD_SURF;
    gRelief.FileName = PictureFile();
    ASSERT_EQ(SaveWorkState(relief, GetWorkStateFileName(0)), 1);
    ASSERT_EQ(SaveWorkState(relief, GetWorkStateFileName(1)), 1);
    Ended(MCMD_SURF, exitCode, -1);
    ProcessFinishWork();
    EXPECT_FALSE(Exists(1));
    ASSERT_EQ(Exists(0), kept);
    if (kept) {
      EXPECT_EQ(Read(0).IsStopExit, 1);
      EXPECT_EQ(Read(0).Relief, relief.Relief);
    }
  }
  // gRelief is global and the fixture's TearDown does not reset it, so the file name would reach
  // later tests.
  gRelief.Reset();
}

// These ends must leave both files as saved: file 0 unmarked, file 1 still at frame 20. The last
// row differs from a normal stop just in its document, whose path is not the work layer's file.
TEST_F(ProcessFinish, SavedStatesStayWhenTheRuleDoesNotTouchThem) {
  struct TCase {
    const char* Name;
    int MCmd, Exit;
    int32_t Trace;
    std::string Path;
  };
  const TCase cases[] = {
      {"shutdown", MCMD_ENGRAVE, EXIT_SHUTDOWN, TR_BMP, PictureFile()},
      {"contour", MCMD_VECTOR, EXIT_STOP, TR_CONT, PictureFile()},
      {"scan grid", MCMD_ENGRAVE, EXIT_DONE, TR_SGRID, PictureFile()},
      {"a move", MCMD_MOVEPOS, EXIT_STOP, TR_BMP, PictureFile()},
      {"another document", MCMD_ENGRAVE, EXIT_STOP, TR_BMP, "/pictures/other.bmp"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SaveBoth(c.Path, c.Path);
    Ended(c.MCmd, c.Exit, c.Trace);
    ProcessFinishWork();
    ASSERT_TRUE(Exists(0));
    ASSERT_TRUE(Exists(1));
    EXPECT_EQ(Read(0).IsStopExit, 0);
    EXPECT_EQ(Read(1).StartFrame, 20);
  }
}

TEST_F(ProcessFinish, ADamagedStateIsDeletedAnotherModesStateKept) {
  WriteText(GetWorkStateFileName(0), "not a work state");
  TWorkState mill = State(20, PictureFile());
  // Mode 2 is a milling record, while the test runs in engraving mode. It is kept but not loaded,
  // so WorkStateBuf stays empty.
  mill.Mode = 2;
  mill.Path.NLinesFile = mill.Path.NVectors = 100;
  mill.Path.LenMm = 1;
  mill.Path.MillVOvrPercent = 100;
  ASSERT_EQ(SaveWorkState(mill, GetWorkStateFileName(1)), 1);
  Ended(MCMD_ENGRAVE, EXIT_STOP);
  ProcessFinishWork();
  EXPECT_TRUE(Exists(1)) << "a record of another work mode is kept for its mode";
  EXPECT_FALSE(gWorkExec.WorkStateBuf);

  std::remove(GetWorkStateFileName(1).c_str());
  WriteText(GetWorkStateFileName(0), "not a work state");
  Ended(MCMD_ENGRAVE, EXIT_STOP);
  ProcessFinishWork();
  EXPECT_FALSE(Exists(0)) << "nothing valid left: the damaged file goes";
}

}  // namespace

// The port, opened again mid-job, led to another machine: the job ended without a link-error
// dialog, and the operator is told at once which machine answers and that the job stopped.
TEST_F(ProcessFinish, AnotherMachineOnTheReopenedPortIsNamed) {
  // The header byte packs two numbers: 98 / 8 = 12 with remainder 2, shown as 12.2 before the
  // letter.
  constexpr uint8_t kVersion = 8 * 12 + 2;
  // The id is shown from its low byte up: 0x02200001 gives 001, 000 and 0x20 = 032, and the top
  // byte 0x02 does not appear. The other id, 0x02400002, gives 002.000.064 in the same way.
  const TMachineIdentity own = {
      .HasHeader = true, .Header = {kVersion, 'A'}, .HasMachineId = true, .MachineId = 0x02200001};
  struct TCase {
    const char* What;
    TMachineIdentity Other;
    const char* Named;
  };
  const TCase cases[] = {
      {"another id",
       {.HasHeader = true,
        .Header = {kVersion, 'A'},
        .HasMachineId = true,
        .MachineId = 0x02400002},
       "12.2A - 002.000.064"},
      {"another header", {.HasHeader = true, .Header = {kVersion, 'B'}}, "12.2B"},
  };
  // Ui.Shown() grows over the rows, so the counter asks for exactly one new box per row and back()
  // takes the newest. A separate link-error dialog for EXIT_RSERR would break the count.
  size_t boxes = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Ended(MCMD_ENGRAVE, EXIT_RSERR);
    gWorkThread.Link.Identity = own;
    gWorkThread.Link.OtherMachine = c.Other;
    gWorkThread.Link.IsOtherMachine = true;
    Ui.Answer(IDOK);
    ProcessFinishWork();
    const auto shown = Ui.Shown();
    ASSERT_EQ(shown.size(), ++boxes);
    EXPECT_EQ(shown.back().Text, std::string("Another machine answers on the port now: ") +
                                     c.Named +
                                     ". The job stopped, as the machine it ran on "
                                     "(12.2A - 001.000.032) no longer answers there.");
  }
  gWorkThread.Link.IsOtherMachine = false;
}
