/*
 * Checks two duties of the worker object: that Reset brings its records back to their start
 * values, and that its log is opened, refused, filled and written out as it should be. The reset
 * test compares a worker whose records were all changed with a copy taken when it was new. The log
 * tests write through OpenLog, Log and FlushLog, or through the global log sink, and then read the
 * file itself. They use a temporary home folder and a clock moved by hand, so paths and time
 * stamps can be predicted.
 */
#include "link/worker/work_thread.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"

namespace {

// Logging on, with the data folder in a fresh home folder.
class WorkThreadLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCfgFileName();
    // Set after the options guard below has been built, so the guard puts the old value back when
    // the test ends.
    XOptions.IsLogFile = 1;
  }

  // Members are destroyed in reverse order, so the frame, clock and options are put back while the
  // temporary home still exists.
  TTempHome Home;
  TOptionsGuard Options;
  TManualClock Clock{0};
  TFakeMainFrame Frame;
};

// Gives every field of the worker's own records, and a field of each record it holds from the
// exchanges, a value other than its start value.
void ChangeEveryRecord(TWorkThread& w) {
  // A field not named in such a list silently keeps its default, so a field added to one of these
  // records must be added here too, or its reset goes untested.
  w.Flags = {.WorkRunning = true,
             .StartPending = true,
             .IsFinished = true,
             .IsModal = true,
             .IsShutdown = true,
             .IsWaitShutdown = true,
             .StopWorkFlag = true};
  w.Handshake = {.IsRsErrDlgShown = true,
                 .RsErrStopFlag = true,
                 .IsRsErrPending = true,
                 .IsRsErrDlgAllowed = true,
                 .RsErrDlgText = 820,
                 .RsErrDlgCode = 0x44,
                 .IsEscRemoteReq = true,
                 .IsEscRemoteShown = true,
                 .IsEscRemoteShownOwn = true,
                 .IsEscRemoteDlgAllowed = true,
                 .IsResumeDlgQuit = true};
  // Nested records need a changed value as well, since the comparison of Link goes into Identity
  // and OtherMachine.
  w.Link = {
      .IsCrcError = true,
      .RsErrCount = 3,
      .LastEp = 254,
      .IsMxSearch = true,
      .LastMxContactMs = 77,
      .IsFirstRequest = true,
      .PollPeriodMs = USB_POLL_PERIOD_MS,
      .InfoTries = 1,
      .HubState = HS_WORK,
      .ReportedBoard = 2,
      .ReportedDrive = 5,
      .Identity = {.HasHeader = true, .Header = {1}, .HasMachineId = true, .MachineId = 9},
      .IsReopened = true,
      .IsOtherMachine = true,
      .OtherMachine = {.HasHeader = true, .Header = {2}, .HasMachineId = true, .MachineId = 7}};
  w.Command = {.MCmd = MCMD_ENGRAVE,
               .IsResume_SaveExit = true,
               .IsResume_Continue = true,
               .TaskContinue = 1,
               .IsVecWork = true,
               .IsVecLyrWork = true,
               .IsLaserEngrave = true,
               .TaskTraceId = 4,
               .WorkTraceId = 4,
               .TaskStartFrame = 9,
               .TaskValue = 11,
               .RiBaseW = 12,
               .PendingPt = {13, 14},
               .ExpectedStartPos = {15, 16, 17},
               .WorkRect = {1, 2, 3, 4},
               .DInfoSubCmd = 2,
               .DInfoSelector = 7,
               .ZTchBase = 18,
               .ZTchBasePScan = 19,
               .Positions = {20, 21, 22}};
  w.Results = {.IsSetupReady = true,
               .IsZCtlCompare = true,
               .IsRsInitErr = true,
               .IsSettingsDiffer = true,
               .IsVersionsDiffer = true,
               .IsBoardDiffer = true,
               .IsCantWrSetup = true,
               .IsStartCoordsDiffer = true,
               .SetupDiffOffset = 40,
               .SetDifWords = {1, 0, 0, 0, 0, 0, 0, 0, 9},
               .IsSettingsFromMx = true,
               .IsMxReset = true,
               .IsScanIncomplete = true,
               .IsMgTestDisabled = true,
               .IsEScanMxEnd = true,
               .EspCode = 6,
               .DWarnFlags = 0x10,
               .TouchResult = {23, 24},
               .MCmdExitCode = EXIT_ERROR,
               .HubErr = OE_END,
               .HubErrDetail = 25,
               .MCmdEndCoords = {.State = {.X = 26}, .MCmd = MCMD_TOUCH, .ExitCode = EXIT_DONE}};
  // CmdLog is left at its default in this list and changed by the separate assignment that
  // follows.
  w.Loop = {.WFrame = 27,
            .MxChangeMask = 1,
            .MThPcMask = 2,
            .VecStartIndex = 28,
            .MillEndFrame_Sel = 29,
            .WorkFrameCount = 30,
            .ReportedOvr = 31,
            .ReportedPower = 32,
            .ImpactsCount = 33,
            .MxPixBufOrig = 34,
            .MxPixBufPacked = 35,
            .ScanTimerPeriod = 36,
            .FinishValues = {37, 38},
            .FinishText = "done",
            .NScanZ = 39,
            .ScanGrid_Y0 = 40,
            .ThreadStartTick = 41,
            .WorkStartTick = 42,
            .CmdLog = {}};
  w.Loop.CmdLog.HasAction = true;
  w.Blocks = {.HubHeader = {1},
              .VecQueueBlock = {2},
              .MxInfoBlock = {3},
              .MxInfoLen = 1,
              .MxTextBlock = {4},
              .MxTextLen = 1,
              .ErrHistory = {5},
              .ErrHistoryCount = 1,
              .TSensorPrec = 43,
              .RowBuf = {7},
              .PrescanBuf = {8},
              .ToneTables = {9},
              .SurfBuf = {10},
              .RowLink = {.NPreImp = 3}};
  w.RKbd.IsRKbdLinked = true;
  w.RKbd.RKbdKey = 6;
  w.RKbd.RKbdText = {'O', 'K'};
  w.Task.IsSecondPass = true;
  // The fresh record already holds timer periods other than zero, so these three must differ from
  // the start values and not merely from zero.
  w.MoveRec = {.Flags = MOVE_REF, .Start = 0, .VelTi = {44, 45, 46}};
  // The layer is optional: creating it is the change, and a reset has to remove it again.
  w.WorkLyr.emplace().Slot = 2;
  // From here on a single field is enough for each record, because one difference makes the whole
  // record compare unequal.
  w.WorkStatus.WFrame = 47;
  w.PauseBlock.IsPauseReq = 1;
  w.VecCtl.ResumeFrame = 3;
  w.CoordInfo.IsMInf_Ready = 1;
  w.Setup.Pwr = 48;
  w.CmdBlock.MCmd = MCMD_ENGRAVE;
}

