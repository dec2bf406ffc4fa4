// The magnet-test engine's measurement on a scripted stream: bytes and their ticks fed as the
// acquisition thread feeds them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/options/options_record.h"
#include "link/mgtest/mg_test_engine.h"
#include "support/options_guard.h"

namespace {

class MgMeasureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.MgTestOpt.SetDefaults(false);
    Engine.Reset(false);
  }
  // Feeds the bytes one every stepMs from the tick; returns the tick after the last.
  uint32_t Feed(const std::vector<uint8_t>& bytes, uint32_t t, uint32_t stepMs = 1) {
    for (uint8_t b : bytes) {
      Engine.TakeByte(true, b, t);
      t += stepMs;
    }
    return t;
  }
  // An oscillation between lo and hi in steps of 10, for ms milliseconds (one byte a ms).
  uint32_t Oscillate(uint32_t t, uint32_t ms, int lo, int hi) {
    int v = lo, dir = 10;
    for (uint32_t i = 0; i < ms; ++i) {
      Engine.TakeByte(true, static_cast<uint8_t>(v), t++);
      if (v + dir > hi || v + dir < lo) dir = -dir;
      v += dir;
    }
    return t;
  }

  TOptionsGuard Options;
  TMgTest Engine;
};

TEST_F(MgMeasureTest, BytesAcrossTheEndsOfTheirRangeUnwrap) {
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    std::vector<int16_t> Samples;
  };
  const TCase cases[] = {
      {"up across 255", {250, 10}, {250, 266}},
      {"down across 0", {10, 250}, {10, -6}},
      {"up twice", {250, 10, 100, 180, 250, 5}, {250, 266, 356, 436, 506, 517}},
      {"no wrap in the middle", {100, 200, 100}, {100, 200, 100}},
      {"up then down again", {250, 10, 250}, {250, 266, 250}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Engine.Reset(false);
    uint32_t t = 0;
    for (size_t i = 0; i < c.Bytes.size(); ++i) {
      Engine.TakeByte(true, c.Bytes[i], t++);
      EXPECT_EQ(Engine.LastSample(), c.Samples[i]) << "byte " << i;
    }
    EXPECT_EQ(Engine.ReceivedCount(), c.Bytes.size());
    EXPECT_FALSE(Engine.IsNoData());
  }
}

TEST_F(MgMeasureTest, NothingIsMeasuredWhileTheSignalSettles) {
  uint32_t t = Oscillate(1000, 499, 100, 140);
  EXPECT_TRUE(Engine.IsSettling());
  EXPECT_EQ(Engine.Low(), MG_LOW_NONE);
  EXPECT_EQ(Engine.High(), MG_HIGH_NONE);
  EXPECT_EQ(Engine.Amp(), 0);
  // After the settling time a window of 250 ms is measured and published.
  t = Oscillate(t, 1 + 251, 100, 140);
  EXPECT_FALSE(Engine.IsSettling());
  EXPECT_EQ(Engine.Low(), 100);
  EXPECT_EQ(Engine.High(), 140);
  EXPECT_EQ(Engine.Amp(), 40);
  EXPECT_EQ(Engine.MeanAmp(), 40);
  Oscillate(t, 250, 110, 130);
  EXPECT_EQ(Engine.Amp(), 20);
  EXPECT_EQ(Engine.MeanAmp(), 30) << "the mean of both windows";
}

TEST_F(MgMeasureTest, AStepOfTheDeltaLimitRestartsTheWindowUnpublished) {
  uint32_t t = Oscillate(0, 600, 100, 140);  // settled, a window under way
  const double lowBefore = Engine.Low();
  // 200 ms into a window, a step of 60 (the default limit): the window starts again.
  t = Oscillate(t, 150, 100, 140);
  Engine.TakeByte(true, 200, t++);
  t = Oscillate(t, 200, 190, 210);
  EXPECT_EQ(Engine.Low(), lowBefore) << "nothing published 200 ms after the step";
  t = Oscillate(t, 60, 190, 210);
  EXPECT_EQ(Engine.Low(), 190);
  EXPECT_EQ(Engine.High(), 210);
}

