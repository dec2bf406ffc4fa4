// The block index and the line caches of a program the reader read: one snapshot every 1024
// lines, blocks re-read from the file and replayed to any line's state.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tp_read_fixture.h"

namespace {

using TpModelBlocks = TTpReadTest;

TEST_F(TpModelBlocks, ThreeThousandLinesHaveFourSnapshots) {
  std::string text = "G90 G1 F600\n";
  for (int i = 1; i < 3000; ++i) text += "X" + std::to_string(i % 50) + "\n";
  ASSERT_EQ(Read(text), 0);
  TToolpath& t = gToolpath;
  EXPECT_EQ(t.LineCount, 3000);
  ASSERT_EQ(t.GetSnapshotCount(), 4);
  const int lines[4] = {0, 1024, 2048, 3000};
  for (int k = 0; k < 4; ++k) {
    const TGState* s = t.States.GetItem(k);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Line, lines[k]) << k;
    // The offset of the line's first byte; the final one is the file's size.
    const std::string before = text.substr(0, static_cast<size_t>(s->Offset));
    EXPECT_EQ(static_cast<int>(std::count(before.begin(), before.end(), '\n')), lines[k]) << k;
    if (k > 0 && k < 3) {
      EXPECT_EQ(text[static_cast<size_t>(s->Offset) - 1], '\n') << k;
    }
  }
  EXPECT_EQ(t.States.GetItem(3)->Offset, static_cast<int>(text.size()));
  EXPECT_EQ(t.States.GetItem(1)->Feed, 10000);
  EXPECT_EQ(t.States.GetItem(1)->Motion, 1);
}

TEST_F(TpModelBlocks, UpTo1024LinesTwoSnapshotsAndAnEmptySecondCache) {
  for (int n : {1, 1023, 1024}) {
    ASSERT_EQ(Read(Lines(n, "G1 X1")), 0) << n;
    EXPECT_EQ(gToolpath.GetSnapshotCount(), 2) << n;
    gToolpath.FetchLineBlock(n - 1);
    EXPECT_EQ(gToolpath.LineCache[0].Block, 0) << n;
    EXPECT_EQ(gToolpath.LineCache[0].LineCount, n) << n;
    EXPECT_EQ(gToolpath.LineCache[1].Block, -1) << n;
  }
  ASSERT_EQ(Read(Lines(1025, "G1 X1")), 0);
  EXPECT_EQ(gToolpath.GetSnapshotCount(), 3);
}

TEST_F(TpModelBlocks, LineCachesHoldTheBlockAndTheNextAndSwapForward) {
  ASSERT_EQ(Read(Lines(3000, "G1 X1")), 0);
  TToolpath& t = gToolpath;
  t.FetchLineBlock(10);
  EXPECT_EQ(t.LineCache[0].Block, 0);
  EXPECT_EQ(t.LineCache[1].Block, 1);
  t.FetchLineBlock(1500);
  EXPECT_EQ(t.LineCache[0].Block, 1);
  EXPECT_EQ(t.LineCache[1].Block, 2);
  t.FetchLineBlock(2999);
  EXPECT_EQ(t.LineCache[0].Block, 2);
  EXPECT_EQ(t.LineCache[1].Block, -1) << "no block after the last";
  EXPECT_STREQ(t.LineCache[0].LineText(2999 - 2048), "G1 X1");
  // Lines outside the program leave the caches as they are.
  t.FetchLineBlock(3000);
  t.FetchLineBlock(-1);
  EXPECT_EQ(t.LineCache[0].Block, 2);
}

TEST_F(TpModelBlocks, FetchBlockRefusesBlocksOutsideTheIndex) {
  ASSERT_EQ(Read(Lines(1500, "G1 X1")), 0);
  TLineBlock cache;
  cache.Init(16);
  for (int k : {-1, 2, 3}) {
    cache.Block = 7;
    EXPECT_EQ(gToolpath.FetchBlock(k, cache), 0) << k;
    EXPECT_EQ(cache.Block, -1) << k;
    EXPECT_EQ(cache.LineCount, 0) << k;
  }
  EXPECT_EQ(gToolpath.FetchBlock(1, cache), 1);
  EXPECT_EQ(cache.LineCount, 1500 - 1024);
  EXPECT_EQ(cache.Snapshot.Line, 1024);
}

// The file changed under the toolpath: a block that no longer parses to its line count fails
// and leaves its cache empty.
TEST_F(TpModelBlocks, BlockOfAChangedFileFails) {
  const std::string path = WriteProgram(Lines(2000, "G1 X1"));
  ASSERT_EQ(gToolpath.Read(std::fopen(path.c_str(), "rb"), path, false, false, 0, -1), 0);
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(1030 * 6);
    f << "G1X1\n\n";  // one more line inside block 1
  }
  TLineBlock cache;
  EXPECT_EQ(gToolpath.FetchBlock(1, cache), 0);
  EXPECT_EQ(cache.Block, -1);
  std::filesystem::resize_file(path, 100);  // cut short: the read comes up short
  EXPECT_EQ(gToolpath.FetchBlock(1, cache), 0);
  EXPECT_EQ(cache.Block, -1);
  TGState s;
  EXPECT_EQ(gToolpath.GetLineState(1500, s, true), 0);
}

// Every line's replayed end point is the one the reader computed, in incremental mode and in
// blocks after the first.
TEST_F(TpModelBlocks, IncrementalBlocksReplayToTheReadersEndPoints) {
  std::mt19937 rng(7);
  std::string text = "G91 G1 F300\n";
  std::vector<int> x(1, 0), y(1, 0);
  for (int i = 1; i < 2600; ++i) {
    const int dx = static_cast<int>(rng() % 21) - 10, dy = static_cast<int>(rng() % 7) - 3;
    if (i % 97 == 0) {
      text += "(pause)\n";
      x.push_back(x.back());
      y.push_back(y.back());
      continue;
    }
    text += "X" + std::to_string(dx) + " Y" + std::to_string(dy) + "\n";
    x.push_back(x.back() + dx * 1000);
    y.push_back(y.back() + dy * 1000);
  }
  ASSERT_EQ(Read(text), 0);
  for (int line = 0; line < 2600; line += 1 + static_cast<int>(rng() % 40)) {
    TGState s;
    ASSERT_EQ(gToolpath.GetLineState(line, s, true), 1) << line;
    EXPECT_EQ(s.Pos[0], x[static_cast<size_t>(line)]) << line;
    EXPECT_EQ(s.Pos[1], y[static_cast<size_t>(line)]) << line;
    EXPECT_EQ(s.Incremental, 1) << line;
    EXPECT_EQ(s.Line, line);
    // Without the line: the end of the line before.
    ASSERT_EQ(gToolpath.GetLineState(line, s, false), 1) << line;
    if (line > 0) {
      EXPECT_EQ(s.Pos[0], x[static_cast<size_t>(line) - 1]) << line;
    }
  }
}

}  // namespace