// Each record of the worker and whether it equals the same record of the other.
std::vector<std::pair<const char*, bool>> SameRecords(const TWorkShared& a, const TWorkShared& b) {
  // The names serve the failure messages. WorkLyr is compared only by whether a layer exists, so a
  // difference inside two existing layers would not be seen; the other entries compare whole
  // records. A new record of the worker must be added here to be covered.
  return {{"Flags", a.Flags == b.Flags},
          {"Handshake", a.Handshake == b.Handshake},
          {"Link", a.Link == b.Link},
          {"Command", a.Command == b.Command},
          {"Results", a.Results == b.Results},
          {"Loop", a.Loop == b.Loop},
          {"Blocks", a.Blocks == b.Blocks},
          {"RKbd", a.RKbd == b.RKbd},
          {"Task", a.Task == b.Task},
          {"MoveRec", a.MoveRec == b.MoveRec},
          {"WorkLyr", a.WorkLyr.has_value() == b.WorkLyr.has_value()},
          {"WorkStatus", a.WorkStatus == b.WorkStatus},
          {"PauseBlock", a.PauseBlock == b.PauseBlock},
          {"VecCtl", a.VecCtl == b.VecCtl},
          {"CoordInfo", a.CoordInfo == b.CoordInfo},
          {"Setup", a.Setup == b.Setup},
          {"CmdBlock", a.CmdBlock == b.CmdBlock}};
}

}  // namespace

