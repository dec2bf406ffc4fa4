#include "document/work_layers/layer_work_time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "document/work_layer_test_env.h"

namespace {

using LayerWorkTime = TWorkLayerTest;

TEST(WorkTimeText, RoundsStartedMinutesUp) {
  const struct {
    int64_t ms;
    const char* text;
  } cases[] = {
      {3599001, ": 01:00"},  // 59 min 59 s: the hour is full
      {59000, ": 00:01"},
      {60000, ": 00:01"},
      {500, ": 00:00"},  // below a second nothing is rounded up
      {61000, ": 00:02"},
      {7200000, ": 02:00"},
      {360000000 + 60000, ": 100:01"},
      {0, ""},
      {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatWorkTimeText(c.ms), c.text) << c.ms;
}

TEST_F(LayerWorkTime, FramesDirtyStoresOnlyRealTimes) {
  const struct {
    int32_t low, high;
    int64_t expected;
  } cases[] = {
      {1234, 0, 1234},           // known time
      {-1, -1, -1},              // unknown time
      {-2, -1, 777},             // only marks the frames
      {5, -1, 777},              // negative high word: not a time
      {0, 1, int64_t{1} << 32},  // the high word counts
      {-1, 0, 0xffffffffLL},     // the low word is unsigned
  };
  const int slot = AddRasterLayer();
  for (const auto& c : cases) {
    gLayers->GetLyr(slot).WorkTime = 777;
    gLayers->FramesDirtyMask = 0;
    gLayers->SetLyrFramesDirty(slot, c.low, c.high);
    EXPECT_EQ(WorkTimeOf(slot), c.expected) << c.low << "," << c.high;
    EXPECT_EQ(gLayers->FramesDirtyMask, 1u << slot);
  }
}

TEST_F(LayerWorkTime, FramesDirtySlotRules) {
  AddRasterLayer();
  const int cur = AddRasterLayer();
  gLayers->SetCurLyr(1, true);
  gLayers->FramesDirtyMask = 0;
  gLayers->SetLyrFramesDirty(-1, 10, 0);
  EXPECT_EQ(gLayers->FramesDirtyMask, 1u << cur);
  EXPECT_EQ(WorkTimeOf(cur), 10);

  // Slot 30 marks every slot and never touches a time.
  gLayers->SetLyrFramesDirty(MAX_N_LAYERS, 99, 0);
  EXPECT_EQ(gLayers->FramesDirtyMask, ALL_LAYERS_MASK);
  EXPECT_EQ(WorkTimeOf(cur), 10);
  for (int slot = 0; slot < MAX_N_LAYERS; ++slot)
    if (slot != cur) {
      EXPECT_EQ(WorkTimeOf(slot), -1) << slot;
    }

  gLayers->FramesDirtyMask = 0;
  for (int bad : {31, 1000, -2, -100}) gLayers->SetLyrFramesDirty(bad, 1, 0);
  EXPECT_EQ(gLayers->FramesDirtyMask, 0u);
}

TEST_F(LayerWorkTime, MakingALayerCurrentMarksItsFramesOnly) {
  AddRasterLayer();
  const int slot = AddRasterLayer();
  gLayers->GetLyr(slot).WorkTime = 4000;
  gLayers->FramesDirtyMask = 0;
  ASSERT_TRUE(gLayers->SetCurLyr(1, true));
  EXPECT_EQ(gLayers->FramesDirtyMask, 1u << slot);
  EXPECT_EQ(WorkTimeOf(slot), 4000);
}

TEST_F(LayerWorkTime, InvalidateForgetsKnownTimes) {
  const std::vector<int> s = AddLayers(3);
  gLayers->GetLyr(s[0]).WorkTime = 1000;
  gLayers->GetLyr(s[2]).WorkTime = 3000;
  gLayers->FramesDirtyMask = 0;
  gLayers->InvalidateLyrFrames(&gLayers->GetLyr(s[2]));
  EXPECT_EQ(WorkTimeOf(s[2]), -1);
  EXPECT_EQ(gLayers->FramesDirtyMask, 1u << s[2]);

  gLayers->GetLyr(s[2]).WorkTime = 3000;
  gLayers->FramesDirtyMask = 0;
  gLayers->InvalidateLyrFrames(nullptr);
  for (int slot : s) EXPECT_EQ(WorkTimeOf(slot), -1);
  // Only layers whose time was known are marked.
  EXPECT_EQ(gLayers->FramesDirtyMask, (1u << s[0]) | (1u << s[2]));
}

TEST_F(LayerWorkTime, TotalCountsUsedVisibleLayers) {
  EXPECT_EQ(gLayers->GetTotalWorkTime(), -1);  // no layers
  const int a = AddRasterLayer(), b = AddRasterLayer(), hidden = AddRasterLayer();
  gLayers->GetLyr(hidden).Flags &= ~LF_VISIBLE;
  gLayers->GetLyr(a).WorkTime = 60000;
  EXPECT_EQ(gLayers->GetTotalWorkTime(), -1);  // b unknown
  gLayers->GetLyr(b).WorkTime = 1500;
  EXPECT_EQ(gLayers->GetTotalWorkTime(), 61500);  // the hidden layer's unknown time is ignored

  gLayers->FormatWorkTime();
  ASSERT_EQ(Work.TimeLabels.size(), 1u);
  EXPECT_EQ(Work.TimeLabels.back(), ": 00:02");
  XOptions.Mode = MD_MILL;
  gLayers->FormatWorkTime();
  EXPECT_EQ(Work.TimeLabels.size(), 1u);
}

TEST_F(LayerWorkTime, FlushRepaintsOneRowOrAll) {
  const std::vector<int> s = AddLayers(3);
  for (int slot : s) gLayers->GetLyr(slot).Flags |= LF_VISIBLE;
  ASSERT_TRUE(gLayers->SetCurLyr(0, true));
  gLayers->GetLyr(s[0]).WorkTime = -1;
  FlushLyrFramesDirty();
  LayersPanel.RepaintedRows.clear();
  Work.ShownTimes.clear();
  Work.TimeLabels.clear();

  FlushLyrFramesDirty();  // nothing marked: nothing happens
  EXPECT_TRUE(LayersPanel.RepaintedRows.empty());
  EXPECT_TRUE(Work.TimeLabels.empty());

  gLayers->SetLyrFramesDirty(s[2], 2000, 0);
  FlushLyrFramesDirty();
  EXPECT_EQ(LayersPanel.RepaintedRows, std::vector<int>{2});
  EXPECT_TRUE(Work.ShownTimes.empty());  // not the current layer
  EXPECT_EQ(Work.TimeLabels.size(), 1u);
  EXPECT_EQ(gLayers->FramesDirtyMask, 0u);

  LayersPanel.RepaintedRows.clear();
  gLayers->SetLyrFramesDirty(s[1], 1000, 0);
  gLayers->SetLyrFramesDirty(s[0], -1, -1);
  FlushLyrFramesDirty();
  EXPECT_EQ(LayersPanel.RepaintedRows, std::vector<int>{-1});
  EXPECT_EQ(Work.ShownTimes, std::vector<int64_t>{0});  // the current layer's unknown time

  // Marks of unused slots repaint nothing.
  LayersPanel.RepaintedRows.clear();
  gLayers->SetLyrFramesDirty(20, 5, 0);
  FlushLyrFramesDirty();
  EXPECT_TRUE(LayersPanel.RepaintedRows.empty());
}

// The trace thread stores a raster layer's time while the user-interface thread flushes: a
// flush that takes the mark always sees the time stored with it, so the last time shown is the
// last one stored and none is lost or torn.
TEST_F(LayerWorkTime, TraceThreadAndFlushShareTheLock) {
  const int a = AddRasterLayer();
  AddRasterLayer();
  ASSERT_TRUE(gLayers->SetCurLyr(0, true));
  FlushLyrFramesDirty();
  Work.ShownTimes.clear();
  constexpr int32_t kRounds = 20000;
  const auto timeOf = [](int32_t i) { return (int64_t{i} << 32) | (i * 3); };
  std::atomic<bool> done{false};
  std::thread trace([&] {
    for (int32_t i = 1; i <= kRounds; ++i) gLayers->SetLyrFramesDirty(a, i * 3, i);
    done = true;
  });
  while (!done) FlushLyrFramesDirty();
  trace.join();
  FlushLyrFramesDirty();
  ASSERT_FALSE(Work.ShownTimes.empty());
  EXPECT_EQ(Work.ShownTimes.back(), timeOf(kRounds));
  for (size_t i = 0; i < Work.ShownTimes.size(); ++i) {
    const int64_t t = Work.ShownTimes[i];
    EXPECT_EQ(t, timeOf(static_cast<int32_t>(t >> 32))) << "torn time " << t;
    if (i > 0) {
      EXPECT_GE(t, Work.ShownTimes[i - 1]);
    }
  }
  EXPECT_EQ(gLayers->FramesDirtyMask, 0u);
}

}  // namespace
