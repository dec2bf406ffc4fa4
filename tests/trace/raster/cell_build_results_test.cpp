#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_trace_fixture.h"

namespace {

using CellBuildResultsTest = CellTraceTest;

// A digest of everything a build gives: the cells in their order with their runs, entry moves
// and times, the trace's sums, and every frame made of it.
class TDigest {
 public:
  void Mix(int64_t v) { Value = (Value ^ static_cast<uint64_t>(v)) * 1099511628211ull; }
  void Mix(double v) {
    int64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Mix(bits);
  }
  uint64_t Value = 1469598103934665603ull;
};

// Dots of a light engraving: the tone runs from a few dots in a hundred to none, with dark
// blobs here and there, so that the map has many tiny cells and some large ones.
std::vector<std::string> LightPicture(int width, int height, uint32_t seed) {
  std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int bx = x % 90 - 45, by = y % 70 - 35;
      const bool blob = bx * bx + by * by < 150;
      const uint32_t tone = blob ? 2 : 12 + static_cast<uint32_t>((x * 7 + y * 3) % 60);
      if ((seed >> 16) % tone == 0) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
    }
  return rows;
}

// Every build of these pictures gives the trace it gave when its searches were first written,
// cell for cell, frame for frame and time for time; the searches may only get faster.
TEST_F(CellBuildResultsTest, BuildsGiveTheSameTraceAsBefore) {
  const struct {
    int width, height;
    uint32_t seed;
    bool rowsOnly;
    int unidir, twoWay, passes, rampTimeY;
    uint64_t digest;
  } cases[] = {
      {240, 300, 3, false, 0, 0, 1, 30, 0x999318014f8a3c39ull},
      {240, 300, 3, false, 0, 0, 1, 4000, 0x47af4c69a6b9c22ull},
      {240, 300, 3, false, 1, 0, 1, 4000, 0x7324eeb7fdc7ffa1ull},
      {240, 300, 3, false, 0, 1, 2, 4000, 0x75662f25d9a1da5eull},
      {240, 300, 3, true, 0, 0, 1, 4000, 0x9d10ca538909f3acull},
      {400, 180, 9, false, 0, 0, 3, 30, 0x97a4838df30ce9c2ull},
      {400, 180, 9, false, 0, 0, 1, 4000, 0x30f6174387aeb215ull},
      {400, 180, 9, false, 1, 0, 1, 30, 0x2d733914231f7d85ull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", rows only "
                                    << c.rowsOnly << ", unidir " << c.unidir << ", two-way "
                                    << c.twoWay << ", passes " << c.passes << ", ramp time "
                                    << c.rampTimeY);
    gFrameSet.IsUnidir = c.unidir;
    gFrameSet.IsTwoWay = c.twoWay;
    gFrameSet.NPasses = c.passes;
    t.RampTimeY = c.rampTimeY;
    SetMap(LightPicture(c.width, c.height, c.seed));
    ASSERT_EQ(Build(c.rowsOnly, 0), 1);
    TDigest d;
    d.Mix(int64_t{t.NOrdered});
    for (const TCell& cell : t.Cells) {
      for (const int64_t v : {int64_t{cell.y0}, int64_t{cell.nRows}, int64_t{cell.runCells},
                              int64_t{cell.runCells2}, int64_t{cell.dx}, int64_t{cell.dy},
                              int64_t{cell.reverse}, int64_t{cell.xFirst}})
        d.Mix(v);
      d.Mix(cell.moveTime);
      d.Mix(cell.rowsTime);
      for (const TRun& run : cell.runs) d.Mix(int64_t{run.start} * 65536 + run.count);
      for (const TRun& run : cell.runs2) d.Mix(int64_t{run.start} * 65536 + run.count);
    }
    for (const double v : {t.LinesMs, t.MovesMs, t.TotalMs, t.OrderedMs, t.DeferredMs}) d.Mix(v);
    for (const TFrame& f : Frames())
      for (const int64_t v : {int64_t{f.kind}, int64_t{f.flags}, int64_t{f.x}, int64_t{f.y},
                              int64_t{f.line}, int64_t{f.time}, int64_t{f.dx}, int64_t{f.dy},
                              int64_t{f.dz}})
        d.Mix(v);
    EXPECT_EQ(d.Value, c.digest) << std::hex << "0x" << d.Value << "ull";
    t.Map = nullptr;
  }
}

}  // namespace
