// Milling the toolpath's selected lines: the start dialog opens in its selection form, and its
// Start takes the tool's position as the workpiece zero point and runs from the selection's
// first command to its last; Cancel and the move requests start no run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_state.h"
#include "support/installed_seam.h"
#include "toolpath/model/toolpath.h"
#include "work/start/start_test_env.h"
#include "work/start/work_start.h"

namespace {

// The window: the milling start dialog records its form and answers as told.
class TMillStartFrame final : public TNullWorkFrame {
 public:
  int RunWStartMill(TMillStartForm form) override {
    Forms.push_back(form);
    return Answer;
  }
  int Answer = IDCANCEL;
  std::vector<TMillStartForm> Forms;
};

// A toolpath with lines 10 to 20 selected.
class TSelectedToolpath final : public TNullToolpathServices {
 public:
  void GetToolpathSelRange(int& begin, int& end) override {
    begin = 9;
    end = 19;
  }

 private:
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, this};
};

class MillSelectionStart : public TStartTest {
 protected:
  void SetUp() override {
    TStartTest::SetUp();
    SetWorkFrame(&Frame);
    XOptions.Mode = MD_MILL;
    gToolpath.SelFirstCmd = 0;
    gToolpath.SelLastCmd = 19;
    gWorkThread.CoordInfo.xyz_wpz[0] = 100;
    gWorkThread.CoordInfo.xyz_wpz[1] = 200;
    gWorkThread.CoordInfo.xyz_wpz[2] = 300;
  }
  void TearDown() override {
    gToolpath.SelFirstCmd = gToolpath.SelLastCmd = -1;
    gWorkThread.Loop.MillEndFrame_Sel = -1;
    TStartTest::TearDown();
  }

  TMillStartFrame Frame;
  TSelectedToolpath Toolpath;
};

std::string Call(const char* name, int value) {
  return std::string(name) + " " + std::to_string(value);
}

TEST_F(MillSelectionStart, StartFromTheFirstCommandRunsTheSelection) {
  Frame.Answer = IDYES;
  EXPECT_EQ(StartMillWork(), 1);
  EXPECT_EQ(Frame.Forms, std::vector<TMillStartForm>{TMillStartForm::Selection});
  EXPECT_EQ(Calls.Calls,
            (std::vector<std::string>{Call("CheckMachineRef", MINF_RDPOS), "CheckMxPort",
                                      Call("DoMCoordInfo", MINF_SETWPZ),
                                      Call("StartWork", MCMD_VECTOR)}));
  EXPECT_EQ(Frame.GetWZero(), (TWpz{100, 200, 300}));
  EXPECT_EQ(gWorkThread.Command.TaskTraceId, -1);
  EXPECT_EQ(gWorkThread.Command.TaskStartFrame, 0);
  EXPECT_EQ(gWorkThread.Loop.MillEndFrame_Sel, 19);
}

TEST_F(MillSelectionStart, CancelStartsNothing) {
  Frame.Answer = IDCANCEL;
  EXPECT_EQ(StartMillWork(), 0);
  EXPECT_EQ(Calls.Calls, std::vector<std::string>{Call("CheckMachineRef", MINF_RDPOS)});
  EXPECT_EQ(Frame.GetWZero(), TWpz{});
}

TEST_F(MillSelectionStart, AStartInsideTheToolpathLeavesNoWorkStateWhenItCannotContinue) {
  gToolpath.SelFirstCmd = 5;
  Frame.Answer = IDYES;
  const int started = StartMillWork();
  EXPECT_EQ(Calls.Calls.back(), Call("DoMCoordInfo", MINF_SETWPZ));
  EXPECT_EQ(gWorkThread.Command.TaskStartFrame, 5);
  // A record that could not be continued is not left behind.
  EXPECT_TRUE(started == 1 || gWorkExec.WorkStateBuf == nullptr);
}

TEST_F(MillSelectionStart, AFailedZeroPointReadStartsNothing) {
  Frame.Answer = IDYES;
  Calls.Answer = 0;
  EXPECT_EQ(StartMillWork(), 0);
  EXPECT_EQ(Calls.Calls, std::vector<std::string>{Call("CheckMachineRef", MINF_RDPOS)});
}

}  // namespace
