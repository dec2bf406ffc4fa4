// The "Resume Job" dialog's logic apart from its window, on a raster job saved with Save &
// Exit and put back at the start: what it shows as it opens, a Continue the machine refuses
// (the dialog stays), Stop (the job stays only for "Continue work"), Exit (the program closes
// and both files stay) and the water-pump sensor box of a laser machine.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "link/services/work_thread_services.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_offsets.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "work/resume/first_show_resume.h"
#include "work/resume/resume_dlg_buttons.h"
#include "work/resume/resume_dlg_init.h"
#include "work/resume/resume_test_env.h"
#include "work/start/assign_offsets.h"
#include "work/start/start_calls.h"

namespace {

constexpr int kMsgPumpSensorOff = 801;

// The port check, the coordinate write, the position read and the command's start answer as
// told; each call is noted, the write with the request block it was asked with. Anything else
// is noted and refused.
class TResumeCalls final : public IStartCalls {
 public:
  TResumeCalls() { SetStartCalls(this); }
  ~TResumeCalls() override { SetStartCalls(nullptr); }
  TResumeCalls(const TResumeCalls&) = delete;
  TResumeCalls& operator=(const TResumeCalls&) = delete;

  int ReadMachineCoords(int32_t, bool, bool) override { return Note("ReadMachineCoords", Further); }
  int CheckMachineRef(int32_t, bool) override { return Note("CheckMachineRef", 0); }
  int CheckMillStartPos(bool, bool, bool) override { return Note("CheckMillStartPos", 0); }
  int AskWpzWarn(bool, int32_t, int32_t, uint32_t, bool*) override { return Note("AskWpzWarn", 0); }
  int MoveMachinePos(int32_t, int32_t, int32_t, uint32_t, int32_t, int32_t,
                     const TMxState*) override {
    return Note("MoveMachinePos", 0);
  }
  int MoveToTraceFrame(int32_t, int32_t, uint32_t, int32_t, int32_t, int32_t,
                       const TMxState*) override {
    return Note("MoveToTraceFrame", 0);
  }
  int StartWork(int mcmd) override { return Note("StartWork " + std::to_string(mcmd), Further); }
  int CheckMxPort(bool) override { return Note("CheckMxPort", PortOk); }
  int DoMCoordInfo(int32_t minf, unsigned, int, int) override {
    std::lock_guard lock(gWorkThread.WorkLock);
    Block = gWorkThread.CoordInfo;
    return Note("DoMCoordInfo " + std::to_string(minf), WriteOk);
  }

  int PortOk = 1;
  int WriteOk = 1;
  // The answer of the position read and of the command's start.
  int Further = 0;
  std::vector<std::string> Calls;
  TMCoordInfo Block;

 private:
  int Note(const std::string& call, int answer) {
    Calls.push_back(call);
    return answer;
  }
};

class ResumeDlg : public TResumeTest {
 protected:
  // A raster job saved with Save & Exit at frame 2 and a running save of frame 3, put back at
  // the start with the dialog opened.
  void SetUp() override {
    TResumeTest::SetUp();
    Saved = GreyJob();
    Saved.IsSaveExit = 1;
    Saved.StartPos[0] = 5000;
    Saved.StartPos[1] = 3000;
    Saved.StartPos[2] = -700;
    Saved.ZTchBase = -650;
    Saved.ZTchBasePScan = -640;
    WsSave(Saved, 0);
    TWorkState running = GreyJob();
    running.StartFrame = 3;
    WsSave(running, 1);
    ResumeAtFirstShow();
    ASSERT_TRUE(Dialog.Open);
    ASSERT_TRUE(gWorkExec.WorkStateBuf);
    ASSERT_TRUE(gWorkThread.Command.IsResume_SaveExit);
    Files[0] = ReadBytes(GetWorkStateFileName(0));
    Files[1] = ReadBytes(GetWorkStateFileName(1));
  }

