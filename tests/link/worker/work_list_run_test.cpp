// The work list of raster engravings run on the real work thread against the simulated
// controller: the record a job's start appends and its end completes, read by the tests' own
// reader; jobs too short or without anything engraved taken out again; a job whose link never
// opened leaving an earlier open record alone.

#include <gtest/gtest.h>

#include <ctime>
#include <mutex>
#include <string>

#include "common/texts/display_texts.h"
#include "link/work_run_fixture.h"
#include "link/worklist/work_log_file.h"
#include "support/file_contents.h"
#include "support/work_list_file.h"
#include "trace/frame_set.h"

namespace {

// The fixture gives the global frame set totals that match its small job, and RunWithPause() holds
// the engraving at a pause so that a test can read the list file while the record is still open.
// Work time is then added by hand before the resume, which makes a run of moments count as a long
// job. Once the thread has ended, the file is read again to see whether the record was completed,
// removed or left untouched.
constexpr double kCellMm2 = 0.01;
constexpr int32_t kPauseFrame = 5;
// Enough for the record to be kept; the same job without this addition is taken out of the list.
constexpr int32_t kWorkedMs = 61'000;

class WorkListRunTest : public TWorkRunFixture<4> {
 protected:
  void SetUp() override {
    TWorkRunFixture<4>::SetUp();
    Job.Build(24, 6);
    Job.Attach(gWorkThread, XOptions);
    for (const TFrame& f : Job.Frames())
      if (f.kind == FRM_LINE) Cells += f.l.bw;
    std::lock_guard lock(gFrameSet.Lock);
    SavedCells = gFrameSet.EngrCells;
    SavedArea = gFrameSet.EngrAreaMm2;
    SetTraceArea(Cells);
  }
  void TearDown() override {
    {
      // The frame set is global, so its totals are put back for later tests. The inner scope
      // releases the lock before the base class tears down.
      std::lock_guard lock(gFrameSet.Lock);
      gFrameSet.EngrCells = SavedCells;
      gFrameSet.EngrAreaMm2 = SavedArea;
    }
    TWorkRunFixture<4>::TearDown();
  }
  static void SetTraceArea(int32_t cells) {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.EngrCells = cells;
    // The area follows the cell count, so the two cannot disagree: 100 cells give 1 mm².
    gFrameSet.EngrAreaMm2 = cells * kCellMm2;
  }

  // Runs the engraving to its pause at frame 5, lets the test look at the list, adds worked
  // time as a long job would have, resumes and waits for the end.
  template <typename TAtPause>
  int RunWithPause(int32_t addWorkedMs, TAtPause atPause) {
    TSimFrameFaults faults;
    faults.PauseAfter = kPauseFrame;
    Sim.StartRasterRun(faults);
    TRsErrDialogPlayer user(true);
    EXPECT_TRUE(StartWorkThread(MCMD_ENGRAVE));
    EXPECT_TRUE(WaitFor([] {
      std::lock_guard lock(gWorkThread.WorkLock);
      return gWorkThread.PauseBlock.MxPauseFlag != 0;
    }));
    // Called without the work lock, while the job waits for its resume flag.
    atPause();
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      // Added before the resume flag and under the same lock, so the job cannot finish with the
      // shorter time.
      gWorkThread.WorkStatus.WorkTimeMs += addWorkedMs;
      gWorkThread.PauseBlock.MxResumeFlag = 1;
    }
    WaitEnd();
    EXPECT_EQ(user.Shown(), 0) << "link error";
    return gWorkThread.Results.MCmdExitCode;
  }

  // Starts at 0 for each test, because the framework creates a new fixture object every time;
  // SetUp only adds to it.
  int32_t Cells = 0;
  int32_t SavedCells = 0;
  double SavedArea = 0;
  const std::string ListPath = WorkListFilePath();
};

