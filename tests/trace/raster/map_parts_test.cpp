#include "common/system/for_parts.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/system/usable_processors.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"

namespace {

// Holds the calling thread (and the threads it starts) to its first usable processor while it
// lives, so that the passes run in one part as on a machine of one processor.
class TOneProcessor {
 public:
  TOneProcessor() {
    sched_getaffinity(0, sizeof Saved, &Saved);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &Saved)) {
        CPU_SET(c, &one);
        break;
      }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~TOneProcessor() { sched_setaffinity(0, sizeof Saved, &Saved); }
  TOneProcessor(const TOneProcessor&) = delete;
  TOneProcessor& operator=(const TOneProcessor&) = delete;

 private:
  cpu_set_t Saved;
};

// A map of scattered dots of varying density, broken lines, a band of empty rows and a few
// empty columns, so that every pass has gaps to bridge and spans to fill.
void MakeBusyMap(TBmpTrace& t, int32_t width, int32_t rows) {
  t.MapInMemory = true;
  ASSERT_EQ(t.WriteFilledRows(width, rows, CM_EMPTY), 1);
  t.TraceMode = 1;
  t.CellSize = 1600;
  uint32_t state = 2024;
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* row = t.MapRow(y);
    if (y > rows / 3 && y < rows / 3 + 40) continue;
    const uint32_t density = 1 + static_cast<uint32_t>(y % 97);
    for (int32_t x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      if (x % 501 < 7) continue;
      if ((state >> 24) % 200 < density)
        row[x] = (state & 1) ? CM_DOT : 200;
      else if ((state >> 20) % 50 == 0)
        row[x] = 3;
    }
    if (y % 211 == 0) std::memset(row + width / 4, CM_DOT, static_cast<size_t>(width / 3));
  }
}

std::vector<uint8_t> MapBytes(const TBmpTrace& t) {
  return std::vector<uint8_t>(t.Map, t.Map + t.MapSize);
}

TEST(MapPartsTest, EveryItemIsWorkedOnceInNoMoreThanFourParts) {
  const struct {
    int32_t Count;
    int64_t ItemBytes;
  } cases[] = {{0, 100}, {1, 100}, {7, 1}, {5000, 4000}, {3, int64_t{64} << 20}, {4097, 16384}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Count);
    std::vector<std::atomic<int>> seen(static_cast<size_t>(c.Count));
    std::atomic<int> parts{0};
    ForParts(c.Count, c.ItemBytes, [&](int32_t first, int32_t end) {
      EXPECT_LE(first, end);
      ++parts;
      for (int32_t i = first; i < end; ++i) ++seen[static_cast<size_t>(i)];
    });
    for (const auto& s : seen) ASSERT_EQ(s.load(), 1);
    EXPECT_LE(parts.load(), 4);
    EXPECT_GE(parts.load(), c.Count > 0 ? 1 : 0);
    if (int64_t{c.Count} * c.ItemBytes < (int64_t{8} << 20)) {
      EXPECT_LE(parts.load(), 1);
    }
  }
}

// The passes that share the map out over threads leave it as one thread does, cell for cell.
TEST(MapPartsTest, TheBridgingPassesInPartsGiveWhatOneThreadGives) {
  TTempHome home;
  const struct {
    const char* Name;
    int32_t Width, Rows;
    double XGapMm, YGapMm;
    bool SecondPass, Spans;
  } cases[] = {
      {"wide, two passes", 4099, 3001, 1.0, 2.0, true, false},
      {"tall, spans first", 1203, 9000, 0.6, 12.0, true, true},
      {"one pass, long gaps", 3000, 3000, 1000000.0, 4.0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBmpTrace alone("imgcs.kwv"), parted("imgcs.kwv");
    MakeBusyMap(alone, c.Width, c.Rows);
    MakeBusyMap(parted, c.Width, c.Rows);
    {
      const TOneProcessor one;
      ASSERT_EQ(UsableProcessors(), 1);
      if (c.Spans) alone.FillRowSpans();
      alone.BridgeGaps(c.XGapMm, c.YGapMm, c.SecondPass);
    }
    if (c.Spans) parted.FillRowSpans();
    parted.BridgeGaps(c.XGapMm, c.YGapMm, c.SecondPass);
    EXPECT_TRUE(MapBytes(alone) == MapBytes(parted));
  }
}

// A stop asked before the passes leaves the map as it was, in parts as in one.
TEST(MapPartsTest, AStoppedPassChangesNothing) {
  TTempHome home;
  TBmpTrace t("imgcs.kwv");
  MakeBusyMap(t, 4000, 3000);
  const std::vector<uint8_t> before = MapBytes(t);
  t.OwnStop = true;
  t.FillRowSpans();
  t.BridgeRows(10, true);
  t.ReplaceValue(CM_EMPTY, CM_FILLED, nullptr);
  EXPECT_TRUE(MapBytes(t) == before);
}

}  // namespace
