// "Process endlessly" in milling on Qt's offscreen platform, with the port on the simulated
// controller: a selection milled from the first line runs, the tool returns to the zero point
// and the next round begins by itself from a reset run state, so it mills the whole program
// rather than the first round's selection again.

#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "link/wire/mx_codes.h"
#include "link/wire/work_loop_data.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/machine_window_fixture.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_work_controller.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"
#include "work/exec/work_exec.h"
#include "work/trace_rows_check.h"

namespace {

constexpr int kEndlessPort = 12;

// A pocket at two depths: 19 lines, moves from line 1 on.
const char* const kPocket =
    "G21 G90\nG0 X0 Y0 Z2\nG1 Z-0.5 F300\nG1 X12 F900\nG1 Y8\nG1 X0\nG1 Y0\nG1 X3 Y2\n"
    "G1 X9\nG1 Y6\nG1 X3\nG1 Y2\nG1 Z-1 F300\nG1 X12 Y0 F900\nG1 Y8\nG1 X0\nG1 Y0\nG0 Z2\nM30\n";

// The last toolpath line a vector run was sent.
int32_t LastVectorSent(const TSimCommandRun& run) {
  int32_t last = -1;
  for (const TSimAction& a : run.Actions) {
    if (a.Act != ACT_VEC || a.Vec.size() < ACT_VEC_SIZE) continue;
    const TActVec v = DecodeActVec(a.Vec.data());
    last = std::max(last, v.StartFrame + v.NVec - 1);
  }
  return last;
}

class EndlessMillWindow : public TMachineWindowTest {
 protected:
  void SetUp() override {
    ResetWorkExec();
    ASSERT_NO_FATAL_FAILURE(ConnectMachine(kEndlessPort));
    ASSERT_NO_FATAL_FAILURE(ShowFrameIn(MD_MILL));
    ASSERT_TRUE(WriteText(Path, kPocket));
    ASSERT_NE(gDoc->OpenFile(Path, 0), 0);
    SetMachineOptions(kEndlessPort);
    XOptions.MillVOvrPercent = 100;
    StartMachine();
  }
  void TearDown() override {
    ResetWorkExec();
    TMachineWindowTest::TearDown();
  }
  int VectorRuns() {
    const std::vector<int> kinds = Sim.WorkSnapshot().RunKinds();
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), MCMD_VECTOR));
  }

  const std::string Path = Home.Path + "/pocket.tap";
};

TEST_F(EndlessMillWindow, TheNextRoundStartsFromAResetRunStateAndMillsTheWholeProgram) {
  TScriptedUi ui;
  // Lines 0 to 6: the first depth's outline.
  SetCurMillLine(0);
  Frame->OnCommand(ID_MARK_SELECTION_BEGIN);
  SetCurMillLine(6);
  Frame->OnCommand(ID_MARK_SELECTION_END);
  ASSERT_EQ(gToolpath.SelFirstCmd, 0);
  ASSERT_LT(gToolpath.SelLastCmd, gToolpath.CmdCount() - 1);
  Frame->OnCommand(ID_PROCESS_ENDLESS);
  ASSERT_TRUE(gWorkExec.IsProcessEndless);
  // The operator ends the endless work while the second round mills.
  CIdleHook idle([this] {
    if (gWorkExec.IsProcessEndless && VectorRuns() >= 2) gWorkExec.IsProcessEndless = false;
    Frame->OnIdleStep();
  });
  PressStart();
  QTimer::singleShot(0, [this] { Frame->OnCommand(ID_START_MILLING_SELECTION); });
  ASSERT_TRUE(RunLoopUntil([] { return TaskBusy(); }, std::chrono::seconds(30)))
      << "the job did not start";
  ASSERT_TRUE(RunLoopUntil([] { return !TaskBusy() && !gWorkExec.IsProcessEndless; },
                           std::chrono::seconds(120)))
      << "the rounds did not end";
  JoinWorkThread();
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  // Both rounds end over the zero point, so the return moves between and after them have no
  // way to go.
  std::vector<TSimCommandRun> rounds;
  for (const TSimCommandRun& r : Sim.WorkSnapshot().Runs)
    if (r.Kind == MCMD_VECTOR) rounds.push_back(r);
  ASSERT_EQ(rounds.size(), 2u);
  for (const TSimCommandRun& r : rounds) {
    EXPECT_TRUE(r.Ended);
    EXPECT_EQ(r.End.Err, OE_END);
  }
  // The first round milled the selection and stopped after it; the second went on to the
  // program's last line.
  const int32_t lastLine = gToolpath.LineCount - 1;
  EXPECT_LT(LastVectorSent(rounds[0]), lastLine);
  EXPECT_EQ(LastVectorSent(rounds[1]), lastLine);
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace
