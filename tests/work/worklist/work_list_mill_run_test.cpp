// The work list of a milling program run on the real work thread against the simulated machine:
// the record its start appends (lines, bounds, path length, workpiece zero) and its end
// completes, read by the tests' own reader.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "link/work_run_fixture.h"
#include "link/worklist/work_log_file.h"
#include "support/file_contents.h"
#include "support/work_list_file.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/moves/start_work.h"

namespace {

const std::vector<std::string> kMillListProgram = {
    "G21 G90",     "G0 X0 Y0 Z2", "G1 Z-0.5 F300", "G1 X12 F900", "G1 Y8", "G1 X0",
    "G1 Y0",       "G1 X3 Y2",    "G1 X9",         "G1 Y6",       "G1 X3", "G1 Y2",
    "G1 Z-1 F300", "G1 X12 Y0 F900", "G1 Y8",      "G1 X0",       "G1 Y0", "G0 Z2",
    "M30"};

class WorkListMillRunTest : public TWorkRunFixture<1> {
 protected:
  void SetUp() override {
    TWorkRunFixture<1>::SetUp();
    ResetWorkExec();
    XOptions.Mode = MD_MILL;
    gToolpath.Reset(true, false);
    std::string text;
    for (const std::string& line : kMillListProgram) text += line + "\r\n";
    const std::string path = Home.File("Pocket.tap");
    ASSERT_TRUE(WriteText(path, text));
    ASSERT_EQ(gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1), 0);
  }
  void TearDown() override {
    gToolpath.Reset(true, false);
    ResetWorkExec();
    TWorkRunFixture<1>::TearDown();
  }
  const std::string ListPath = WorkListFilePath();
};

TEST_F(WorkListMillRunTest, AMillingJobsRecordCarriesTheToolpathAndTheWholePathWhenDone) {
  Sim.StartMachine();
  gWorkThread.Command.TaskTraceId = TR_VEC;
  gWorkThread.Command.TaskStartFrame = 0;
  gWorkThread.Task.WZero = {100, -200, 30};
  TRsErrDialogPlayer user(true);
  ASSERT_EQ(StartWork(MCMD_VECTOR), 1);
  // The start is recorded as the link opens, before the controller's settling waits of more
  // than a second (in real time here) that come before any work.
  ASSERT_TRUE(WaitFor([this] { return ReadWlFile(ListPath).Recs.size() == 1; }));
  {
    // The time a long program would have worked.
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.WorkStatus.WorkTimeMs += 61'000;
  }
  const TWlFile started = ReadWlFile(ListPath);
  ASSERT_EQ(started.Recs.size(), 1u);
  const TWlFileRec& s = started.Recs[0];
  EXPECT_EQ(s.Name(), "Pocket.tap");
  EXPECT_EQ(s.Kind(), -2);
  EXPECT_EQ(s.Exit(), 0);
  EXPECT_EQ(s.Start(), s.End());
  EXPECT_EQ(s.I32(60), gToolpath.LineCount);
  const int32_t bounds[6] = {gToolpath.Min[0], gToolpath.Max[0], gToolpath.Min[1],
                             gToolpath.Max[1], gToolpath.Min[2], gToolpath.Max[2]};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.I32(64 + 4 * i), bounds[i]) << i;
  EXPECT_EQ(bounds[1], 12000);
  EXPECT_EQ(bounds[4], -1000);
  EXPECT_DOUBLE_EQ(s.F64(88), gToolpath.LengthMm);
  EXPECT_GT(s.F64(88), 0.0);
  EXPECT_EQ(s.I32(104), gWorkThread.Task.WZero[0] * gToolpath.Step[0]);
  EXPECT_EQ(s.I32(108), gWorkThread.Task.WZero[1] * gToolpath.Step[1]);
  EXPECT_EQ(s.I32(112), gWorkThread.Task.WZero[2] * gToolpath.Step[2]);
  EXPECT_EQ(s.Check(), s.Sum());
  WaitEnd();
  EXPECT_EQ(user.Shown(), 0) << "link error";
  ASSERT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  const TWlFile ended = ReadWlFile(ListPath);
  ASSERT_EQ(ended.Recs.size(), 1u);
  const TWlFileRec& e = ended.Recs[0];
  EXPECT_EQ(e.Exit(), EXIT_DONE);
  EXPECT_GE(e.End() - e.Start(), 61);
  EXPECT_DOUBLE_EQ(e.F64(96), e.F64(88)) << "done: the whole path";
  EXPECT_EQ(e.I32(104), s.I32(104));
  EXPECT_EQ(e.Check(), e.Sum());
}

}  // namespace
