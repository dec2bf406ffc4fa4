// The listing's two cached blocks around its top line, read again from the program's file.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "toolpath/model/tp_read_fixture.h"

namespace {

class ViewBlocks : public TTpReadTest {
 protected:
  // Line i is "G1 X<i>".
  void ReadNumbered(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "G1 X" + std::to_string(i) + "\n";
    ASSERT_EQ(Read(text), GERR_NONE);
  }
  // Gives "(none)" for a line outside the two cached blocks, and otherwise a copy of the cached
  // text.
  std::string Text(int line) {
    const char* text = nullptr;
    const TGSpan* spans = nullptr;
    return gToolpath.GetViewLine(line, text, spans) ? text : "(none)";
  }
};

// A top line and the blocks expected in the two caches; -1 means the second cache is empty.
struct TBlockCase {
  int Line;
  int First, Second;
};

TEST_F(ViewBlocks, TheTopLineChoosesTheBlocks) {
  ReadNumbered(3500);  // blocks 0..3
  const TBlockCase cases[] = {{0, 0, 1}, {99, 0, 1}, {1123, 0, 1}, {1124, 1, 2}, {1100, 0, 1},
                              {3499, 3, -1}, {3100, 2, 3}, {-5, 0, 1}, {99999, 3, -1}};
  for (const TBlockCase& c : cases) {
    ASSERT_TRUE(gToolpath.FetchViewBlocks(c.Line)) << c.Line;
    EXPECT_EQ(gToolpath.ViewCache[0].Block, c.First) << c.Line;
    EXPECT_EQ(gToolpath.ViewCache[1].Block, c.Second) << c.Line;
  }
  gToolpath.FetchViewBlocks(2100);
  EXPECT_EQ(Text(2100), "G1 X2100");
  EXPECT_EQ(Text(3071), "G1 X3071");
  EXPECT_EQ(Text(1000), "(none)");
}

TEST_F(ViewBlocks, SpansComeWithTheText) {
  ASSERT_EQ(Read("N10 G1 X1 (note)\n"), GERR_NONE);
  ASSERT_TRUE(gToolpath.FetchViewBlocks(0));
  const char* text = nullptr;
  const TGSpan* spans = nullptr;
  ASSERT_TRUE(gToolpath.GetViewLine(0, text, spans));
  EXPECT_STREQ(text, "N10 G1 X1 (note)");
  EXPECT_EQ(spans[0].Kind, GSPAN_NOTE);
  EXPECT_EQ(spans[1].Kind, GSPAN_CODE);
  EXPECT_EQ(spans[2].Kind, GSPAN_VALUE);
}

TEST_F(ViewBlocks, AFileCutShortAfterTheReadLeavesTheLinesUnshown) {
  ReadNumbered(2500);
  std::filesystem::resize_file(gToolpath.FilePath, 100);
  EXPECT_FALSE(gToolpath.FetchViewBlocks(1500));
  EXPECT_EQ(Text(1500), "(none)");
}

}  // namespace
