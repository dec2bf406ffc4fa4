/*
 * Checks mirroring, flipping, half turns and quarter turns by writing a picture to a file and
 * reading its rows back from the top. A source picture goes through one of five writer wrappers,
 * which share one signature so that tables and chains can hold them. Small cases show exact rows,
 * a wide pattern checks the quarter-turn mapping pixel by pixel, and chains feed each written file
 * to the next writer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "raster/transforms/picture_writers.h"
#include "writer_fixture.h"

namespace {

const TTopRows kTurnSource = {{1, 2, 3}, {4, 5, 6}};

using TTurnWriter = std::function<bool(const std::string&, const TImgBuf&)>;

const TTurnWriter kMirror = [](const std::string& p, const TImgBuf& s) {
  return WriteMirroredFile(p, s, nullptr);
};
const TTurnWriter kFlip = [](const std::string& p, const TImgBuf& s) {
  return WriteFlippedFile(p, s, false, nullptr);
};
const TTurnWriter kHalfTurn = [](const std::string& p, const TImgBuf& s) {
  return WriteFlippedFile(p, s, true, nullptr);
};
const TTurnWriter kClockwise = [](const std::string& p, const TImgBuf& s) {
  return WriteRotatedFile(p, s, false, nullptr);
};
const TTurnWriter kCounterClockwise = [](const std::string& p, const TImgBuf& s) {
  return WriteRotatedFile(p, s, true, nullptr);
};

// A picture whose every pixel differs from its neighbours and from its mirror images.
TTopRows TurnPattern(int w, int h) {
  // The remainder by 251 keeps values in a byte: column 300, row 6 gives 3978 % 251 = 213.
  return MakeRows(w, h, [](int c, int r) { return (c * 7 + r * 13 + c * r) % 251; });
}

using TurnedFilesTest = PictureWriterTest;

TEST_F(TurnedFilesTest, SmallPictureAsSeenOnTheScreen) {
  const struct {
    const char* name;
    const TTurnWriter& write;
    TTopRows want;
  } cases[] = {
      {"mirror", kMirror, {{3, 2, 1}, {6, 5, 4}}},
      {"flip", kFlip, {{4, 5, 6}, {1, 2, 3}}},
      {"180", kHalfTurn, {{6, 5, 4}, {3, 2, 1}}},
      {"clockwise", kClockwise, {{4, 1}, {5, 2}, {6, 3}}},
      {"counter-clockwise", kCounterClockwise, {{3, 6}, {2, 5}, {1, 4}}},
  };
  for (const bool coded : {false, true}) {
    const TImgBuf& src = Source(kTurnSource, coded);
    for (const auto& c : cases) {
      ASSERT_TRUE(c.write(Out(), src)) << c.name;
      const TWrittenPicture p = ReadWrittenPicture(Out());
      EXPECT_EQ(p.Rows, c.want) << c.name << (coded ? " from a coded source" : "");
    }
  }
}

// Sizes that leave a partial band of columns and rows that are not a multiple of 4.
TEST_F(TurnedFilesTest, QuarterTurnsTakeEachPixelFromItsPlace) {
  // A turned row is 7 pixels with one byte of padding, and the source row of 301 has three.
  const int w = 301, h = 7;
  const TTopRows rows = TurnPattern(w, h);
  const TImgBuf& src = Source(rows);
  for (const bool ccw : {false, true}) {
    ASSERT_TRUE(WriteRotatedFile(Out(), src, ccw, nullptr));
    const TWrittenPicture p = ReadWrittenPicture(Out());
    ASSERT_EQ(p.Width, h);
    ASSERT_EQ(p.Height, w);
    // Counted so that a wrong mapping gives one failure and not up to 2107.
    int wrong = 0;
    for (int r = 0; r < w; ++r)
      for (int c = 0; c < h; ++c) {
        // Clockwise, output row r is source column r read from the bottom up, so with kTurnSource
        // the first pixel would be rows[1][0] = 4; counter-clockwise it would be rows[0][2] = 3.
        const uint8_t want = ccw ? rows[c][w - 1 - r] : rows[h - 1 - c][r];
        wrong += p.Rows[r][c] != want;
      }
    EXPECT_EQ(wrong, 0) << (ccw ? "counter-clockwise" : "clockwise");
  }
}

TEST_F(TurnedFilesTest, TurnsAddUp) {
  const TTopRows rows = TurnPattern(133, 70);
  const TImgBuf& src = Source(rows);
  ASSERT_TRUE(kHalfTurn(Out("half.kwv"), src));
  const TTopRows half = ReadWrittenPicture(Out("half.kwv")).Rows;
  // Each chain of writers applied in turn, and the picture it must end at.
  const struct {
    const char* name;
    std::vector<TTurnWriter> chain;
    const TTopRows& want;
  } cases[] = {
      {"two clockwise", {kClockwise, kClockwise}, half},
      {"two counter-clockwise", {kCounterClockwise, kCounterClockwise}, half},
      {"four clockwise", {kClockwise, kClockwise, kClockwise, kClockwise}, rows},
      {"there and back", {kClockwise, kCounterClockwise}, rows},
      {"mirror and flip", {kMirror, kFlip}, half},
      {"two mirrors", {kMirror, kMirror}, rows},
      {"two flips", {kFlip, kFlip}, rows},
  };
  for (const auto& c : cases) {
    const TImgBuf* from = &src;
    std::string path;
    for (size_t i = 0; i < c.chain.size(); ++i) {
      // The step number in the name keeps a writer from overwriting the file mapped as its source.
      path = Out(std::string(c.name) + std::to_string(i) + ".kwv");
      ASSERT_TRUE(c.chain[i](path, *from)) << c.name << " " << i;
      // Reopen may grow Sources, but the buffers sit behind unique_ptr, so from and src stay
      // valid.
      from = &Reopen(path);
    }
    EXPECT_EQ(ReadWrittenPicture(path).Rows, c.want) << c.name;
  }
}

// The writers read what the user sees: a mask that is switched on caps the pixels.
TEST_F(TurnedFilesTest, AMaskSwitchedOnApplies) {
  // The cap of 9 lies above 1, 2 and 3, so the top row is unchanged, and the cap of 0 blackens the
  // bottom row.
  const TImgBuf& mask = Source({{9, 9, 9}, {0, 0, 0}});
  TImgBuf& src = Source(kTurnSource);
  TMaskState owner;
  ASSERT_TRUE(src.SetMask(&mask, &owner));
  owner.IsMaskOn = 1;
  ASSERT_TRUE(kMirror(Out(), src));
  EXPECT_EQ(ReadWrittenPicture(Out()).Rows, (TTopRows{{3, 2, 1}, {0, 0, 0}}));
  // The flag is read from owner at each write, so no second SetMask is needed.
  owner.IsMaskOn = 0;
  ASSERT_TRUE(kMirror(Out(), src));
  EXPECT_EQ(ReadWrittenPicture(Out()).Rows, (TTopRows{{3, 2, 1}, {6, 5, 4}}));
}

}  // namespace
