// The machine's display codes: the controller's letters moved to their Windows-1251 places and
// decoded as that code page, the four arrow codes, and the end of the text at its first zero.

#include <gtest/gtest.h>

#include <string>

#include "work/remote/remote_lcd.h"

namespace {

TRKbdText TextOf(std::initializer_list<uint8_t> codes) {
  TRKbdText t = BlankRKbdText();
  size_t i = 0;
  for (uint8_t c : codes) t[i++] = static_cast<char>(c);
  return t;
}

}  // namespace

TEST(RemoteLcd, ConvertsTheControllersLettersAndLeavesTheRest) {
  struct TCase {
    uint8_t Code;
    uint8_t Converted;
  };
  for (const TCase c : {TCase{0xA0, 0xC1}, TCase{0xA1, 0xC2}, TCase{0xA2, 0x20}, TCase{0xAF, 0xDD},
                        TCase{0xB0, 0xDE}, TCase{0xB5, 0x20}, TCase{0xBF, 0xF2}, TCase{0xC0, 0xF7},
                        TCase{0xC7, 0xFF}, TCase{0xE0, 0xC4}, TCase{0xE6, 0xF9},
                        // Unchanged: below 0xA0, 0xC8..0xDF, 0xE7 on.
                        TCase{0x00, 0x00}, TCase{'A', 'A'}, TCase{0x9F, 0x9F}, TCase{0xC8, 0xC8},
                        TCase{0xD0, 0xD0}, TCase{0xDF, 0xDF}, TCase{0xE7, 0xE7}, TCase{0xFF, 0xFF}})
    EXPECT_EQ(ConvertLcdChar(c.Code), c.Converted) << int(c.Code);
}

TEST(RemoteLcd, DecodesAsWindows1251WithArrowsBySentCode) {
  const auto cells = DecodeRemoteDisplay(TextOf({0xA1, 0xA2, 0xB5, 'O', 200, 201, 217, 218, 0xD0}));
  EXPECT_EQ(cells[0].Text, "\xD0\x92");  // the Cyrillic letter Ve, Windows-1251 0xC2
  EXPECT_EQ(cells[1].Text, " ");
  EXPECT_EQ(cells[2].Text, " ");
  EXPECT_EQ(cells[3].Text, "O");
  const TArrowDir arrows[] = {ARROW_LEFT, ARROW_RIGHT, ARROW_UP, ARROW_DOWN};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cells[4 + i].Arrow, arrows[i]);
    EXPECT_TRUE(cells[4 + i].Text.empty());
  }
  EXPECT_EQ(cells[8].Text, "\xD0\xA0") << "0xD0 passes as the Windows-1251 letter Er";
  EXPECT_EQ(cells[31].Text, " ");
}

TEST(RemoteLcd, AZeroEndsTheTextButArrowsAfterItStillShow) {
  const auto cells = DecodeRemoteDisplay(TextOf({'A', 0, 'B', 218}));
  EXPECT_EQ(cells[0].Text, "A");
  EXPECT_TRUE(cells[1].Text.empty());
  EXPECT_TRUE(cells[2].Text.empty());
  EXPECT_EQ(cells[3].Arrow, ARROW_DOWN);
  EXPECT_TRUE(cells[31].Text.empty());
}
