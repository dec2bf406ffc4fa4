// The end of a relief scan: only a scan that ended with EXIT_DONE finishes the relief, whose own
// file then takes the raw heights and the scan's work time while the working copy is filtered.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_pictures.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_planner.h"
#include "work/exec/work_exec.h"
#include "work/scan/finish_relief_scan.h"

namespace {

constexpr int32_t kFinishColumns = 8, kFinishRows = 6;

std::vector<char> FinishFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int16_t FinishFileHeight(const std::vector<char>& bytes, int32_t c, int32_t r) {
  int16_t h = 0;
  std::memcpy(&h, bytes.data() + RELIEF_HEADER_SIZE + (r * kFinishColumns + c) * 2, 2);
  return h;
}

class FinishReliefScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorkExec();
    gWorkThread.Reset();
    XOptions.ScanOpt.SurfIsEllipse = 0;
    XOptions.ScanOpt.MaskImgName.clear();
    XOptions.ScanOpt.SurfStepS0 = XOptions.ScanOpt.SurfStepS;
    gRelief.Columns = kFinishColumns;
    gRelief.Rows = kFinishRows;
    ASSERT_EQ(gRelief.OpenFile(Home.File("work.kwv"), true), 1);
    // The relief's own file as the document made it: blank.
    Own = Home.File("own.kws");
    ASSERT_TRUE(CopyLyrFile(gRelief.WorkPath, Own));
    gRelief.FileName = Own;
    gRelief.PrepareScan();
    // Every row scanned, one reading missing.
    for (int32_t r = 0; r < kFinishRows; ++r) {
      for (int32_t c = 0; c < kFinishColumns; ++c)
        gRelief.Height(c, r) = c == 3 && r == 3 ? 32767 : static_cast<int16_t>(-100 - c - r);
      gRelief.AddScanPoint(0, r, kFinishColumns);
    }
    gRelief.NMeasured = kFinishColumns * kFinishRows;
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.WorkStatus.WorkTimeMs = 4321;
  }
  void TearDown() override {
    gRelief.CloseFile();
    gRelief.Reset();
    gReliefPlanner.Forget();
    gReliefPlanner.SetWorkBudget(0);
    gWorkThread.Reset();
    ResetWorkExec();
  }
  TOptionsGuard Options;
  TTempHome Home;
  std::string Own;
};

TEST_F(FinishReliefScanTest, AStoppedScanLeavesTheReliefAsItIs) {
  const std::vector<char> before = FinishFileBytes(Own);
  for (int exit : {EXIT_STOP, EXIT_ERROR, EXIT_RSERR}) {
    NoteReliefScanEnd(exit);
    FinishReliefTask();
    EXPECT_EQ(FinishFileBytes(Own), before) << exit;
    EXPECT_EQ(gRelief.FilterState, 0) << exit;
  }
  // Nor does a task without a scan, such as a move that ended after it.
  FinishReliefTask();
  EXPECT_EQ(FinishFileBytes(Own), before);
}

TEST_F(FinishReliefScanTest, ADoneScanWritesTheRawScanAndFiltersTheWorkingCopyOnce) {
  NoteReliefScanEnd(EXIT_DONE);
  FinishReliefTask();
  const std::vector<char> own = FinishFileBytes(Own);
  ASSERT_EQ(own.size(), static_cast<size_t>(ReliefFileSize(kFinishColumns, kFinishRows)));
  EXPECT_EQ(FinishFileHeight(own, 3, 3), 0);
  EXPECT_EQ(FinishFileHeight(own, 2, 3), -105);
  TReliefHeader h;
  std::memcpy(&h, own.data(), sizeof h);
  EXPECT_EQ(h.WorkTimeMs, 4321);
  EXPECT_EQ(gRelief.FilterState, 1);
  EXPECT_NE(gRelief.Height(3, 3), 0);
  EXPECT_TRUE(gRelief.ListA.empty() && gRelief.ListB.empty());
  // The task is finished once: the filtered copy never goes over the raw scan.
  FinishReliefTask();
  EXPECT_EQ(FinishFileBytes(Own), own);
}

}  // namespace
