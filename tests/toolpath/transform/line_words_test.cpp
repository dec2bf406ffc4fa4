// Single words of a line's text found, taken out and renumbered: only before the comment, in
// either case, the rest of the line as it stands.

#include "toolpath/transform/line_words.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LineWords, FoundBeforeTheCommentInEitherCase) {
  EXPECT_EQ(6u, FindLineWord("G1 X1 i2.5 (J3)", 'I').Pos);
  EXPECT_EQ(3u, FindLineWord("G1 X1 i2.5 (J3)", 'I').Len);
  EXPECT_FALSE(FindLineWord("G1 X1 (J3)", 'J').Found());
  // A letter without a number is no word.
  EXPECT_EQ(4u, FindLineWord("G2 JJ1", 'J').Pos);
}

TEST(LineWords, TakenOutWithTheBlankBeforeIt) {
  std::string text = "G2 X1 Z0 I3 K0 ; I9";
  EraseLineWord(text, 'I');
  EXPECT_EQ("G2 X1 Z0 K0 ; I9", text);
  text = "I3K0";
  EraseLineWord(text, 'I');
  EXPECT_EQ("K0", text);
}

TEST(LineWords, SetInPlaceOrAddedBeforeTheComment) {
  std::string text = "G2 X1 R10 (R)";
  SetLineWord(text, 'R', "20.000");
  EXPECT_EQ("G2 X1 R20.000 (R)", text);
  text = "G1 X1 (Z)";
  SetLineWord(text, 'Z', "-1.000");
  EXPECT_EQ("G1 X1 Z-1.000(Z)", text);
}

TEST(LineWords, PlaneWordsRenumberedAndTheLastOneAsItWasAnswered) {
  const int quarterTurn[3] = {17, 19, 18};
  std::string text = "G18 G1 X1 G019 (G18)";
  EXPECT_EQ(19, RenumberPlaneWords(text, quarterTurn));
  EXPECT_EQ("G19 G1 X1 G18 (G18)", text);
  text = "G17 G2 X1";
  EXPECT_EQ(17, RenumberPlaneWords(text, quarterTurn));
  EXPECT_EQ("G17 G2 X1", text);
  text = "G1 X1";
  EXPECT_EQ(0, RenumberPlaneWords(text, quarterTurn));
}

TEST(LineWords, ArcWordsRenumbered) {
  std::string text = "G02 X1 Y1 I1";
  EXPECT_TRUE(RenumberArcWord(text, 3));
  EXPECT_EQ("G3 X1 Y1 I1", text);
  text = "G2 X1";
  EXPECT_TRUE(RenumberArcWord(text, 2));
  EXPECT_EQ("G2 X1", text);
  text = "X1 Y1 (G2)";
  EXPECT_FALSE(RenumberArcWord(text, 3));
  EXPECT_EQ("X1 Y1 (G2)", text);
}

}  // namespace
