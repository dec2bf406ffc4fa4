/*
 * Tests TFrameList as an array of trace frames: storing, reading, line numbering, conversion and
 * archiving. InitArray must come before SetFrame, which then grows the array as needed; Clear
 * drops array and kind together. Readers fill the caller's structure and return 0 with zeroed
 * output for an absent frame. The stored frames stay in steps, while mirroring and micrometre
 * units are worked out on reading.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/frame/main_frame.h"
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"

namespace {

// x and y are where the move ends, dx and dy its travel, so it starts at (x - dx, y - dy).
TFrame Move(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t line = 0) {
  TFrame f{};
  f.kind = FRM_MOVE;
  f.x = x;
  f.y = y;
  f.dx = dx;
  f.dy = dy;
  f.line = line;
  return f;
}

TFrame Frame(int16_t kind, int32_t x, int32_t y, int32_t line = 0, uint16_t flags = 0) {
  TFrame f{};
  f.kind = kind;
  f.flags = flags;
  f.x = x;
  f.y = y;
  f.line = line;
  return f;
}

// Compares all bytes, so a difference in a field that the test does not name is found too.
bool SameFrame(const TFrame& a, const TFrame& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// An owned array of the frames given, in order.
void Fill(TFrameList& list, const std::vector<TFrame>& frames) {
  list.InitArray();
  for (size_t i = 0; i < frames.size(); ++i) list.SetFrame(static_cast<int>(i), frames[i]);
}

TEST(FrameListArray, ANewListIsEmptyWithoutAnArray) {
  TFrameList list;
  EXPECT_EQ(list.kind, -1);
  EXPECT_FALSE(list.HasArray());
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetLineCount(), 0);
  // Without an array nothing is stored.
  list.SetFrame(0, Move(1, 2, 1, 2));
  EXPECT_EQ(list.GetCount(), 0);
  TFrame* address = nullptr;
  // The address stays null when there is no frame, so the caller has to check the result before
  // using it.
  EXPECT_EQ(list.FrameAddress(0, address), 0);
  EXPECT_EQ(address, nullptr);
  EXPECT_EQ(list.LineToFrame(0), -1);
  EXPECT_EQ(list.FrameToLine(0), -1);
}

TEST(FrameListArray, SetFrameGrowsTheArrayAndZeroFillsTheGap) {
  TFrameList list;
  list.kind = TR_MOVE;
  list.InitArray();
  EXPECT_TRUE(list.HasArray());
  // Writing index 3 into an empty array makes four frames, the first three zeroed.
  list.SetFrame(3, Move(7, 8, 1, 1, 2));
  ASSERT_EQ(list.GetCount(), 4);
  TFrame f;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(list.GetFrame(i, f), 1);
    EXPECT_TRUE(SameFrame(f, TFrame{})) << i;
  }
  ASSERT_EQ(list.GetFrame(3, f), 1);
  EXPECT_EQ(f.x, 7);
  // A negative index is ignored and does not disturb the count.
  list.SetFrame(-1, Move(1, 1, 1, 1));
  EXPECT_EQ(list.GetCount(), 4);
  // Frames far beyond the end, and the address of one.
  list.SetFrame(20000, Move(5, 6, 0, 0, 9));
  EXPECT_EQ(list.GetCount(), 20001);
  TFrame* address = nullptr;
  ASSERT_EQ(list.FrameAddress(20000, address), 1);
  EXPECT_EQ(address->x, 5);
  // The address points into the list itself, so a write through it shows in the next GetFrame.
  address->x = 55;
  ASSERT_EQ(list.GetFrame(20000, f), 1);
  EXPECT_EQ(f.x, 55);
  EXPECT_EQ(list.FrameAddress(20001, address), 0);
  EXPECT_EQ(list.FrameAddress(-1, address), 0);
  // InitArray empties the array it keeps.
  list.InitArray();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_TRUE(list.HasArray());
}

TEST(FrameListArray, ClearDropsEverythingAndTheKind) {
  TFrameList list;
  list.kind = TR_CONT;
  list.isMirror = 1;
  list.mirrorX = 3;
  list.mirrorY = 4;
  list.feed = 5;
  Fill(list, {Move(1, 1, 1, 1)});
  list.Clear();
  // A cleared list has kind 0, not the -1 of a new one.
  EXPECT_EQ(list.kind, 0);
  EXPECT_EQ(list.isMirror, 0);
  EXPECT_EQ(list.mirrorX, 0);
  EXPECT_EQ(list.mirrorY, 0);
  EXPECT_EQ(list.feed, 0);
  EXPECT_FALSE(list.HasArray());
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(FrameListArray, AnAbsentFrameReadsZeroed) {
  TFrameList list;
  list.kind = TR_BMP;
  Fill(list, {Move(1, 2, 3, 4)});
  for (int i : {-1, 1, 100}) {
    // The outputs start out non-zero, here and below, so that leaving them untouched would fail
    // the test.
    TFrame f = Move(9, 9, 9, 9);
    EXPECT_EQ(list.GetFrame(i, f), 0) << i;
    EXPECT_TRUE(SameFrame(f, TFrame{})) << i;
    int32_t start[2] = {5, 5}, end[2] = {5, 5};
    EXPECT_EQ(list.GetFramePoints(i, start, end), 0);
    // The OR of the four is zero only if each of them is.
    EXPECT_EQ(start[0] | start[1] | end[0] | end[1], 0);
    int32_t coords[7] = {1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(AfGetFrameCoords(list, i, coords), 0);
    for (int32_t w : coords) EXPECT_EQ(w, 0);
    TVecCmdMkm cmd;
    cmd.x = 5;
    EXPECT_EQ(list.GetFrameMkm(i, cmd), 0);
    EXPECT_EQ(cmd.x, 0);
  }
}

TEST(FrameListArray, LinesOfAnArray) {
  TFrameList list;
  list.kind = TR_BMP;
  Fill(list, {Frame(FRM_START, 0, 0, 0), Move(5, 0, 5, 0, 1), Frame(FRM_LINE, 9, 0, 1),
              Move(9, 3, 0, 3, 3), Frame(FRM_END, 9, 3, 3)});
  EXPECT_EQ(list.GetLineCount(), 4);
  const struct { int frame, line; } toLine[] = {{0, 0}, {2, 1}, {4, 3}, {5, -1}, {-1, -1}};
  for (const auto& c : toLine) EXPECT_EQ(list.FrameToLine(c.frame), c.line) << c.frame;
  const struct { int line, frame; } toFrame[] = {{-5, 0}, {0, 0}, {1, 1}, {2, -1}, {3, 3}, {40, 3}};
  for (const auto& c : toFrame) EXPECT_EQ(list.LineToFrame(c.line), c.frame) << c.line;
}

TEST(FrameListArray, EndPointsOfEachKindOfFrame) {
  TFrameList list;
  list.kind = TR_BMP;
  Fill(list, {Frame(FRM_START, 10, 20), Move(110, 20, 100, 0), Frame(FRM_LINE, 400, 25, 0, FRF_FWD),
              Move(400, 60, 0, 35), Frame(FRM_END, 0, 0)});
  // A frame other than a move starts at the position stored in the frame before it. Frame 2 stores
  // y = 25, but its line is drawn at y = 20 where it began. The move after it works back from its
  // own end, 60 - 35 = 25, and so starts on the new row.
  const struct {
    int frame;
    int32_t start[2], end[2];
  } cases[] = {
      {0, {0, 0}, {10, 20}},      // the first frame starts at the origin
      {1, {10, 20}, {110, 20}},   // a move from its end minus its travel
      {2, {110, 20}, {400, 20}},  // a raster line stays on its row
      {3, {400, 25}, {400, 60}}, {4, {400, 60}, {0, 0}},
  };
  for (const auto& c : cases) {
    int32_t start[2], end[2];
    ASSERT_EQ(list.GetFramePoints(c.frame, start, end), 1) << c.frame;
    EXPECT_EQ(start[0], c.start[0]) << c.frame;
    EXPECT_EQ(start[1], c.start[1]) << c.frame;
    EXPECT_EQ(end[0], c.end[0]) << c.frame;
    EXPECT_EQ(end[1], c.end[1]) << c.frame;
  }
}

TEST(FrameListArray, CoordinatesForTheMachineLink) {
  TFrameList list;
  list.kind = TR_BMP;
  Fill(list, {Frame(FRM_LINE, 40, 50, 0, FRF_FWD), Frame(FRM_LINE, 41, 51, 0, 0),
              Frame(FRM_MOVE, 42, 52, 0, FRF_FWD)});
  const struct {
    int frame;
    int32_t x, y, dir;
  } cases[] = {{0, 40, 50, 2}, {1, 41, 51, 1}, {2, 42, 52, 0}};
  // The last word tells the direction of a raster line: 2 with FRF_FWD, 1 without. A move gives 0
  // even when the flag is set.
  for (const auto& c : cases) {
    int32_t out[7] = {9, 9, 9, 9, 9, 9, 9};
    ASSERT_EQ(AfGetFrameCoords(list, c.frame, out), 1);
    EXPECT_EQ(out[0], c.x);
    EXPECT_EQ(out[1], c.y);
    for (int k = 2; k < 6; ++k) EXPECT_EQ(out[k], 0);
    EXPECT_EQ(out[6], c.dir) << c.frame;
  }
}

TEST(FrameListArray, FramesAsMicrometreCommands) {
  // Without a main frame a step is 1600 units on X (100 um) and 800 on Y (50 um).
  ASSERT_EQ(gMainFrame, nullptr);
  TFrameList list;
  list.kind = TR_CONT;
  list.feed = 12.5;
  TFrame move = Move(30, 40, 10, -4);
  move.dz = 7;
  TFrame line = Frame(FRM_LINE, 3, 5);
  line.l = {1, 2, 3};
  Fill(list, {Frame(FRM_START, 1, 2), move, Frame(FRM_END, -3, 4), line});
  // The move starts at (30 - 10, 40 + 4) = (20, 44), which is 20 * 100 = 2000 and 44 * 50 = 2200
  // um. Its travel stays in steps. The start and end frames hold a code in dx and 0x7fff in dz
  // instead of a travel, and the start frame's dy carries the feed: 12.5 mm/s becomes 1250.
  const struct {
    int frame, result;
    int16_t dx, dy, dz;
    int32_t x, y;
  } cases[] = {
      {0, 1, 254, 1250, 0x7fff, 100, 100},  // the feed in 0.01 mm/s
      {1, 1, 10, -4, 7, 2000, 2200},        // a move at its start (20, 44)
      {2, 1, '^', 0, 0x7fff, -300, 200},
      {3, 0, 0, 0, 0, 300, 250},  // a raster line: the position only
  };
  for (const auto& c : cases) {
    TVecCmdMkm cmd;
    // Filling the command with a pattern first exposes a field that GetFrameMkm fails to write.
    // The raster line returns 0 but still gets its position, unlike an absent frame.
    std::memset(&cmd, 0x5a, sizeof cmd);
    EXPECT_EQ(list.GetFrameMkm(c.frame, cmd), c.result) << c.frame;
    EXPECT_EQ(cmd.dx, c.dx) << c.frame;
    EXPECT_EQ(cmd.dy, c.dy) << c.frame;
    EXPECT_EQ(cmd.dz, c.dz) << c.frame;
    EXPECT_EQ(cmd.zCorr, 0);
    EXPECT_EQ(cmd.x, c.x) << c.frame;
    EXPECT_EQ(cmd.y, c.y) << c.frame;
    EXPECT_EQ(cmd.reserved, 0);
    // penUp carries the index of the frame.
    EXPECT_EQ(cmd.penUp, c.frame);
  }
}

// The mirror is set after the frame was stored, so it takes effect in GetFrame. X is only shifted,
// 10 + 100 = 110, with dx kept. Y is reflected, 50 - 20 = 30, and dy changes sign with it.
TEST(FrameListArray, MirrorAppliesOnReading) {
  TFrameList list;
  list.kind = TR_CONT;
  Fill(list, {Move(10, 20, 3, 4)});
  list.isMirror = 1;
  list.mirrorX = 100;
  list.mirrorY = 50;
  TFrame f;
  ASSERT_EQ(list.GetFrame(0, f), 1);
  EXPECT_EQ(f.x, 110);
  EXPECT_EQ(f.y, 30);
  EXPECT_EQ(f.dx, 3);
  EXPECT_EQ(f.dy, -4);
}

TEST(FrameListArray, ArchiveKeepsEveryFrame) {
  TFrameList list;
  list.kind = TR_MOVE;
  TFrame line = Frame(FRM_LINE, 3, 5, 2, FRF_FWD | 0x0400);
  line.time = 77;
  line.l = {1, 2, 3};
  Fill(list, {Move(1, 2, 3, 4, 1), line});
  // The byte already present shows that WriteArchive appends and does not replace what the buffer
  // holds.
  std::vector<uint8_t> bytes = {0xEE};
  list.WriteArchive(bytes);
  // After that byte come a 4-byte count and 32 bytes for each of the two frames.
  ASSERT_EQ(bytes.size(), 1u + 4u + 2u * 32u);
  EXPECT_EQ(bytes[1], 2);
  TFrameList back;
  back.kind = TR_MOVE;
  // The result is the number of bytes used, from which a caller can find where the next data
  // begin.
  EXPECT_EQ(back.ReadArchive(bytes.data() + 1, bytes.size() - 1), bytes.size() - 1);
  ASSERT_EQ(back.GetCount(), 2);
  TFrame a, b;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(list.GetFrame(i, a), 1);
    ASSERT_EQ(back.GetFrame(i, b), 1);
    EXPECT_TRUE(SameFrame(a, b)) << i;
  }
  // The array read back takes more frames.
  back.SetFrame(2, Move(0, 0, 0, 0));
  EXPECT_EQ(back.GetCount(), 3);
}

TEST(FrameListArray, MalformedArchivesAreRefused) {
  TFrameList list;
  list.kind = TR_MOVE;
  Fill(list, {Move(1, 2, 3, 4), Move(5, 6, 7, 8)});
  std::vector<uint8_t> good;
  list.WriteArchive(good);
  const std::vector<uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xFF};
  // This count is 0x7FFFFFFF; times 32 bytes it overflows 32 bits, so it must be checked against
  // the data left without such a product wrapping to a small size.
  const std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0};
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"count cut short", {2, 0, 0}},
      {"one frame of two", std::vector<uint8_t>(good.begin(), good.begin() + 4 + 32)},
      {"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"negative count", negative},
      {"count beyond the data", huge},
  };
  for (const auto& c : cases) {
    TFrameList back;
    back.kind = TR_MOVE;
    // The list holds a frame beforehand, so the checks below show that a refused archive also
    // discards the old contents, array included.
    Fill(back, {Move(9, 9, 9, 9)});
    EXPECT_EQ(back.ReadArchive(c.bytes.data(), c.bytes.size()), 0u) << c.what;
    EXPECT_EQ(back.GetCount(), 0) << c.what;
    EXPECT_FALSE(back.HasArray()) << c.what;
  }
  TFrameList back;
  // A null pointer is refused even with a size that would hold a count.
  EXPECT_EQ(back.ReadArchive(nullptr, 8), 0u);
  // An empty array is a valid archive.
  const std::vector<uint8_t> none = {0, 0, 0, 0};
  // Four bytes used tells an empty array from a refusal, which returns 0.
  EXPECT_EQ(back.ReadArchive(none.data(), none.size()), 4u);
  EXPECT_TRUE(back.HasArray());
  EXPECT_EQ(back.GetCount(), 0);
}

}  // namespace