TEST_F(WorkListRunTest, AnEngravingsStartAppendsItsRecordAndItsEndCompletesIt) {
  const auto before = static_cast<int64_t>(std::time(nullptr));
  const TMaterial& m = gWorkThread.WorkLyr->Material;
  // A combined material records the product: a CpStep of 50 with a CombM of 4 would give 200.
  const int32_t step = m.MtMode == MT_COMBINED ? m.CpStep * m.CombM : m.CpStep;
  const std::string material = GetMaterialDisplayName(m.NameStr(), 40);
  const int exitCode = RunWithPause(kWorkedMs, [&] {
    const TWlFile f = ReadWlFile(ListPath);
    EXPECT_EQ(f.Format, 98);
    EXPECT_EQ(f.HeaderSize, 8);
    // Inside the lambda, a failed ASSERT leaves only the lambda. The job is still resumed and
    // ended, and the outer test goes on.
    ASSERT_EQ(f.Recs.size(), 1u);
    const TWlFileRec& r = f.Recs[0];
    EXPECT_EQ(r.Name(), "stone");
    EXPECT_GE(r.Start(), before);
    EXPECT_LE(r.Start(), static_cast<int64_t>(std::time(nullptr)));
    // An open record has its end equal to its start and an exit code of 0; both areas below are
    // still zero.
    EXPECT_EQ(r.End(), r.Start());
    EXPECT_EQ(r.Exit(), 0);
    EXPECT_EQ(r.Kind(), -3);
    EXPECT_EQ(r.F64(60), 0.0);
    EXPECT_EQ(r.F64(68), 0.0);
    EXPECT_EQ(r.I32(76), step);
    EXPECT_EQ(r.Text(88, 40), material);
    EXPECT_EQ(r.Check(), r.Sum());
  });
  ASSERT_EQ(exitCode, EXIT_DONE);
  const TWlFile f = ReadWlFile(ListPath);
  ASSERT_EQ(f.Recs.size(), 1u);
  const TWlFileRec& r = f.Recs[0];
  EXPECT_EQ(r.Exit(), EXIT_DONE);
  // The end comes from the work time in whole seconds and not from the clock on the wall: 63 400
  // ms would put it 63 s after the start, although the test itself runs for far less.
  EXPECT_EQ(r.End() - r.Start(), gWorkThread.GetWorkStatus().WorkTimeMs / 1000);
  EXPECT_GE(r.End() - r.Start(), kWorkedMs / 1000);
  EXPECT_DOUBLE_EQ(r.F64(60), Cells * kCellMm2) << "every line engraved";
  EXPECT_DOUBLE_EQ(r.F64(68), Cells * kCellMm2);
  EXPECT_EQ(r.Text(88, 40), material);
  // Completing the record changes its contents, so the check value has to be renewed with them.
  EXPECT_EQ(r.Check(), r.Sum());
}

TEST_F(WorkListRunTest, AShortJobOrOneThatEngravedNothingIsTakenOutAgain) {
  const struct {
    const char* What;
    int32_t AddMs;
    int32_t TraceCells;
  } cases[] = {
      {"a few seconds", 0, -1},
      {"nothing engraved", kWorkedMs, 0},
  };
  for (const auto& c : cases) {
    // Removes what an earlier run left, so the single record seen at the pause is this job's. A
    // missing file does no harm, as the result is ignored.
    std::remove(ListPath.c_str());
    Job.Attach(gWorkThread, XOptions);
    SetTraceArea(c.TraceCells < 0 ? Cells : c.TraceCells);
    bool started = false;
    // Shows that the record was in the file during the job, so an empty list afterwards means it
    // was removed, not that it was never written.
    const int exitCode = RunWithPause(c.AddMs, [&] { started = ReadWlFile(ListPath).Recs.size() == 1; });
    EXPECT_EQ(exitCode, EXIT_DONE) << c.What;
    EXPECT_TRUE(started) << c.What;
    const TWlFile f = ReadWlFile(ListPath);
    EXPECT_EQ(f.Format, 98) << c.What;
    EXPECT_TRUE(f.Recs.empty()) << c.What;
    EXPECT_EQ(f.Tail, 0u) << c.What;
  }
}

TEST_F(WorkListRunTest, AJobWhoseLinkNeverOpenedLeavesAnOpenRecordAlone) {
  TWlFileRec open;
  open.SetText(0, "stone");
  open.SetI64(40, 1000);
  open.SetI64(48, 1000);
  // 0xFFFD is -3 as a signed 16-bit number, the kind an open record has in the first test.
  open.SetU16(58, 0xFFFD);
  open.Seal();
  const std::vector<uint8_t> bytes = WlFileBytes({open});
  ASSERT_TRUE(WriteBytes(ListPath, bytes));
  XOptions.MxPort = 9;  // no such port
  // The start itself succeeds; the port fails later, on the work thread, and is reported through
  // IsRsInitErr.
  EXPECT_TRUE(StartWorkThread(MCMD_ENGRAVE));
  WaitEnd();
  EXPECT_TRUE(gWorkThread.Results.IsRsInitErr.load());
  // Compared byte for byte, so completing, removing or adding a record would all show.
  EXPECT_EQ(ReadBytes(ListPath), bytes);
}

}  // namespace
