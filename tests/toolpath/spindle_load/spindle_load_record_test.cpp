// The spindle-load record: when it is made, which states become samples and where they lie,
// and the colour scale a load is shown on.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "toolpath/spindle_load/spindle_load.h"
#include "toolpath/spindle_load/spindle_load_colors.h"
#include "toolpath/spindle_load/spindle_load_fixture.h"
#include "toolpath/spindle_load/spindle_load_legend.h"

namespace {

class SpindleLoadRecord : public SpindleLoadFixture {};

TEST_F(SpindleLoadRecord, TheScaleRunsFromTheBaseToRefPercentOfIt) {
  ASSERT_TRUE(gSpindleLoad.Reset());
  EXPECT_EQ(gSpindleLoad.SetBase(40), 40);
  EXPECT_EQ(gSpindleLoad.Snapshot().FullScale, 120);
  struct {
    int Load, Step;
  } const cases[] = {{40, 0},  {80, 5}, {116, 9}, {30, 0}, {120, 9},
                     {200, 9}, {52, 2}, {53, 2},  {60, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(gSpindleLoad.Step(c.Load), c.Step) << c.Load;
    EXPECT_EQ(gSpindleLoad.Color(c.Load), MakeSpindleLoadColors(1.0)[static_cast<size_t>(c.Step)])
        << c.Load;
  }
  EXPECT_EQ(SpindleLoadLegendLabels(300),
            (std::array<std::string, 5>{"1.0", "1.5", "2.0", "2.5", "3.0"}));
}

TEST_F(SpindleLoadRecord, ARefOfAHundredPutsEveryLoadOnTheFirstStep) {
  XOptions.InvModel.Word(INV_WORD_SPNDA_REF) = 100;
  ASSERT_TRUE(gSpindleLoad.Reset());
  gSpindleLoad.SetBase(40);
  EXPECT_EQ(gSpindleLoad.Snapshot().FullScale, 40);
  for (int load : {0, 40, 80, 1000}) EXPECT_EQ(gSpindleLoad.Step(load), 0) << load;
  EXPECT_EQ(SpindleLoadLegendLabels(100)[4], "1.0");
}

TEST(SpindleLoadColors, TenStepsFromGreenToRed) {
  // R, G, B of each step at value 0.8 and full saturation.
  const double expected[10][3] = {{0.0000, 0.8000, 0.5333}, {0.4148, 0.8000, 0.0000},
                                  {0.5630, 0.8000, 0.0000}, {0.7111, 0.8000, 0.0000},
                                  {0.8000, 0.7407, 0.0000}, {0.8000, 0.5926, 0.0000},
                                  {0.8000, 0.4444, 0.0000}, {0.8000, 0.2963, 0.0000},
                                  {0.8000, 0.1481, 0.0000}, {0.8000, 0.0000, 0.0000}};
  const TSpindleLoadColors table = MakeSpindleLoadColors(0.5);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_NEAR(table[i].R, expected[i][0], 5e-5) << i;
    EXPECT_NEAR(table[i].G, expected[i][1], 5e-5) << i;
    EXPECT_NEAR(table[i].B, expected[i][2], 5e-5) << i;
    EXPECT_EQ(table[i].A, 0.5) << i;
  }
}

TEST_F(SpindleLoadRecord, IsMadeOnlyInMillingWithRecordingAndCurrentControlOn) {
  struct {
    const char* What;
    void (*Change)();
  } const cases[] = {
      {"no main frame", [] { gMainFrame = nullptr; }},
      {"engraving", [] { XOptions.Mode = MD_ENGRAVE; }},
      {"recording off", [] { XOptions.IsSpndACtlWriteFile = 0; }},
      {"current control off", [] { XOptions.InvModel.Word(INV_WORD_SPNDA_CTL) = 0; }},
  };
  for (const auto& c : cases) {
    TOptionsGuard restore;
    ASSERT_TRUE(gSpindleLoad.Reset());
    gSpindleLoad.SetBase(40);
    gSpindleLoad.AddSample(At(0, 50));
    c.Change();
    // The record of the last job stays; its scale is forgotten.
    EXPECT_FALSE(gSpindleLoad.Reset()) << c.What;
    EXPECT_EQ(gSpindleLoad.SampleCount(), 1u) << c.What;
    EXPECT_EQ(gSpindleLoad.Snapshot().Base, 0) << c.What;
    gMainFrame = &Frame;
  }
}

TEST_F(SpindleLoadRecord, NoBaseNoSamples) {
  ASSERT_TRUE(gSpindleLoad.Reset());
  for (int load : {50, 60, 70}) gSpindleLoad.AddSample(At(0, load));
  EXPECT_EQ(gSpindleLoad.SampleCount(), 0u);
  EXPECT_TRUE(gSpindleLoad.HasRecord());
}

TEST_F(SpindleLoadRecord, ASampleIsTakenWhenTheLoadChangesOnAMove) {
  ASSERT_TRUE(gSpindleLoad.Reset());
  gSpindleLoad.SetBase(40);
  gSpindleLoad.AddSample(At(0, 50));
  gSpindleLoad.AddSample(At(0, 50));  // the same load: nothing new
  gSpindleLoad.AddSample(At(2, 70));
  gSpindleLoad.AddSample(At(4, 90));  // on the feed command: nothing
  gSpindleLoad.AddSample(At(4, 90));
  gSpindleLoad.AddSample(At(3, 50));  // back to an earlier load: a sample again
  gSpindleLoad.AddSample(At(9, 60));  // no such command
  const std::vector<TSpndA> got = gSpindleLoad.Snapshot().Samples;
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].Cmd, 0);
  EXPECT_EQ(got[0].Load(), 50);
  EXPECT_EQ(got[1].Cmd, 2);
  EXPECT_EQ(got[1].Load(), 70);
  EXPECT_EQ(got[2].Cmd, 3);
  EXPECT_EQ(got[2].Load(), 50);
}

