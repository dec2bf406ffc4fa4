/*
 * Feeds single tool readings to CheckToolOnToolpath against one fixed segment and reads the
 * outcome from gWorkExec and the worker's stop flag. An off-path reading raises NMillMxDistErr, an
 * on-path one sets it back to 0, and the third off-path one in a row stops the work. Read advances
 * the clock before it checks, because a reading less than 100 ms after the last counted one is
 * ignored.
 */
#include <gtest/gtest.h>

#include <string>

#include "work/monitor/monitor_test_env.h"
#include "work/monitor/work_monitor.h"

namespace {

// A segment along X from 0 to 10 mm; a point 2 mm beside it and one on it.
constexpr double kP0[3] = {0, 0, 0};
constexpr double kP1[3] = {10, 0, 0};
constexpr double kOff[3] = {1, 2, 0};
constexpr double kOn[3] = {4, 0.05, 0};

class TToolCheckTest : public TMonitorTest {
 protected:
  // The index comes back as mxframe=7 in the expected error texts.
  TToolCheckTest() { St.Dsp.Index = 7; }
  // One reading after waiting ms.
  void Read(uint32_t waitMs, const double pt[3]) {
    Clock.Advance(waitMs);
    CheckToolOnToolpath(pt, kP0, kP1, St, false);
  }
  bool Stopped() const { return gWorkThread.Flags.StopWorkFlag.load(); }

  TWorkStatus St;
};

TEST_F(TToolCheckTest, ThreeOffPathReadingsStopTheWorkWithTheWholeText) {
  Read(100, kOff);
  Read(100, kOff);
  EXPECT_FALSE(Stopped());
  EXPECT_FALSE(gWorkExec.IsMxPosErr);
  EXPECT_EQ(gWorkExec.MxErrText, "");
  Read(100, kOff);
  EXPECT_TRUE(Stopped());
  EXPECT_TRUE(gWorkExec.IsMxPosErr);
  EXPECT_EQ(gWorkExec.NMillMxDistErr, 3);
  // d is 2.000 because the nearest point of the segment to (1, 2, 0) is (1, 0, 0); the last line
  // gives the same points at 10 steps a millimetre.
  EXPECT_EQ(gWorkExec.MxErrText,
            "Tool position is not on the toolpath.\n"
            " mxframe=7, d=2.000, NMillMxDistErr=3, IsVecBack=0\n"
            " p_dsp( x1.000 y2.000 z0.000), p0( x0.000 y0.000 z0.000), p1( x10.000 y0.000 "
            "z0.000) mm\n"
            " p_dsp( x    10 y    20 z     0), p0( x     0 y     0 z     0), p1( x   100 y  "
            "   0 z     0) steps\n");
}

TEST_F(TToolCheckTest, AnOnPathReadingResetsTheCount) {
  Read(100, kOff);
  Read(100, kOff);
  Read(100, kOn);
  EXPECT_EQ(gWorkExec.NMillMxDistErr, 0);
  Read(100, kOff);
  Read(100, kOff);
  EXPECT_FALSE(Stopped());
  EXPECT_FALSE(gWorkExec.IsMxPosErr);
  EXPECT_EQ(gWorkExec.MxErrText, "");
}

TEST_F(TToolCheckTest, ReadingsCloserThan100MsDoNotCount) {
  Read(100, kOff);
  // The interval runs from the last counted reading: 99 and 99 + 0 ms are too soon, 99 + 0 + 1 =
  // 100 ms counts. Ignored readings do not restart it.
  Read(99, kOff);
  Read(0, kOff);
  Read(1, kOff);
  EXPECT_EQ(gWorkExec.NMillMxDistErr, 2);
  EXPECT_FALSE(Stopped());
  Read(50, kOff);
  EXPECT_FALSE(Stopped());
  Read(50, kOff);
  EXPECT_TRUE(Stopped());
}

TEST_F(TToolCheckTest, TheDistanceIsToTheSegmentNotToItsLine) {
  struct TCase {
    double Pt[3];
    bool Off;
  };
  const TCase cases[] = {
      {{5, 0.0999, 0}, false},  // just within 0.1 mm beside it
      {{5, 0, 0.1001}, true},   // above it
      {{10.1, 0, 0}, false},    // 0.1 mm beyond its end
      {{-0.2, 0, 0}, true},     // before its start, on its line
      {{11, 0, 0}, true},       // beyond its end, on its line
  };
  for (const TCase& c : cases) {
    // Without this the off-path cases would add up and the expected 0 or 1 would not hold.
    gWorkExec.NMillMxDistErr = 0;
    Read(100, c.Pt);
    EXPECT_EQ(gWorkExec.NMillMxDistErr, c.Off ? 1 : 0)
        << c.Pt[0] << " " << c.Pt[1] << " " << c.Pt[2];
  }
}

TEST_F(TToolCheckTest, APointSegmentMeasuresFromItsPoint) {
  const double p[3] = {2, 2, 2};
  Clock.Advance(100);
  // Both ends are the same point, so there is no direction to project on; (4, 0.05, 0) is about
  // 3.4 mm from (2, 2, 2).
  CheckToolOnToolpath(kOn, p, p, St, true);
  EXPECT_EQ(gWorkExec.NMillMxDistErr, 1);
}

TEST_F(TToolCheckTest, WithLoggingTheTextIsTakenAtTheFirstOffReadingAndKept) {
  XOptions.IsLogFile = 1;
  Read(100, kOff);
  const std::string first = gWorkExec.MxErrText;
  // rfind from position 0 can match only at the very start, so this compares the beginning of the
  // text.
  EXPECT_EQ(first.rfind("Tool position is not on the toolpath.\n mxframe=7, d=2.000, "
                        "NMillMxDistErr=1, IsVecBack=0\n",
                        0),
            0u)
      << first;
  Read(100, kOff);
  Read(100, kOff);
  EXPECT_EQ(gWorkExec.MxErrText, first);
  EXPECT_TRUE(Stopped());
}

}  // namespace