  TOptionsGuard Options;
  TResumeDlgFrame Dialog;
  TWorkState Saved;
  std::vector<uint8_t> Files[2];
};

TEST_F(ResumeDlg, OpeningShowsTheSavedFrameAndPositionAndGivesTheWorkerTheSavedTraceAndTouchBases) {
  gWorkThread.Command.IsResumeExit = true;
  InitResumeDlg();
  const TWorkThread& w = gWorkThread;
  EXPECT_FALSE(w.Command.IsResumeExit);
  EXPECT_EQ(w.Command.TaskTraceId, TR_BMP);
  EXPECT_EQ(w.Command.ZTchBase, -650);
  EXPECT_EQ(w.Command.ZTchBasePScan, -640);
  EXPECT_EQ(w.WorkStatus.WFrame, 2);
  EXPECT_EQ(w.WorkStatus.State.X, 5000);
  EXPECT_EQ(w.WorkStatus.State.Y, 3000);
  EXPECT_EQ(w.WorkStatus.State.Z, -700);
  EXPECT_EQ(w.WorkStatus.Dsp.X, 5000 - 1200);
  EXPECT_EQ(w.WorkStatus.Dsp.Y, 3000 + 340);
  EXPECT_EQ(gWorkOffsets.TraceId, TR_BMP);
  EXPECT_TRUE(Ui.Shown().empty());
}

// The machine refuses the port or the coordinate write: nothing starts, the dialog stays open
// with the job as it was, for another try, a Stop or an Exit.
TEST_F(ResumeDlg, AContinueTheMachineRefusesLeavesTheDialogOpenWithTheJob) {
  const struct {
    const char* Name;
    int PortOk, WriteOk;
    int AbsCoords;
    std::vector<std::string> Calls;
  } cases[] = {
      {"port", 0, 1, 0, {"CheckMxPort"}},
      {"write, relative machine", 1, 0, 0, {"CheckMxPort", "DoMCoordInfo 4"}},
      {"write, absolute machine", 1, 0, 1, {"CheckMxPort", "DoMCoordInfo 4"}},
  };
  InitResumeDlg();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TResumeCalls calls;
    calls.PortOk = c.PortOk;
    calls.WriteOk = c.WriteOk;
    XOptions.IsAbsCoords = c.AbsCoords;
    EXPECT_EQ(ResumeDlgContinue(true), 0);
    EXPECT_EQ(calls.Calls, c.Calls);
    EXPECT_TRUE(Dialog.Open);
    EXPECT_EQ(Dialog.Closes, 0);
    EXPECT_TRUE(gWorkThread.Command.IsResume_SaveExit);
    ASSERT_TRUE(gWorkExec.WorkStateBuf);
    EXPECT_EQ(*gWorkExec.WorkStateBuf, WsRead(0));
    EXPECT_FALSE(gWorkExec.IsRestoreWorkSpeed);
    if (c.PortOk) {
      // The zero point and the saved frame's start on the workpiece, at the saved height.
      TStepPt start;
      ASSERT_EQ(GetTraceFramePos(-1, TR_BMP, 2, start), 1);
      const TWorkOffsets& o = gWorkOffsets;
      EXPECT_EQ(calls.Block.Cmd, MINF_WRWPZPOS);
      EXPECT_EQ(calls.Block.IsMInf_Ready, 0);
      EXPECT_EQ(calls.Block.IsMInf_WrAbsMode, c.AbsCoords);
      EXPECT_EQ(calls.Block.xyz_wpz, (std::array<int32_t, 3>{1200, -340, 56}));
      EXPECT_EQ(calls.Block.xyz_pos,
                (std::array<int32_t, 3>{start.x + 1200 - o.PtWpzSteps.x + o.PtImgSteps.x,
                                        start.y - 340 - o.PtWpzSteps.y + o.PtImgSteps.y, -700}));
    }
  }
  EXPECT_EQ(ReadBytes(GetWorkStateFileName(0)), Files[0]);
  EXPECT_EQ(ReadBytes(GetWorkStateFileName(1)), Files[1]);
}

// Stop keeps the job only as a stopped one in file 0: the next start neither offers it nor
// asks about it, and it stays loaded for "Continue work".
TEST_F(ResumeDlg, StopKeepsTheJobAsAStoppedOneThatTheNextStartDoesNotOffer) {
  InitResumeDlg();
  ResumeDlgStop(true);
  EXPECT_FALSE(Dialog.Open);
  EXPECT_EQ(Dialog.Closes, 1);
  EXPECT_EQ(Dialog.FrameCloses, 0);
  EXPECT_FALSE(gWorkThread.Command.IsResume_SaveExit);
  EXPECT_FALSE(WsExists(1));
  const TWorkState kept = WsRead(0);
  EXPECT_EQ(kept.IsSaveExit, 0);
  EXPECT_EQ(kept.IsStopExit, 1);
  EXPECT_EQ(kept.StartFrame, 2) << "the Save & Exit record, not the later running save";
  EXPECT_EQ(kept.OrigImgPath, Picture);
  ASSERT_TRUE(gWorkExec.WorkStateBuf);
  EXPECT_EQ(*gWorkExec.WorkStateBuf, kept);

  ResumeAtFirstShow();
  EXPECT_TRUE(Ui.Shown().empty()) << "no question 111";
  EXPECT_EQ(Dialog.Shows, 1) << "no dialog";
  ASSERT_TRUE(gWorkExec.WorkStateBuf);
  EXPECT_EQ(gWorkExec.WorkStateBuf->IsStopExit, 1);
  EXPECT_EQ(WsRead(0), kept);
}