TEST_F(MgMeasureTest, TheTimePerSampleFollowsTheRateAndGoesToZeroInSilence) {
  uint32_t t = 0;
  for (int i = 0; i < 2000; ++i) {
    Engine.TakeByte(true, 128, t);
    if (i % 2) ++t;  // two bytes a millisecond
  }
  EXPECT_NEAR(Engine.TimePerSampleMs(), 0.5, 0.05);
  // No byte for 800 ms: no rate.
  for (uint32_t q = 0; q <= 800; q += 40) Engine.TakeByte(false, 0, t + q);
  EXPECT_EQ(Engine.TimePerSampleMs(), 0);
  // Slower than 5 ms a sample counts as none.
  for (int i = 0; i < 100; ++i) Engine.TakeByte(true, 128, t += 10);
  EXPECT_EQ(Engine.TimePerSampleMs(), 0);
}

TEST_F(MgMeasureTest, ALinkErrorRestartsTheMeasurementAndKeepsItsWordAfterTheFirstBytes) {
  Engine.TakeByte(true, 128, 0);
  Engine.TakeLinkError(0x20);
  EXPECT_EQ(Engine.TakeErrorWord(), 0u) << "one byte is no stream yet";
  uint32_t t = Oscillate(1, 800, 100, 140);
  ASSERT_EQ(Engine.Amp(), 40);
  Engine.TakeLinkError(0x20);
  EXPECT_EQ(Engine.TakeErrorWord(), 0x20u);
  EXPECT_EQ(Engine.TakeErrorWord(), 0u) << "taken once";
  EXPECT_EQ(Engine.Low(), MG_LOW_NONE);
  EXPECT_EQ(Engine.High(), MG_HIGH_NONE);
  EXPECT_EQ(Engine.Amp(), 0);
  EXPECT_EQ(Engine.MeanAmp(), 0);
  // The unwrapping starts again as for a first byte.
  Engine.TakeByte(true, 10, t++);
  EXPECT_EQ(Engine.LastSample(), 10);
  EXPECT_TRUE(Engine.IsSettling());
}

TEST_F(MgMeasureTest, AnyStreamKeepsTheValuesBoundedAndTheRingWraps) {
  std::mt19937 rng(20261217);
  uint32_t t = 0;
  for (int i = 0; i < MG_RING_SIZE + 1000; ++i) {
    const bool came = rng() % 8 != 0;
    Engine.TakeByte(came, static_cast<uint8_t>(rng()), t);
    if (rng() % 3 == 0) ++t;
    if (rng() % 50000 == 0) Engine.TakeLinkError(0x4);
  }
  EXPECT_LT(Engine.RingIndex(), MG_RING_SIZE);
  EXPECT_LT(std::abs(Engine.Amp()), 10000.0);
  EXPECT_GE(Engine.TimePerSampleMs(), 0.0);
  EXPECT_LE(Engine.TimePerSampleMs(), 5.0);
  // A stream cut short after one byte, and one that never began.
  Engine.Reset(false);
  Engine.TakeByte(true, 255, 0);
  for (uint32_t q = 1; q < 2000; q += 40) Engine.TakeByte(false, 0, q);
  EXPECT_EQ(Engine.Low(), MG_LOW_NONE);
  EXPECT_EQ(Engine.TimePerSampleMs(), 0);
  Engine.Reset(false);
  for (uint32_t q = 0; q < 2000; q += 40) Engine.TakeByte(false, 0, q);
  EXPECT_TRUE(Engine.IsNoData());
  EXPECT_EQ(Engine.LastSample(), MG_RING_EMPTY);
}

TEST_F(MgMeasureTest, ResetKeepingTheParametersMakesTheBlockIdle) {
  Engine.FACtl = {MG_MODE_FA, 1, 800, 7000, 80, 200};
  Engine.Reset(false);
  EXPECT_EQ(Engine.FACtl.f, 800);
  Engine.Reset(true);
  EXPECT_EQ(Engine.FACtl.fa_cmd, MG_MODE_NOPULSE);
  EXPECT_EQ(Engine.FACtl.f, 0);
  EXPECT_EQ(Engine.FACtl.a, 0);
  EXPECT_EQ(Engine.RingSize(), static_cast<size_t>(MG_RING_SIZE));
  Engine.FreeRing();
  EXPECT_EQ(Engine.RingSize(), 0u);
  EXPECT_TRUE(Engine.IsNoData());
  Engine.TakeByte(true, 5, 0);  // no ring: nothing is kept, nothing breaks
  EXPECT_EQ(Engine.LastSample(), MG_RING_EMPTY);
}

}  // namespace