TEST_F(SpindleLoadRecord, TheSampleLiesOnTheDominantAxisInMicrometresFromTheZero) {
  ASSERT_TRUE(gSpindleLoad.Reset());
  gSpindleLoad.SetBase(40);
  struct {
    int Cmd;
    int Axis;
    int32_t Pos;  // micrometres
  } const cases[] = {
      // X: (1000 - 200) steps of 1600/16000 mm = 80 mm.
      {0, 0, 80000},
      // |dX| = |dY|: X wins.
      {1, 0, 80000},
      // Y: (-300 - 100) steps of 800/16000 mm.
      {2, 1, -20000},
      // Z: (50 - -30) steps of 400/16000 mm.
      {3, 2, 2000},
  };
  int load = 50;
  for (const auto& c : cases) {
    TSpindleLoadState s = At(c.Cmd, ++load, 1000, -300, 50);
    s.Zero = {200, 100, -30};
    gSpindleLoad.AddSample(s);
  }
  const std::vector<TSpndA> got = gSpindleLoad.Snapshot().Samples;
  ASSERT_EQ(got.size(), std::size(cases));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Axis(), cases[i].Axis) << i;
    EXPECT_EQ(got[i].Pos, cases[i].Pos) << i;
  }
}

TEST_F(SpindleLoadRecord, TheStepOfAnAxisIsItsStepLengthAfterItsDivider) {
  XOptions.HStep = 0x021;  // X halved, Y quartered
  EXPECT_EQ(TSpindleLoad::OptionStepLens(), (std::array<int32_t, 3>{800, 200, 400}));
}

TEST_F(SpindleLoadRecord, TheUserInterfaceReadsWhileTheWorkThreadAppends) {
  ASSERT_TRUE(gSpindleLoad.Reset());
  gSpindleLoad.SetBase(40);
  // Enough appends to grow the array past its first run while the reader copies it.
  constexpr int kStates = 300000;
  std::atomic<bool> done{false};
  std::thread work([&done] {
    for (int i = 0; i < kStates; ++i) gSpindleLoad.AddSample(At(i % 4, 41 + i % 2));
    done = true;
  });
  while (!done) {
    const TSpindleLoadSnapshot s = gSpindleLoad.Snapshot();
    for (size_t i = 1; i < s.Samples.size(); ++i)
      ASSERT_NE(s.Samples[i].Load(), s.Samples[i - 1].Load());
    EXPECT_GE(gSpindleLoad.Color(42).G, 0.0);
    std::this_thread::yield();
  }
  work.join();
  EXPECT_EQ(gSpindleLoad.SampleCount(), static_cast<size_t>(kStates));
}

TEST_F(SpindleLoadRecord, RunsAreCopiedWhileTheWorkThreadAppendsUntilTheRecordIsMadeAgain) {
  ASSERT_TRUE(gSpindleLoad.Reset());
  gSpindleLoad.SetBase(40);
  const TSpindleLoadSnapshot scale = gSpindleLoad.Scale();
  EXPECT_TRUE(scale.Exists);
  EXPECT_TRUE(scale.Samples.empty());
  EXPECT_EQ(scale.FullScale, 120);
  constexpr int kStates = 200000;
  std::atomic<bool> done{false};
  std::thread work([&done] {
    for (int i = 0; i < kStates; ++i) gSpindleLoad.AddSample(At(i % 4, 41 + i % 2));
    done = true;
  });
  // The drawing side reads runs of a few samples at a time; each run is whole and in order.
  size_t taken = 0;
  TSpndA run[7];
  int lastLoad = 0;
  const auto readRuns = [&] {
    for (;;) {
      const size_t n = gSpindleLoad.CopySamples(scale.Generation, taken, run, std::size(run));
      if (n == 0) return;
      for (size_t i = 0; i < n; ++i) {
        EXPECT_NE(run[i].Load(), lastLoad);
        lastLoad = run[i].Load();
      }
      taken += n;
    }
  };
  while (!done) {
    readRuns();
    std::this_thread::yield();
  }
  work.join();
  readRuns();
  EXPECT_EQ(taken, static_cast<size_t>(kStates));
  EXPECT_EQ(gSpindleLoad.Scale().Count, static_cast<size_t>(kStates));
  // A record made again, or dropped, answers no more runs to a reader of the old one.
  ASSERT_TRUE(gSpindleLoad.Reset());
  gSpindleLoad.SetBase(40);
  gSpindleLoad.AddSample(At(0, 50));
  EXPECT_EQ(gSpindleLoad.CopySamples(scale.Generation, 0, run, 1), 0u);
  const uint64_t fresh = gSpindleLoad.Scale().Generation;
  EXPECT_EQ(gSpindleLoad.CopySamples(fresh, 0, run, 1), 1u);
  gSpindleLoad.Drop();
  EXPECT_EQ(gSpindleLoad.CopySamples(fresh, 0, run, 1), 0u);
  EXPECT_FALSE(gSpindleLoad.Scale().Exists);
}

}  // namespace