// Exit closes the program without its save question; both files stay for the next start.
TEST_F(ResumeDlg, ExitClosesTheProgramAndKeepsBothFiles) {
  InitResumeDlg();
  ResumeDlgExit(true);
  EXPECT_EQ(Dialog.FrameCloses, 1);
  EXPECT_FALSE(Dialog.Open);
  EXPECT_EQ(Dialog.Closes, 1);
  EXPECT_TRUE(gWorkThread.Command.IsResumeExit);
  EXPECT_NE(TWorkThreadServices().GetResumeFlags() & RESUME_EXIT, 0u);
  EXPECT_FALSE(gWorkExec.WorkStateBuf);
  EXPECT_EQ(ReadBytes(GetWorkStateFileName(0)), Files[0]);
  EXPECT_EQ(ReadBytes(GetWorkStateFileName(1)), Files[1]);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ResumeDlg, ThePumpSensorBoxShowsOnALaserOutsideMillingAndItsStateIsTakenAfterEachButton) {
  const struct {
    int Laser, Mode;
    bool Shown;
  } boxes[] = {{1, MD_ENGRAVE, true}, {1, MD_MILL, false}, {0, MD_ENGRAVE, false}};
  for (const auto& b : boxes) {
    XOptions.IsLaserEngrave = b.Laser;
    XOptions.Mode = b.Mode;
    EXPECT_EQ(IsResumePumpBoxShown(), b.Shown) << b.Laser << " " << b.Mode;
  }
  XOptions.Mode = MD_ENGRAVE;

  {
    SCOPED_TRACE("an impact machine keeps its option");
    XOptions.IsLaserEngrave = 0;
    XOptions.IsLaserPumpSensor = 1;
    TResumeCalls calls;
    calls.PortOk = 0;
    ResumeDlgContinue(false);
    EXPECT_EQ(XOptions.IsLaserPumpSensor, 1);
  }
  {
    SCOPED_TRACE("a laser takes the box also after a Continue that failed");
    XOptions.IsLaserEngrave = 1;
    TResumeCalls calls;
    calls.PortOk = 0;
    ResumeDlgContinue(false);
    EXPECT_EQ(XOptions.IsLaserPumpSensor, 0);
    EXPECT_TRUE(Dialog.Open);
  }
  ResumeDlgStop(true);
  EXPECT_EQ(XOptions.IsLaserPumpSensor, 1);
}

TEST_F(ResumeDlg, UntickingThePumpSensorBoxWarnsThatTheWaterPumpMustStillWork) {
  Ui.Answer(IDOK);
  WarnPumpSensorOff();
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(kMsgPumpSensorOff));
  EXPECT_EQ(Ui.Shown()[0].Text.rfind("Attention!\nWater pump MUST be working", 0), 0u);
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(Ui.Shown()[0].Flags, unsigned{MB_OK | MB_ICONWARNING});
}

// A toolpath job (milling, or a vector layer in engraving): Continue gives the machine the zero
// point and the saved position with the absolute-coordinates flag as the machine works, and the
// toolpath goes on from its saved line.
using ResumeDlgToolpath = TResumeTest;

TEST_F(ResumeDlgToolpath, ContinueOfAToolpathWritesTheSavedPositionAndGoesOnFromTheSavedLine) {
  const struct {
    const char* Name;
    int Mode, Trace, AbsCoords;
    std::vector<std::string> Calls;
    int WrAbsMode;
  } cases[] = {
      {"milling", MD_MILL, -1, 0,
       {"CheckMxPort", "DoMCoordInfo 4", "StartWork " + std::to_string(MCMD_VECTOR)}, 1},
      {"vector layer", MD_ENGRAVE, TR_VEC, 1,
       {"CheckMxPort", "DoMCoordInfo 4", "ReadMachineCoords",
        "StartWork " + std::to_string(MCMD_VECTOR)},
       1},
  };
  TOptionsGuard options;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TResumeDlgFrame dialog;
    dialog.SetWPZ(TWpz{100, 200, -50});
    XOptions.Mode = c.Mode;
    XOptions.IsAbsCoords = c.AbsCoords;
    TWorkState ws;
    ws.Mode = c.Mode;
    ws.IsSaveExit = 1;
    ws.TaskTraceId = c.Trace;
    ws.IsVectorLyr = c.Trace == TR_VEC ? 1 : 0;
    ws.StartFrame = 37;
    ws.StartPos[0] = 1500;
    ws.StartPos[1] = -2500;
    ws.StartPos[2] = -300;
    gWorkExec.WorkStateBuf = std::make_shared<TWorkState>(ws);
    gWorkThread.Command.IsResume_SaveExit = true;
    dialog.ShowResumeDlg();
    InitResumeDlg();
    EXPECT_EQ(gWorkThread.WorkStatus.State.X, 1500);
    EXPECT_EQ(gWorkThread.WorkStatus.State.Z, -300);

    TResumeCalls calls;
    calls.Further = 1;
    EXPECT_EQ(ResumeDlgContinue(false), 1);
    EXPECT_EQ(calls.Calls, c.Calls);
    EXPECT_EQ(calls.Block.Cmd, MINF_WRWPZPOS);
    EXPECT_EQ(calls.Block.IsMInf_WrAbsMode, c.WrAbsMode);
    EXPECT_EQ(calls.Block.xyz_wpz, (std::array<int32_t, 3>{100, 200, -50}));
    EXPECT_EQ(calls.Block.xyz_pos, (std::array<int32_t, 3>{1500, -2500, -300}));
    EXPECT_EQ(gWorkThread.VecCtl.ResumeFrame, 37);
    EXPECT_FALSE(dialog.Open);
    gWorkThread.Reset();
    ResetWorkExec();
  }
}

}  // namespace
