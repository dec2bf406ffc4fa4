/*
 * Checks where the cell map of a raster trace is kept and what is loaded into it. The map holds
 * one byte for each cell, in a mapped work file or in plain memory, and the tests follow it from
 * creation through replacement, failure and release to the deletion of the file. The load tests
 * turn picture pixels into dots through LoadCellMap, which depends on the trace's own fields and
 * on the global gFrameSet, so SetUpLoad sets both before a load. The last test passes one map from
 * build to build through TCellMapKeep.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

#include "common/system/available_memory.h"
#include "document/layers/layer.h"
#include "raster/material/material.h"
#include "raster/pictures/img_file.h"
#include "support/temp_home.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_keep.h"
#include "trace/raster/cell_map_text.h"
#include "trace/raster/memory_picture.h"
#include "trace/raster/trace_key_guard.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// A missing file gives -1, so it can't be taken for a file of length zero.
int64_t FileSize(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// The order of the members matters: Home is built first, so that the trace names its work file
// inside it, and destroyed last, after the trace has gone.
class CellMapFileTest : public ::testing::Test {
 protected:
  TTempHome Home;
  TTraceKeyGuard Key;
  TBmpTrace Trace{"imgp.kwv"};
};

// Each side is divided by the cell size, rounded down, and gets one cell more: 99 by 20 at 10
// gives 9 + 1 = 10 by 2 + 1 = 3 cells. Even a size of 0 by 0 therefore makes a map of one cell.
TEST_F(CellMapFileTest, AnEmptyMapIsAMappedWorkFile) {
  const struct {
    int Width, Height, Cell;
    uint8_t Value;
    int MapWidth, MapRows;
  } cases[] = {
      {10, 5, 2, 7, 6, 3},
      {0, 0, 1, 0, 1, 1},
      {99, 20, 10, CM_DOT, 10, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    ASSERT_EQ(Trace.CreateEmpty(c.Width, c.Height, c.Cell, c.Value), 1);
    EXPECT_EQ(Trace.Width, c.MapWidth);
    EXPECT_EQ(Trace.Rows, c.MapRows);
    EXPECT_EQ(FileSize(Trace.FileName), int64_t{c.MapWidth} * c.MapRows);
    for (int y = 0; y < Trace.Rows; ++y)
      for (int x = 0; x < Trace.Width; ++x) ASSERT_EQ(Trace.MapRow(y)[x], c.Value);
  }
  Trace.Free();
  EXPECT_EQ(Trace.Map, nullptr);
  EXPECT_FALSE(Exists(Trace.FileName));
}

TEST_F(CellMapFileTest, AMapInMemoryReadsAsANewFileDoesAndLeavesNoFile) {
  Trace.MapInMemory = true;
  const struct {
    int Width, Height, Cell;
    uint8_t Value;
  } cases[] = {{10, 5, 2, 7}, {0, 0, 1, 0}, {99, 20, 10, CM_DOT}, {3000, 1500, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    ASSERT_EQ(Trace.CreateEmpty(c.Width, c.Height, c.Cell, c.Value), 1);
    EXPECT_EQ(Trace.MapSize, size_t(Trace.Width) * size_t(Trace.Rows));
    EXPECT_EQ(Trace.File, nullptr);
    EXPECT_FALSE(Exists(Trace.FileName));
    for (int y = 0; y < Trace.Rows; ++y)
      for (int x = 0; x < Trace.Width; ++x) ASSERT_EQ(Trace.MapRow(y)[x], c.Value);
    // Writing the last cell shows that the whole map is writable. A further round expects its own
    // value everywhere, so the mark must not survive into it.
    Trace.MapRow(Trace.Rows - 1)[Trace.Width - 1] = 1;
  }
  // A map larger than any memory is refused, and nothing of the one before stays.
  EXPECT_EQ(Trace.WriteFilledRows(INT32_MAX, INT32_MAX, 0), 0);
  EXPECT_EQ(Trace.Map, nullptr);
  EXPECT_EQ(Trace.MapSize, 0u);
  // After the refusal the same trace can still make a map.
  ASSERT_EQ(Trace.WriteFilledRows(4, 2, 5), 1);
  Trace.Free();
  EXPECT_EQ(Trace.Map, nullptr);
  EXPECT_FALSE(Exists(Trace.FileName));
}

TEST_F(CellMapFileTest, AMapTooLargeForTheMemoryGoesToTheWorkFileAllTheSame) {
  Trace.MapInMemory = true;
  const uint64_t available = AvailableMemoryBytes();
  if (available >= (uint64_t{1} << 44)) GTEST_SKIP() << "the system tells no available memory";
  // As large as all the memory available: twice what a map in memory may take. The file is
  // sparse, and only its last cell's page is touched.
  constexpr int32_t kWidth = 1 << 20;
  // A row is 1 MiB, so the added row makes the map just larger than what is available: 8 GiB gives
  // 8193 rows. The skip above keeps the row count within 32 bits.
  const auto rows = static_cast<int32_t>(available / kWidth + 1);
  // The fill value must be 0 here: the unwritten parts of a sparse file read as zero, while
  // another value would have to be written to every cell.
  ASSERT_EQ(Trace.WriteFilledRows(kWidth, rows, 0), 1);
  EXPECT_NE(Trace.File, nullptr);
  EXPECT_EQ(FileSize(Trace.FileName), int64_t{kWidth} * rows);
  Trace.MapRow(rows - 1)[kWidth - 1] = CM_DOT;
  EXPECT_EQ(Trace.Map[Trace.MapSize - 1], CM_DOT);
  Trace.Free();
  EXPECT_FALSE(Exists(Trace.FileName));
}

TEST_F(CellMapFileTest, TheWorkFileIsNamedForTheConfigurationInTheDataFolder) {
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
  EXPECT_EQ(Trace.FileName.rfind(Home.Path, 0), 0u) << Trace.FileName;
  EXPECT_NE(Trace.FileName.find("/imgp"), std::string::npos);
  // The stem and the extension are kept, but the name must differ from the plain one.
  EXPECT_NE(Trace.FileName, Home.Path + "/vorblen/imgp.kwv");
  EXPECT_EQ(Trace.FileName.substr(Trace.FileName.size() - 4), ".kwv");
}

TEST_F(CellMapFileTest, ANewMapFileReplacesAndDeletesTheOldOne) {
  ASSERT_EQ(Trace.CreateEmpty(3, 3, 1, 0), 1);
  const std::string other = Home.File("other.kwv");
  auto file = TImgFile::Create(other);
  ASSERT_TRUE(file && file->SetLength(12));
  // The trace takes over the file: it unmaps and deletes the one it had, and from here on is the
  // one to delete the new file.
  EXPECT_EQ(Trace.SetMapFile(std::move(file)), 1);
  EXPECT_FALSE(Exists(Trace.FileName));
  EXPECT_EQ(Trace.MapSize, 12u);
  Trace.Map[11] = 9;

  // Passing no file reports failure, yet still releases and deletes the map held until now.
  EXPECT_EQ(Trace.SetMapFile(nullptr), 0);
  EXPECT_EQ(Trace.Map, nullptr);
  EXPECT_FALSE(Exists(other));

  // An empty file cannot be mapped: it is not kept.
  file = TImgFile::Create(other);
  ASSERT_TRUE(file);
  EXPECT_EQ(Trace.SetMapFile(std::move(file)), 0);
  EXPECT_EQ(Trace.Map, nullptr);
  EXPECT_FALSE(Exists(other));
}

TEST_F(CellMapFileTest, AMapWhoseFileCannotBeMadeFailsCleanly) {
  // The data folder's place is taken by a plain file: nothing can be created in it.
  const std::string blocker = Home.File("blocker");
  std::ofstream(blocker) << "x";
  Trace.FileName = blocker + "/imgp.kwv";
  EXPECT_EQ(Trace.CreateEmpty(10, 10, 1, 0), 0);
  EXPECT_EQ(Trace.Map, nullptr);

  std::vector<uint8_t> bytes;
  TImgBuf picture;
  SetMemoryPicture(picture, bytes, {{1, 0}, {0, 1}});
  Trace.Picture = &picture;
  Trace.CellSize = 100;
  Trace.Width = 2;
  Trace.Rows = 2;
  gFrameSet.Rect = {0, 0, 2, 2};
  EXPECT_EQ(Trace.LoadCellMap(), 0);
  EXPECT_EQ(Trace.Map, nullptr);
  // A failed load leaves the width as it was given.
  EXPECT_EQ(Trace.Width, 2);
}

TEST_F(CellMapFileTest, AFileThatCannotGrowIsDeleted) {
  // A file-size limit below the map: the file is made but cannot take the map's length.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the call fail with an error that the trace can handle.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // The map needs 1000 * 1000 bytes, far above 4096. Only the soft limit is lowered, since a
  // process without privileges could not raise the hard one again.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int made = Trace.CreateEmpty(999, 999, 1, CM_DOT);
  // The limit and the signal handler are put back before anything is checked, so a failed check
  // can't leave them in force for later tests.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(Trace.Map, nullptr);
  EXPECT_FALSE(Exists(Trace.FileName));
}

// A builder of the raster trace over a picture, set up as Init does it for these values.
void SetUpLoad(TBmpTrace& t, TImgBuf& picture, const TRect& rect, int gridPitch) {
  t.TraceMode = 0;
  t.Picture = &picture;
  t.CellSize = 100;
  t.GridPitch = gridPitch;
  // Set anew before each load, because a load adds the right margin to Width.
  t.Width = rect.right - rect.left;
  t.Rows = rect.bottom - rect.top;
  gFrameSet.Rect = rect;
  // Both masks at 0 mean no choice of tones: any nonzero pixel becomes a dot.
  gFrameSet.ToneMask0 = gFrameSet.ToneMask1 = 0;
  gFrameSet.MtMode = MT_DOT;
  gFrameSet.CombM = 1;
}

TEST_F(CellMapFileTest, PictureRowsBecomeDotsWithARightMargin) {
  std::vector<uint8_t> bytes;
  TImgBuf picture;
  SetMemoryPicture(picture, bytes,
                   {{9, 9, 9, 9, 9, 9},  //
                    {9, 0, 1, 0, 200, 9},
                    {9, 255, 0, 0, 3, 9},
                    {9, 9, 9, 9, 9, 9}});
  // The right and bottom edges are exclusive, so {1, 1, 5, 3} is 4 by 2 pixels. The margin is the
  // grid pitch over the cell size, rounded up: 150 / 100 gives 2 empty columns. Cells beyond the
  // picture are empty on any side.
  const struct {
    const char* Name;
    TRect Rect;
    int GridPitch;
    TMapText Out;
  } cases[] = {
      {"margin of one cell", {1, 1, 5, 3}, 100, {".o.o.", "o..o."}},
      {"margin rounded up", {1, 1, 5, 3}, 150, {".o.o..", "o..o.."}},
      {"no grid, no margin", {1, 1, 5, 3}, 0, {".o.o", "o..o"}},
      {"beyond the picture", {4, 2, 8, 5}, 100, {"oo...", "oo...", "....."}},
      {"left of and above the picture", {-2, -1, 2, 1}, 100, {".....", "..oo."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUpLoad(Trace, picture, c.Rect, c.GridPitch);
    ASSERT_EQ(Trace.LoadCellMap(), 1);
    EXPECT_EQ(MapText(Trace), c.Out);
    EXPECT_EQ(FileSize(Trace.FileName), int64_t{Trace.Width} * Trace.Rows);
  }
}

TEST_F(CellMapFileTest, ToneMasksKeepOnlyTheChosenTones) {
  std::vector<uint8_t> bytes;
  TImgBuf picture;
  // Tones by v >> 2: 1 (4, 7), 2 (8), 32 (128, 131), 33 (132), 63 (255), 0 (3).
  SetMemoryPicture(picture, bytes, {{4, 7, 8, 128, 131, 132, 255, 3, 0}});
  // Mask0 holds tones 0 to 31 and Mask1 tones 32 to 63, so tone 33 is bit 1 of Mask1. A pixel of 0
  // has tone 0 as well but never becomes a dot, even when that tone is chosen.
  const struct {
    const char* Name;
    uint32_t Mask0, Mask1;
    TMapText Out;
  } cases[] = {
      {"tone 1", 1u << 1, 0, {"oo......."}},
      {"tones 2 and 32", 1u << 2, 1u << 0, {"..ooo...."}},
      {"tones 33 and 63", 0, (1u << 1) | (1u << 31), {".....oo.."}},
      {"tone 0 keeps nonzero pixels only", 1u, 0, {".......o."}},
      {"every tone", 0xFFFFFFFFu, 0xFFFFFFFFu, {"oooooooo."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUpLoad(Trace, picture, {0, 0, 9, 1}, 0);
    gFrameSet.ToneMask0 = static_cast<int32_t>(c.Mask0);
    gFrameSet.ToneMask1 = static_cast<int32_t>(c.Mask1);
    ASSERT_EQ(Trace.LoadCellMap(), 1);
    EXPECT_EQ(MapText(Trace), c.Out);
  }
}

TEST_F(CellMapFileTest, TheCombinedMethodEngravesWholeBlocksOfGrey) {
  TLayer layer;
  std::vector<uint8_t> greyBytes, dotBytes;
  SetMemoryPicture(layer.Img, greyBytes, {{0, 128, 0}, {1, 0, 0}});
  TImgBuf dots;
  SetMemoryPicture(dots, dotBytes,
                   {{7, 0, 0, 0, 0, 0, 0, 7, 0},
                    {0, 0, 0, 0, 0, 0, 0, 0, 0},
                    {0, 0, 0, 0, 0, 0, 0, 0, 0},
                    {0, 0, 0, 0, 0, 0, 0, 0, 0},
                    {0, 0, 0, 0, 0, 0, 0, 0, 0},
                    {0, 0, 0, 0, 0, 0, 0, 0, 7}});
  Trace.Layer = &layer;
  // A grey pixel covers a block of CombM by CombM cells of the working picture: the 128 in grey
  // column 1 fills columns 3..5 of rows 0..2. Blocks are counted from the picture's corner and not
  // from the rectangle's, so a rectangle from column 2 cuts the first block down to one column.
  // Dots of the working picture are kept beside the grey.
  const struct {
    const char* Name;
    TRect Rect;
    int CombM;
    uint32_t Mask0;
    TMapText Out;
  } cases[] = {
      {"the whole picture, blocks of 3", {0, 0, 9, 6}, 3, 0,
       {"o..ooo.o..", "...ooo....", "...ooo....", "111.......", "111.......", "111.....o."}},
      {"part of the picture", {2, 1, 7, 5}, 3, 0,
       {".ooo..", ".ooo..", "1.....", "1....."}},
      {"tone masks leave the grey out", {0, 0, 9, 6}, 3, ~0u,
       {"o......o..", "..........", "..........", "..........", "..........", "........o."}},
      // The working picture is no larger than the grey one: a grey pixel is one cell.
      {"a picture of the grey's size", {0, 0, 3, 2}, 4, 0, {"oo..", "1..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TImgBuf* picture = &dots;
    TImgBuf small;
    std::vector<uint8_t> smallBytes;
    // Only the last case is 3 wide; it gets a working picture of the grey one's size.
    if (c.Rect.right == 3) {
      SetMemoryPicture(small, smallBytes, {{7, 0, 0}, {0, 0, 0}});
      picture = &small;
    }
    SetUpLoad(Trace, *picture, c.Rect, 100);
    gFrameSet.MtMode = MT_COMBINED;
    gFrameSet.CombM = c.CombM;
    gFrameSet.ToneMask0 = static_cast<int32_t>(c.Mask0);
    ASSERT_EQ(Trace.LoadCellMap(), 1);
    EXPECT_EQ(MapText(Trace), c.Out);
  }
}

TEST_F(CellMapFileTest, AStopOrAnotherModeLoadsNothing) {
  std::vector<uint8_t> bytes;
  TImgBuf picture;
  SetMemoryPicture(picture, bytes, {{1, 2}, {3, 4}});
  SetUpLoad(Trace, picture, {0, 0, 2, 2}, 100);
  Trace.OwnStop = true;
  EXPECT_EQ(Trace.LoadCellMap(), 0);
  EXPECT_EQ(Trace.Map, nullptr);
  // A load that went through would have added the margin and made this 3.
  EXPECT_EQ(Trace.Width, 2);
  EXPECT_FALSE(Exists(Trace.FileName));

  Trace.OwnStop = false;
  Trace.TraceMode = 1;
  EXPECT_EQ(Trace.LoadCellMap(), 0);
  EXPECT_FALSE(Exists(Trace.FileName));
}

}  // namespace

namespace {

// The map a builder without a kept map loads for the rectangle: the expected result of a load.
TMapText FreshLoad(TImgBuf& picture, const TRect& rect) {
  // The other name keeps this load away from the work file whose reuse is being tested.
  TBmpTrace fresh("imgq.kwv");
  SetUpLoad(fresh, picture, rect, 100);
  EXPECT_EQ(fresh.LoadCellMap(), 1);
  return MapText(fresh);
}

// The inode tells whether a name still leads to the same file or to a new one of the same name.
ino_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A map kept from one build to the next is lent only while it is the size asked for and still
// the whole file at its name, and a lent map is loaded over whole: nothing of the last build
// is ever read as the new picture's.
TEST_F(CellMapFileTest, AKeptMapIsLoadedOverWholeAndLentOnlyWhenItFits) {
  std::vector<uint8_t> bytes;
  TImgBuf picture;
  SetMemoryPicture(picture, bytes, {{0, 9, 0, 9}, {9, 0, 0, 9}, {0, 0, 9, 0}});
  TCellMapKeep keep;
  Trace.Keep = &keep;
  // What a build leaves in its map, and gives back.
  auto build = [&](const TRect& rect) {
    SetUpLoad(Trace, picture, rect, 100);
    ASSERT_EQ(Trace.LoadCellMap(), 1);
    EXPECT_EQ(MapText(Trace), FreshLoad(picture, rect));
    // Filled with dots, the map would show any cell that the next load fails to write, such as the
    // margin or the part beyond the picture.
    std::memset(Trace.Map, CM_DOT, Trace.MapSize);
    // Taking the map back empties the trace but leaves the file in place for the next build.
    keep.TakeBack(Trace);
    EXPECT_EQ(Trace.Map, nullptr);
    EXPECT_TRUE(keep.IsHeld());
    EXPECT_TRUE(Exists(Trace.FileName));
  };
  build({0, 0, 4, 3});
  const ino_t first = Inode(Trace.FileName);

  // The same size, partly beyond the picture: the same file.
  build({1, 0, 5, 3});
  EXPECT_EQ(Inode(Trace.FileName), first);

  const struct {
    const char* what;
    std::function<void()> spoil;
  } refusals[] = {
      {"another size", [] {}},
      {"a file cut short", [&] { ASSERT_EQ(truncate(Trace.FileName.c_str(), 3), 0); }},
      {"a file grown", [&] { ASSERT_EQ(truncate(Trace.FileName.c_str(), 4096), 0); }},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    build({0, 0, 4, 3});
    r.spoil();
    // Three columns and the margin make 4 by 2 cells, against the 5 by 3 just given back.
    build(TRect{0, 0, 3, 2});
  }

  // A file that took the name over is not the kept map's: it is neither lent nor deleted.
  build({0, 0, 4, 3});
  const std::string other = Home.File("other.kwv");
  // The length equals that of the kept map, so the size can't tell the two files apart.
  ASSERT_TRUE(TImgFile::Create(other)->SetLength(5 * 3));
  ASSERT_EQ(std::rename(other.c_str(), Trace.FileName.c_str()), 0);
  const ino_t taker = Inode(Trace.FileName);
  keep.Drop();
  EXPECT_FALSE(keep.IsHeld());
  EXPECT_EQ(Inode(Trace.FileName), taker);

  // Dropping the kept map deletes its file.
  build({0, 0, 4, 3});
  keep.Drop();
  EXPECT_FALSE(Exists(Trace.FileName));
}

}  // namespace
