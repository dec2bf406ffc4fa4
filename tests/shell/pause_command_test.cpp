/*
 * Calls OnProcessPause() on the global gWorkThread and checks which flags of its PauseBlock
 * change. A table gives the mode, the trace kind and the pauses already reported, and names the
 * request and the mark expected from each combination. Two further tests cover a request that
 * already stands and the line written to the log. The tests share gWorkThread and XOptions, so the
 * fixture resets the thread on both sides of a test and the table loop resets it again for each
 * row.
 */
#include "shell/pause_command.h"

#include <gtest/gtest.h>

#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"
#include "trace/trace_kinds.h"

namespace {

class PauseCommand : public ::testing::Test {
 protected:
  PauseCommand() { gWorkThread.Reset(); }
  ~PauseCommand() override { gWorkThread.Reset(); }
  TOptionsGuard Options;
};

struct TPauseCase {
  const char* Name;
  int Mode;
  bool CurLayerVector;
  int TaskTraceId;
  int RasterPause;  // the controller reported a raster pause already
  int VecPause;     // ... a vector pause
  // A pause already reported holds the request back only when it is of the same kind as the work:
  // the scan grid in milling has VecPause 1 and still wants a request, because it counts as raster
  // work.
  int WantPauseReq;
  int WantMxPause;
};

// clang-format off
const TPauseCase kPauseCases[] = {
    {"raster engraving asks and marks",       MD_ENGRAVE, false, TR_BMP,   0, 0, 1, 1},
    {"raster already paused only marks",      MD_ENGRAVE, false, TR_BMP,   1, 0, 0, 1},
    {"vector layer asks only",                MD_ENGRAVE, true,  TR_VEC,   0, 0, 1, 0},
    {"vector already paused does nothing",    MD_ENGRAVE, true,  TR_VEC,   0, 1, 0, 0},
    {"milling asks only",                     MD_MILL,    false, TR_VEC,   0, 0, 1, 0},
    {"milling paused by a raster word asks",  MD_MILL,    false, TR_VEC,   1, 0, 1, 0},
    {"scan grid counts as raster work",       MD_ENGRAVE, true,  TR_SGRID, 0, 0, 1, 1},
    {"scan grid in milling as raster work",   MD_MILL,    false, TR_SGRID, 0, 1, 1, 1},
    {"relief scanning as raster work",        MD_SURF,    true,  TR_BMP,   0, 0, 1, 1},
};
// clang-format on

TEST_F(PauseCommand, AsksForThePauseByTheKindOfWork) {
  for (const TPauseCase& c : kPauseCases) {
    // A request once set stays set, so without this reset the 1 from the first row would fail the
    // second, which wants 0.
    gWorkThread.Reset();
    XOptions.Mode = c.Mode;
    gWorkThread.Command.TaskTraceId = c.TaskTraceId;
    gWorkThread.PauseBlock.RasterPause = c.RasterPause;
    gWorkThread.PauseBlock.VecPause = c.VecPause;
    OnProcessPause(c.CurLayerVector);
    const TPauseBlock& p = gWorkThread.PauseBlock;
    EXPECT_EQ(p.IsPauseReq, c.WantPauseReq) << c.Name;
    EXPECT_EQ(p.MxPauseFlag, c.WantMxPause) << c.Name;
    // Nothing else of the handshake changes.
    EXPECT_EQ(p.MxResumeFlag, 0) << c.Name;
    EXPECT_EQ(p.RasterPause, c.RasterPause) << c.Name;
    EXPECT_EQ(p.VecPause, c.VecPause) << c.Name;
  }
}

TEST_F(PauseCommand, ARequestMadeBeforeStays) {
  XOptions.Mode = MD_MILL;
  gWorkThread.Command.TaskTraceId = TR_VEC;
  gWorkThread.PauseBlock.IsPauseReq = 1;
  // With the vector pause reported, the call has no reason to ask anew, so the 1 checked below can
  // only be the earlier request left alone.
  gWorkThread.PauseBlock.VecPause = 1;
  OnProcessPause(false);
  EXPECT_EQ(gWorkThread.PauseBlock.IsPauseReq, 1);
}

TEST_F(PauseCommand, LogsTheRequestWhenLoggingIsOn) {
  TTempHome home;
  TManualClock clock{0};
  TFakeMainFrame frame;
  ASSERT_TRUE(gWorkThread.OpenLogFile(home.File("pause.log"), false));
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsLogFile = 1;
  gWorkThread.Command.TaskTraceId = TR_BMP;
  // This pause keeps IsPauseReq at 0 while raster work still sets MxPauseFlag, which gives the two
  // values in the expected log line.
  gWorkThread.PauseBlock.RasterPause = 1;
  OnProcessPause(false);
  XOptions.IsLogFile = 0;
  // Made with logging off: a second line from this call would break the exact comparison below.
  OnProcessPause(false);
  XOptions.IsLogFile = 1;
  gWorkThread.FlushLog();
  EXPECT_EQ(ReadText(home.File("pause.log")), "OnProcessPause(): IsPauseReq=0, MxPauseFlag=1\n");
  gWorkThread.CloseLog();
}

}  // namespace
