// The two readers of whole-program walks: line blocks parsed ahead on other threads must be the
// blocks the line caches give, and the source's lines read straight from its bytes must be the
// texts the listing shows.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "tp_read_fixture.h"
#include "toolpath/model/block_read_ahead.h"
#include "toolpath/model/source_lines.h"

namespace {

using TpWalkReaders = TTpReadTest;

// A program whose lines differ from each other and change the state as they go.
std::string VariedProgram(int lines) {
  std::string text = "G90 G1 F600\n";
  // Here i is the number of the line being written. The default case writes two lines and so
  // advances i once more. Some lines end in CR LF and some are empty, to vary the line lengths and
  // ends the readers meet.
  for (int i = 1; i < lines; ++i) {
    switch (i % 5) {
      case 0: text += "G0 X" + std::to_string(i % 97) + " Y" + std::to_string(i % 31) + "\n"; break;
      case 1: text += "G1 Z-" + std::to_string(i % 7) + ".5 (cut " + std::to_string(i) + ")\r\n"; break;
      case 2: text += "G2 X1 Y2 I" + std::to_string(i % 11 + 1) + " J0\n"; break;
      case 3: text += "\n"; break;
      default: text += "G91 X0.1\nG90\n"; ++i; break;
    }
  }
  return text;
}

// The block number and line count are asserted first, because a mismatch must leave before the
// loop indexes b by a's count. Snapshots and words are compared byte for byte.
void ExpectSameBlock(const TLineBlock& a, const TLineBlock& b, int block) {
  ASSERT_EQ(a.Block, b.Block) << block;
  ASSERT_EQ(a.LineCount, b.LineCount) << block;
  EXPECT_EQ(std::memcmp(&a.Snapshot, &b.Snapshot, sizeof a.Snapshot), 0) << block;
  for (int i = 0; i < a.LineCount; ++i) {
    EXPECT_STREQ(a.LineText(i), b.LineText(i)) << block << ":" << i;
    EXPECT_EQ(std::memcmp(a.Words[static_cast<size_t>(i)].W, b.Words[static_cast<size_t>(i)].W,
                          sizeof a.Words[0].W),
              0)
        << block << ":" << i;
  }
}

// The blocks parsed on this thread by FetchBlock are the reference. No extra threads at all must
// give the same blocks as one, two or five.
TEST_F(TpWalkReaders, BlocksReadAheadAreTheLineCachesBlocksWithAnyNumberOfThreads) {
  ASSERT_EQ(Read(VariedProgram(20000)), 0);
  TToolpath& t = gToolpath;
  // There is one snapshot more than there are blocks, so the last block is the count less two.
  const int blocks = t.GetSnapshotCount() - 1;
  ASSERT_GT(blocks, 10);
  for (int threads : {0, 1, 2, 5}) {
    TBlockReadAhead ahead(t, threads);
    for (int b = 0; b < blocks; ++b) {
      const TLineBlock* got = ahead.Get(b);
      ASSERT_TRUE(got) << threads << " " << b;
      TLineBlock expected;
      ASSERT_EQ(t.FetchBlock(b, expected), 1);
      ExpectSameBlock(*got, expected, b);
    }
    EXPECT_EQ(ahead.Get(blocks), nullptr) << "past the last block";
  }
}

TEST_F(TpWalkReaders, BlocksAreHandedOutOnlyInOrder) {
  // 5000 lines make five blocks, 0 to 4, so blocks 2 and 3 exist and are refused below only for
  // being out of turn.
  ASSERT_EQ(Read(Lines(5000, "G1 X1")), 0);
  TBlockReadAhead ahead(gToolpath, 2);
  // A refused request does not disturb the order: block 0 can still be had afterwards.
  EXPECT_EQ(ahead.Get(2), nullptr) << "a skipped block";
  EXPECT_EQ(ahead.Get(-1), nullptr);
  ASSERT_NE(ahead.Get(0), nullptr);
  ASSERT_NE(ahead.Get(0), nullptr) << "the held block again";
  // Asking for the next block gives back the one held, so the pointer to block 0 is not to be used
  // after this.
  ASSERT_NE(ahead.Get(1), nullptr);
  EXPECT_EQ(ahead.Get(0), nullptr) << "a block given back";
  EXPECT_EQ(ahead.Get(3), nullptr);
}

TEST_F(TpWalkReaders, ReadAheadStopsEarlyAndOnAShortenedFile) {
  const std::string text = Lines(6000, "G1 X1 Y2");
  ASSERT_EQ(Read(text), 0);
  { TBlockReadAhead left(gToolpath, 3); }  // never asked: its threads end at once
  std::filesystem::resize_file(gToolpath.FilePath, text.size() / 2);
  TBlockReadAhead ahead(gToolpath, 2);
  ASSERT_NE(ahead.Get(0), nullptr);
  // The walk must end with a null pointer, before all six blocks have been given.
  int b = 1;
  while (ahead.Get(b)) ++b;
  EXPECT_LT(b, gToolpath.GetSnapshotCount() - 1) << "a block past the file's new end fails";
}

// The listing's text of every line, through the line caches.
std::vector<std::string> ListingLines() {
  std::vector<std::string> out;
  for (int l = 0; l < gToolpath.LineCount; ++l) {
    gToolpath.FetchLineBlock(l);
    // The index within the cached block is the line less the block's first line, which its
    // snapshot holds. Only CRs at the end are taken off, as part of the line end; one inside a
    // comment stays.
    std::string text = gToolpath.LineCache[0].LineText(l - gToolpath.LineCache[0].Snapshot.Line);
    while (!text.empty() && text.back() == '\r') text.pop_back();
    out.push_back(text);
  }
  return out;
}

TEST_F(TpWalkReaders, SourceLinesAreTheListingsTexts) {
  struct TCase {
    const char* Name;
    std::string Text;
  };
  // The text with the zero byte is given its length of 18, since a string built from the bare
  // literal would stop at that byte. Its first line is expected to read "G1 X1 (a".
  const TCase cases[] = {
      {"LF", "G1 X1\nG1 X2\n"},
      {"CR LF, a CR in a comment", "G1 X1\r\nG1 X2 (a\rb)\r\n(note\r)\r\n"},
      {"no line end at the end", "G1 X1\nG1 X2"},
      {"empty lines", "\n\nG1 X1\n\n"},
      {"a zero byte cuts the line", std::string("G1 X1 (a\0b)\nG1 X2\n", 18)},
      {"big", VariedProgram(30000)},
  };
  for (const TCase& c : cases) {
    ASSERT_EQ(Read(c.Text), 0) << c.Name;
    const std::vector<std::string> expected = ListingLines();
    TSourceLines lines(gToolpath);
    std::string_view line;
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_TRUE(lines.Next(line)) << c.Name << " " << i;
      EXPECT_EQ(std::string(line), expected[i]) << c.Name << " " << i;
    }
    // Next also returns false on an error, so Failed is what tells the proper end of the program
    // from a broken read.
    EXPECT_FALSE(lines.Next(line)) << c.Name;
    EXPECT_FALSE(lines.Failed()) << c.Name;
  }
}

TEST_F(TpWalkReaders, SourceLinesFailWithoutAFileOrWhenItShrank) {
  {
    // Nothing has been read yet, so the toolpath has no file: the first Next fails and reports it.
    TSourceLines none(gToolpath);
    std::string_view line;
    EXPECT_FALSE(none.Next(line));
    EXPECT_TRUE(none.Failed());
  }
  const std::string text = VariedProgram(400000);
  ASSERT_EQ(Read(text), 0);
  // The toolpath keeps the line count of the full file, so running out of bytes early must be
  // reported as a failure and not pass for the program's end.
  std::filesystem::resize_file(gToolpath.FilePath, text.size() / 3);
  TSourceLines lines(gToolpath);
  std::string_view line;
  int n = 0;
  while (lines.Next(line)) ++n;
  EXPECT_TRUE(lines.Failed());
  EXPECT_LT(n, gToolpath.LineCount);
}

}  // namespace
