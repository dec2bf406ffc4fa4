/*
 * Checks which relief scan records CheckReliefState accepts. One valid mid-scan record is the
 * starting point: the first test changes its fields directly, the second encodes it, overwrites
 * single words in the bytes and decodes them again. Both routes end in the same check, so a record
 * read from bytes is held to the same limits as one built in memory.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "common/files/le_bytes.h"
#include "link/work_state/work_state.h"
#include "link/work_state/work_state_check.h"

namespace {

// A relief record as a scan in the middle of its second pass leaves it.
TWorkState MidScanRelief() {
  // The window step is 8, step X -4 and step Y 4, so both directions start inside the limit.
  TWorkState ws;
  ws.Mode = 1;
  ws.Relief = {-900, -20, 64000, 1, 1, 8, -4, 4, 12, 6, 16, 6, 5000, 700, 40};
  return ws;
}

TEST(ReliefStateCheck, ARecordIsTakenOnlyWithStepsWithinTheWindowStepAndNoNegativeCount) {
  struct TCase {
    const char* Name;
    std::function<void(TReliefScanState&)> Change;
    bool Valid;
  };
  // The limit applies to the size of a step, not its sign: with window step 8, -8 and 8 pass, 9
  // and -9 fail. INT_MIN has its own case because its absolute value does not fit an int32.
  const TCase cases[] = {
      {"mid scan", [](TReliefScanState&) {}, true},
      {"as after a reset", [](TReliefScanState& r) { r = {32766, -32767, 32767, 0, 1, 1, 1, 1, -100000, 0, 0, 0, 0, 0, 0}; }, true},
      {"steps equal to the window step", [](TReliefScanState& r) { r.StepX = -8; r.StepY = 8; }, true},
      {"step 0 as a diagonal pass ends", [](TReliefScanState& r) { r.StepX = r.StepY = 0; }, true},
      {"counts 0", [](TReliefScanState& r) { r.NUnmasked = r.NMeasured = r.NInterp = 0; }, true},
      {"step X past the window step", [](TReliefScanState& r) { r.StepX = 9; }, false},
      {"step Y past the window step", [](TReliefScanState& r) { r.StepY = 9; }, false},
      {"step X back past the window step", [](TReliefScanState& r) { r.StepX = -9; }, false},
      {"step Y at the lowest int32", [](TReliefScanState& r) { r.StepY = INT_MIN; }, false},
      {"window step 0", [](TReliefScanState& r) { r.WinStep = r.StepX = r.StepY = 0; }, false},
      {"window step negative", [](TReliefScanState& r) { r.WinStep = -8; r.StepX = r.StepY = -8; }, false},
      {"unmasked count negative", [](TReliefScanState& r) { r.NUnmasked = -1; }, false},
      {"measured count negative", [](TReliefScanState& r) { r.NMeasured = -1; }, false},
      {"interpolated count negative", [](TReliefScanState& r) { r.NInterp = INT_MIN; }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWorkState ws = MidScanRelief();
    c.Change(ws.Relief);
    EXPECT_EQ(CheckReliefState(ws), c.Valid);
  }
}

TEST(ReliefStateCheck, TheCheckJudgesTheValuesAsTheBytesOfAFileGiveThem) {
  TWorkStateBytes b{};
  ASSERT_TRUE(EncodeWorkState(MidScanRelief(), b));
  EXPECT_TRUE(CheckReliefState(DecodeWorkState(b)));
  // Crafted bytes at the window step, step X and the measured count.
  const std::pair<size_t, int32_t> damages[] = {{1204, 0}, {1208, 0x7FFFFFFF}, {1236, -5}};
  // Each damage goes into a fresh copy of the valid bytes, so a refusal can come only from that
  // one word.
  for (const auto& [at, value] : damages) {
    SCOPED_TRACE(at);
    TWorkStateBytes bad = b;
    PutLe32(bad.data() + at, value);
    EXPECT_FALSE(CheckReliefState(DecodeWorkState(bad)));
  }
  // All zeros, as a record of another mode's bytes would read: no window step.
  TWorkStateBytes zeros{};
  zeros[0] = 1;
  EXPECT_FALSE(CheckReliefState(DecodeWorkState(zeros)));
}

}  // namespace