TEST(WorkThreadReset, GivesEveryRecordAndTheOptionsCopyTheValueOfAFreshWorker) {
  auto w = std::make_unique<TWorkThread>();
  // This is a copy of the shared records, so later changes to the worker do not reach it.
  const TWorkShared fresh = *w;
  // The start move record carries the axis timer periods, not zeros.
  ASSERT_NE(fresh.MoveRec.VelTi[0], 0);
  // The options copy is not among the compared records, so it gets its own change here and its own
  // check at the end.
  w->Opt.Mode = MD_MILL;

  ChangeEveryRecord(*w);
  // This first pass proves that each record really was changed; without it, a record forgotten by
  // the helper would pass the check after Reset without having been tested.
  for (const auto& [name, same] : SameRecords(*w, fresh)) EXPECT_FALSE(same) << name;
  w->Reset();
  for (const auto& [name, same] : SameRecords(*w, fresh)) EXPECT_TRUE(same) << name;
  EXPECT_EQ(w->Opt.Mode, TOptions{}.Mode);
}

TEST_F(WorkThreadLogTest, OpensTheLogOfTheRunningConfigurationInTheDataFolder) {
  TWorkThread worker;
  // The path alone does not make a file: the log exists only after OpenLog.
  EXPECT_FALSE(WorkLogExists());
  ASSERT_EQ(worker.OpenLog(false), 1);
  EXPECT_EQ(WorkLogPath(), Home.File("vorblen/wlog122a1.kwv"));
  EXPECT_TRUE(WorkLogExists());
  worker.Log("first\n", false);
  worker.FlushLog();
  // With true the existing log is continued, so "first" must still be there when "second" is
  // written.
  ASSERT_EQ(worker.OpenLog(true), 1);
  worker.Log("second\n", false);
  worker.FlushLog();
  EXPECT_EQ(ReadText(WorkLogPath()), "first\nsecond\n");
}

TEST_F(WorkThreadLogTest, ReopeningIsRefusedWhileWorkRunsAndLeavesTheLogAsItWas) {
  TWorkThread worker;
  ASSERT_EQ(worker.OpenLog(false), 1);
  worker.Log("kept\n", false);

  // The three reasons for a refusal are raised one at a time, each cleared before the next, so
  // each must be enough by itself.
  worker.Flags.WorkRunning = true;
  EXPECT_EQ(worker.OpenLog(false), 0);
  worker.Flags.WorkRunning = false;
  worker.Flags.StartPending = true;
  EXPECT_EQ(worker.OpenLog(false), 0);
  worker.Flags.StartPending = false;
  Frame.ResumeDialogOpen = true;
  EXPECT_EQ(worker.OpenLog(false), 0);
  Frame.ResumeDialogOpen = false;

  EXPECT_TRUE(worker.IsLogFileOpen());
  // The text was logged before the refused calls and is flushed only now, so both the open file
  // and the buffered line must have survived them.
  EXPECT_EQ(worker.FlushLog(), 1);
  EXPECT_EQ(ReadText(WorkLogPath()), "kept\n");
}

TEST_F(WorkThreadLogTest, TheLogSinkFillsTheBufferItIsAskedFor) {
  ASSERT_TRUE(gWorkThread.OpenLogFile(Home.File("sink.log"), false));
  // Time stamps count from the thread's start, so a start at 0 makes the clock's value the stamp
  // itself.
  gWorkThread.SetThreadStartMs(0);
  // 3725042 ms is 1 h (3600000), 2 min (120000), 5 s (5000) and 42 ms, which prints as
  // 01:02:05.042.
  Clock.Advance(3725042);
  gLogSink = LogSinkProc;
  // The second argument picks the buffer and the third asks for the time stamp, so only this line
  // gets one.
  gLogSink("worker\n", false, true);
  gLogSink("box\n", true, false);
  // With logging switched off in the options, the sink must drop text for either buffer.
  XOptions.IsLogFile = 0;
  gLogSink("off\n", false, false);
  gLogSink("off\n", true, false);
  XOptions.IsLogFile = 1;
  // The sink is global, so it is taken out before the test ends; later log calls must not reach
  // this test's file.
  gLogSink = nullptr;

  EXPECT_EQ(gWorkThread.FlushLog(), 1);
  EXPECT_EQ(ReadText(Home.File("sink.log")), "01:02:05.042 worker\nbox\n");
  // The global worker outlives the temporary folder, so its file is closed here.
  gWorkThread.CloseLog();
}
