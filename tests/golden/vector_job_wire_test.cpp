// What a vector job from a G-code file looks like on the wire: a short milling program read
// into the toolpath and started as the work execution starts it (StartWork), run on the real
// work thread by the simulated controller, one machine that asks for the vector blocks one after
// the other, against its kept transcript.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/work_run_fixture.h"
#include "sim/wire_transcript.h"
#include "support/file_contents.h"
#include "support/golden_file.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/moves/start_work.h"

namespace {

// A pocket's outline cut twice, deeper the second time: enough entries for more than one block.
const std::vector<std::string> kProgram = {
    "G21 G90",       "G0 X0 Y0 Z2",   "G1 Z-0.5 F300", "G1 X12 F900", "G1 Y8",      "G1 X0",
    "G1 Y0",         "G1 X3 Y2",      "G1 X9",         "G1 Y6",       "G1 X3",      "G1 Y2",
    "G1 Z-1 F300",   "G1 X12 Y0 F900", "G1 Y8",        "G1 X0",       "G1 Y0",      "G2 X4 Y4 I4 J0",
    "G3 X8 Y4 I2 J0", "G0 Z2",        "M30"};

class VectorJobWire : public TWorkRunFixture<1> {
 protected:
  void SetUp() override {
    TWorkRunFixture<1>::SetUp();
    ResetWorkExec();
    XOptions.Mode = MD_MILL;
    gToolpath.Reset(true, false);
    std::string text;
    for (const std::string& line : kProgram) text += line + "\r\n";
    const std::string path = Home.File("pocket.tap");
    ASSERT_TRUE(WriteText(path, text));
    ASSERT_EQ(gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1), 0);
  }
  void TearDown() override {
    gToolpath.Reset(true, false);
    ResetWorkExec();
    TWorkRunFixture<1>::TearDown();
  }
};

TEST_F(VectorJobWire, MatchesItsTranscript) {
  Sim.StartMachine();
  gWorkThread.Command.TaskTraceId = TR_VEC;
  gWorkThread.Command.TaskStartFrame = 0;
  TRsErrDialogPlayer user(true);
  ASSERT_EQ(StartWork(MCMD_VECTOR), 1);
  WaitEnd();
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(user.Shown(), 0) << "link error";
  ASSERT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);

  std::vector<std::string> heading = {
      "A vector job (MCMD_VECTOR) in the milling mode from this G-code file, default options:"};
  for (const std::string& line : kProgram) heading.push_back("    " + line);
  EXPECT_TRUE(MatchesGolden("wire/vector_job.txt", WireTranscript(heading, Sim.Snapshot().Exchanges)));
}

}  // namespace
