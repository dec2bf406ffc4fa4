/*
 * Checks how a trace builder's cell map is filled: by rows, columns and points, from raster
 * frames, from pictures, from a vector layer's preview and from a region, and how its work file
 * comes and goes. Expected maps are written as text and compared with what MapText reads back from
 * the builder. The raster tests put their frames into the global list gFrameSet.Lists[TR_BMP],
 * which the fixture clears after each test. Filling methods answer 1 on success and 0 when they
 * are stopped, refused or cannot make the map.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/layers/layer.h"
#include "document/layers/layer_flags.h"
#include "support/temp_home.h"
#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"
#include "trace/raster/memory_picture.h"
#include "trace/raster/trace_key_guard.h"
#include "trace/trace_kinds.h"

namespace {

// Every failure of stat counts as no file, including a path that leads through a plain file as if
// it were a folder.
bool MapFileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Members are destroyed in reverse order, so Trace goes first and can delete its work file while
// the temporary home is still there. Keep Home declared before it.
class ContourMapDrawTest : public ::testing::Test {
 protected:
  void TearDown() override { gFrameSet.Lists[TR_BMP].Clear(); }
  TTempHome Home;
  TTraceKeyGuard Key;
  TBmpTrace Trace{"imgc.kwv"};
};

// FillRow takes value, column, row and count, DrawColumn takes column, row and count. Clipping
// must shorten the count, not just move the start: three cells from column -2 reach columns -2..0,
// so one cell is left in the map.
TEST_F(ContourMapDrawTest, RowsAndColumnsAreClippedToTheMap) {
  const struct {
    const char* name;
    std::function<void(TBmpTrace&)> draw;
    TMapText want;
  } cases[] = {
      {"a row inside", [](TBmpTrace& t) { t.FillRow(CM_DOT, 1, 1, 3); },
       {"......", ".###..", "......"}},
      {"a row from the left of the map", [](TBmpTrace& t) { t.FillRow(CM_BRIDGED, -2, 0, 3); },
       {"B.....", "......", "......"}},
      {"a row wholly left of the map", [](TBmpTrace& t) { t.FillRow(CM_DOT, -3, 0, 3); },
       {"......", "......", "......"}},
      {"a row past the right edge", [](TBmpTrace& t) { t.FillRow(CM_DOT, 4, 2, 9); },
       {"......", "......", "....##"}},
      {"rows above and below the map",
       [](TBmpTrace& t) {
         t.FillRow(CM_DOT, 0, -1, 6);
         t.FillRow(CM_DOT, 0, 3, 6);
       },
       {"......", "......", "......"}},
      {"a column from above the map", [](TBmpTrace& t) { t.DrawColumn(2, -1, 3); },
       {"..#...", "..#...", "......"}},
      {"a column past the bottom", [](TBmpTrace& t) { t.DrawColumn(0, 1, 10); },
       {"......", "#.....", "#....."}},
      {"columns beside the map",
       [](TBmpTrace& t) {
         t.DrawColumn(-1, 0, 3);
         t.DrawColumn(6, 0, 3);
       },
       {"......", "......", "......"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(MakeMap(Trace, {"......", "......", "......"}));
    c.draw(Trace);
    EXPECT_EQ(MapText(Trace), c.want) << c.name;
  }
}

// Despite their names, CellsPerStepX and CellsPerStepY divide: a cell is 2 steps wide and 3 high
// here, so point (5, 7) falls into column 5 / 2 = 2 and row 7 / 3 = 2.
TEST_F(ContourMapDrawTest, StepPointsFallIntoTheirCellsFlippedOrNot) {
  ASSERT_TRUE(MakeMap(Trace, {"....", "....", "....", "...."}));
  Trace.CellsPerStepX = 2;
  Trace.CellsPerStepY = 3;
  Trace.PlotStepPoint(5, 7);   // cell (2, 2)
  Trace.PlotStepPoint(9, 0);   // column 4: outside
  Trace.PlotStepPoint(0, 12);  // row 4: outside
  EXPECT_EQ(MapText(Trace), (TMapText{"....", "....", "..#.", "...."}));
  // Flipping applies only to points plotted from here on. The dot already at (2, 2) stays, and
  // step (0, 0) lands beside it in row 4 - 1 - 0 - 1 = 2.
  Trace.FlipRows = true;
  Trace.FlipOffset = 1;  // row r becomes 4 - 1 - r - 1
  Trace.PlotStepPoint(0, 0);
  Trace.PlotStepPoint(7, 8);  // row 2 becomes 0
  EXPECT_EQ(MapText(Trace), (TMapText{"...#", "....", "#.#.", "...."}));
}

// The expected cells follow from two separate roundings. The position is cut toward zero, the
// corner is rounded to the nearest cell (2 and 3), and then they are subtracted. Steps (3, 7) are
// 1.5 and 1.75 cells, cut to 1 and 1, which gives (-1, -2); rounding the difference once would
// give (0, -1).
TEST_F(ContourMapDrawTest, MachineStepsBecomeCellsOfTheWorkRegion) {
  Trace.EffStepX = 32;
  Trace.EffStepY = 16;
  Trace.CellSize = 64;
  gFrameSet.CpStep = 40;
  gFrameSet.Rect = {3, 5, 100, 100};  // 1.875 and 3.125 cells from the picture's corner
  const struct {
    Txy steps, want;
  } cases[] = {{{10, 20}, {3, 2}}, {{0, 0}, {-2, -3}}, {{-3, 0}, {-3, -3}}, {{3, 7}, {-1, -2}}};
  for (const auto& c : cases) {
    const Txy cell = Trace.StepsToCell(c.steps);
    EXPECT_EQ(cell.x, c.want.x) << c.steps.x;
    EXPECT_EQ(cell.y, c.want.y) << c.steps.y;
  }
}

// The raster trace's frames: steps are cells (16 units each).
class ContourMapRasterTest : public ContourMapDrawTest {
 protected:
  // A frame's x and y are where it ends, and a line starts where the frame before it ended. The
  // order of the add calls is therefore part of the data: moving one changes the lines after it.
  void SetUp() override {
    Trace.EffStepX = Trace.EffStepY = Trace.CellSize = 16;
    gFrameSet.CpStep = 16;
    gFrameSet.Rect = {0, 0, 10, 5};
    Trace.RampStepsWork = 1;
    Trace.RampCells = 1;
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.InitArray();
    const auto add = [&list](int16_t kind, uint16_t flags, int32_t x, int32_t y, int32_t dx,
                             int32_t dy) {
      TFrame f{};
      f.kind = kind;
      f.flags = flags;
      f.x = x;
      f.y = y;
      if (kind == FRM_MOVE) {
        f.dx = dx;
        f.dy = dy;
      }
      // Setting the frame at index GetCount() appends it.
      list.SetFrame(list.GetCount(), f);
    };
    add(FRM_MOVE, 0, 0, 1, 0, 1);             // the way to the first line: not drawn
    add(FRM_LINE, FRF_FWD, 8, 1, 0, 0);       // (0, 1) to (8, 1)
    add(FRM_MOVE, 0, 8, 3, 0, 2);             // down two rows, Y first
    add(FRM_LINE, 0, 0, 3, 0, 0);             // back to (0, 3)
    add(FRM_MOVE, FRF_XFIRST, 3, 4, 3, 1);    // to (3, 4), X first
  }
};

TEST_F(ContourMapRasterTest, LinesAndMovesAreDrawn) {
  // Without the run-up the lines lose a cell at each end and the moves start where the
  // engraving stopped.
  Trace.Width = 10;
  // No map is made beforehand; DrawRasterFrames makes its own from Width and Rows, so both must be
  // set before the call.
  Trace.Rows = 5;
  ASSERT_EQ(Trace.DrawRasterFrames(false), 1);
  EXPECT_EQ(MapText(Trace),
            (TMapText{"..........", ".#######..", ".......#..", ".#########", "....#....."}));
}

TEST_F(ContourMapRasterTest, RunUpsAreDrawnApart) {
  // Everything one cell to the right; the move down from the first line covers its run-up.
  Trace.Width = 12;
  Trace.Rows = 5;
  // Frames are drawn in order, later ones over earlier ones. The second line's run-up at its left
  // end, column 1 of row 3, is covered by the last move, which leaves from there. Only the run-ups
  // where the lines begin stay visible as R.
  ASSERT_EQ(Trace.DrawRasterFrames(true), 1);
  EXPECT_EQ(MapText(Trace), (TMapText{"............", ".R########..", ".........#..",
                                      ".########R..", "....#......."}));
}

TEST_F(ContourMapDrawTest, PicturesLoadAtTheirPlace) {
  std::vector<uint8_t> bytes;
  TImgBuf picture;
  SetMemoryPicture(picture, bytes, {{255, 0, 1}, {0, 3, 255}});
  const struct {
    const char* name;
    int x0, y0, right, bottom;
    bool enlarge, flip;
    uint8_t fill;
    TMapText want;
  } cases[] = {
      {"as it is", 0, 0, 0, 0, false, false, 0, {"#.1", ".3#"}},
      {"flipped", 0, 0, 0, 0, false, true, 0, {".3#", "#.1"}},
      {"in an enlarged map", 1, 1, 1, 0, true, false, 2,
       {"222222", "2#.122", "2.3#22", "222222"}},
      {"cut at the map's edges", 2, 1, 0, 0, false, false, 0, {"...", "..#"}},
      {"from the left of the map", -1, 0, 0, 0, false, false, 3, {".13", "3#3"}},
  };
  for (const auto& c : cases) {
    Trace.InitFromImage(false, &picture, nullptr);
    // An enlarged map gets one more column and row than the margins ask for: 1 + 3 + 1 + 1 = 6
    // columns and 1 + 2 + 0 + 1 = 4 rows. Without enlarging, the map keeps the picture's size, and
    // whatever an offset pushes over an edge is lost.
    ASSERT_EQ(Trace.LoadLayerImage(c.x0, c.y0, c.right, c.bottom, c.enlarge, c.flip, c.fill), 1)
        << c.name;
    EXPECT_EQ(MapText(Trace), c.want) << c.name;
  }
}

// A picture large enough to be loaded in parts by several threads lands on the map as a small
// one does: every row once, at its place, from the file's or the memory's map alike; a stop
// asked before the load leaves no map.
TEST_F(ContourMapDrawTest, ALargePictureLoadsInPartsAsAWhole) {
  constexpr int kWidth = 4099, kHeight = 4101;
  TPictureRows rows(kHeight, std::vector<uint8_t>(kWidth));
  uint32_t state = 12345;
  for (auto& row : rows)
    for (uint8_t& v : row) {
      // The unsigned product wraps in a defined way, so each run gets the same picture.
      state = state * 1103515245u + 12345u;
      v = static_cast<uint8_t>(state >> 24);
    }
  std::vector<uint8_t> bytes;
  TImgBuf picture;
  SetMemoryPicture(picture, bytes, rows);
  const struct {
    const char* name;
    int x0, y0, right, bottom;
    bool enlarge, flip, inMemory;
    uint8_t fill;
  } cases[] = {
      {"as it is", 0, 0, 0, 0, false, false, true, 0},
      {"flipped, in the work file", 0, 0, 0, 0, false, true, false, 0},
      {"in an enlarged map", 3, 2, 1, 5, true, false, true, 7},
      {"from the left of the map and above it", -5, -3, 0, 0, false, true, true, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Trace.InitFromImage(false, &picture, nullptr);
    Trace.MapInMemory = c.inMemory;
    ASSERT_EQ(Trace.LoadLayerImage(c.x0, c.y0, c.right, c.bottom, c.enlarge, c.flip, c.fill), 1);
    ASSERT_EQ(Trace.Width, c.enlarge ? kWidth + c.x0 + c.right + 1 : kWidth);
    ASSERT_EQ(Trace.Rows, c.enlarge ? kHeight + c.y0 + c.bottom + 1 : kHeight);
    // Mismatches are counted and checked once, since an expectation per cell would run nearly 17
    // million times in each case.
    int wrong = 0;
    for (int y = 0; y < Trace.Rows; ++y) {
      // Map cell (x, y) shows picture cell (x - x0, y - y0). With y0 = -3 and flipping, map row 0
      // has i = 3 and shows picture row 4101 - 1 - 3 = 4097, while the last three map rows hold
      // the fill.
      const int i = y - c.y0;
      for (int x = 0; x < Trace.Width; ++x) {
        const int j = x - c.x0;
        const bool inside = i >= 0 && i < kHeight && j >= 0 && j < kWidth;
        const uint8_t want =
            inside ? rows[static_cast<size_t>(c.flip ? kHeight - 1 - i : i)][static_cast<size_t>(j)]
                   : c.fill;
        wrong += Trace.MapRow(y)[x] != want ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  // The stop is set only after all the loads, as it would make each of them answer 0.
  Trace.OwnStop = true;
  Trace.InitFromImage(false, &picture, nullptr);
  EXPECT_EQ(Trace.LoadLayerImage(0, 0, 0, 0, false, false, 0), 0);
  EXPECT_EQ(Trace.Map, nullptr);
  EXPECT_FALSE(MapFileExists(Trace.FileName));
}

TEST_F(ContourMapDrawTest, MapsThatCannotBeMadeAnswer0AndLeaveNoFile) {
  std::vector<uint8_t> bytes;
  TImgBuf picture;
  SetMemoryPicture(picture, bytes, {{255, 0}, {0, 255}});
  Trace.InitFromImage(false, &picture, nullptr);
  // The data folder's place is taken by a plain file.
  const std::string blocker = Home.File("blocker");
  { std::ofstream(blocker) << "x"; }
  // A path below a plain file cannot be created by any user, so this fails even when the tests run
  // as root, where a write-protected folder would not stop them.
  Trace.FileName = blocker + "/imgc.kwv";
  EXPECT_EQ(Trace.LoadLayerImage(0, 0, 0, 0, false, false, 0), 0);
  EXPECT_EQ(Trace.Map, nullptr);
  EXPECT_EQ(Trace.DrawRasterFrames(false), 0);
  EXPECT_FALSE(MapFileExists(Trace.FileName));
  // Too large to be mapped: the file is made and deleted again.
  Trace.FileName = Home.File("imgc.kwv");
  // The product of the two sizes, about 4.6e18, still fits a signed 64-bit number, so it is the
  // mapping that fails and not the arithmetic.
  EXPECT_EQ(Trace.WriteFilledRows(INT32_MAX, INT32_MAX, 0), 0);
  EXPECT_EQ(Trace.Map, nullptr);
  EXPECT_FALSE(MapFileExists(Trace.FileName));
  // No picture: nothing to load.
  Trace.Picture = nullptr;
  EXPECT_EQ(Trace.LoadLayerImage(0, 0, 0, 0, false, false, 0), 0);
}

TEST_F(ContourMapDrawTest, MapsOfMoreThanFourGigabytesAreAddressedWhole) {
  // 70000 x 70000 cells: a sparse file, of which only the last cell's page is touched.
  ASSERT_EQ(Trace.WriteFilledRows(70000, 70000, 0), 1);
  // 4900000000 is above 2^32 = 4294967296, so a size or offset held in 32 bits would wrap to
  // 605032704 and the write below would land in the wrong row.
  EXPECT_EQ(Trace.MapSize, size_t{4900000000});
  Trace.MapRow(69999)[69999] = CM_DOT;
  EXPECT_EQ(Trace.Map[size_t{4900000000} - 1], CM_DOT);
  EXPECT_EQ(Trace.Map[size_t{4900000000} - 1 - 70000], CM_EMPTY);
}

TEST_F(ContourMapDrawTest, TheWorkFileGoesWithItsBuilder) {
  std::string path;
  {
    TBmpTrace t("imgcs.kwv");
    ASSERT_EQ(t.CreateEmpty(10, 10, 1, CM_DOT), 1);
    // The path is copied out because the builder is gone by the time the file is looked for.
    path = t.FileName;
    EXPECT_TRUE(MapFileExists(path));
    // A failed step leaves the map as it was; the file still goes when the builder does.
    t.OwnStop = true;
    EXPECT_EQ(t.WriteFilledRows(4, 4, CM_DOT), 0);
  }
  EXPECT_FALSE(MapFileExists(path));
}

TEST_F(ContourMapDrawTest, AVectorLayersPreviewBecomesTheMap) {
  TLayer layer;
  layer.Flags = LF_USED | LF_VECTOR;
  layer.PreviewScale = 25.4;  // micrometres a pixel: cells of 406 units (25.4 x 16 rounded)
  auto preview = std::make_shared<TLyrPreview>();
  preview->Width = 3;
  preview->Height = 2;
  // The 77s are row padding and must not reach the map. They would show up if rows were read 3
  // bytes apart instead of 4.
  preview->Pixels = {255, 0, 1, 77, 0, 3, 255, 77};  // rows padded to 4 bytes
  layer.Preview = preview;
  // Both values are set to something other than 0 so that the checks below prove the load resets
  // them.
  Trace.TraceMode = 1;
  Trace.RampCells = 5;
  ASSERT_EQ(Trace.LoadVecLayerPreview(layer), 1);
  EXPECT_EQ(MapText(Trace), (TMapText{"#.1", ".3#"}));
  EXPECT_EQ(Trace.CellSize, 406);
  EXPECT_EQ(Trace.TraceMode, 0);
  EXPECT_EQ(Trace.RampCells, 0);
  EXPECT_EQ(Trace.Layer, &layer);

  const struct {
    const char* name;
    uint32_t flags;
    bool withPreview;
  } refused[] = {
      {"a raster layer", LF_USED | LF_RASTER, true},
      {"an unused vector layer", LF_VECTOR, true},
      {"no preview to be had", LF_USED | LF_VECTOR, false},
  };
  // Each case breaks one condition and keeps the others, so a refusal can be put down to that
  // condition alone.
  for (const auto& c : refused) {
    layer.Flags = c.flags;
    layer.Preview = c.withPreview ? preview : nullptr;
    EXPECT_EQ(Trace.LoadVecLayerPreview(layer), 0) << c.name;
  }
  // The flags are made valid again, which leaves the empty preview as the only ground for
  // refusing.
  layer.Flags = LF_USED | LF_VECTOR;
  layer.Preview = std::make_shared<TLyrPreview>();
  EXPECT_EQ(Trace.LoadVecLayerPreview(layer), 0) << "an empty preview";
}

TEST_F(ContourMapDrawTest, RegionsFillTheAreaOrThePicturesDots) {
  std::vector<uint8_t> bytes;
  TImgBuf picture;
  SetMemoryPicture(picture, bytes, {{1, 0, 0, 9}, {0, 0, 5, 0}});
  TLayer layer;
  layer.Material.CpStep = 8;  // two pixels a cell
  const struct {
    const char* name;
    bool whole, fromImage;
    TMapText want;
  } cases[] = {
      {"the whole area", true, true, {"###..", "###..", "....."}},
      {"the picture's dots", false, true, {"##...", ".....", "....."}},
      {"neither", false, false, {".....", ".....", "....."}},
  };
  for (const auto& c : cases) {
    Trace.Width = 5;
    Trace.Rows = 3;
    Trace.CellSize = 16;
    Trace.Picture = &picture;
    Trace.Layer = &layer;
    // The region is 53 x 32 units, and 53 / 16 is cut to 3 cells, so the whole area is 3 x 2 cells
    // of the 5 x 3 map. It also wins when both flags are set. From the picture, a cell is marked
    // if any of its 2 x 2 pixels is not zero: 9 and 5 both fall into cell (1, 0).
    ASSERT_EQ(Trace.FillFromRegion(c.whole, c.fromImage, 3 * 16 + 5, 2 * 16), 1) << c.name;
    EXPECT_EQ(MapText(Trace), c.want) << c.name;
  }
}

}  // namespace
