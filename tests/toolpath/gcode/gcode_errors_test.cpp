/*
 * Checks how a toolpath file error is reported, from the offending line to the box the user sees.
 * SetGErrLine keeps the first line it is given, shortened if long, until a null pointer clears it;
 * FormatGFileError adds that line in quotes to the message, and ShowGFileError puts the message in
 * an error box. The kept line outlives a single call, so the fixture clears it before and after
 * each test.
 */
#include "toolpath/gcode/gcode_errors.h"

#include <gtest/gtest.h>

#include <string>

#include "common/frame/ui_services.h"
#include "support/scripted_ui.h"
#include "toolpath/model/toolpath.h"

namespace {

class GErrLine : public ::testing::Test {
 protected:
  void SetUp() override { SetGErrLine(nullptr); }
  void TearDown() override { SetGErrLine(nullptr); }
};

TEST_F(GErrLine, KeepsTheFirstLineUntilCleared) {
  EXPECT_STREQ(GetGErrLine(), "");
  SetGErrLine("G1 X1 Q");
  SetGErrLine("G2 X2");
  EXPECT_STREQ(GetGErrLine(), "G1 X1 Q");
  SetGErrLine(nullptr);
  EXPECT_STREQ(GetGErrLine(), "");
  SetGErrLine("G2 X2");
  EXPECT_STREQ(GetGErrLine(), "G2 X2");
}

TEST_F(GErrLine, ALongLineKeepsItsFirst46CharactersAndDots) {
  // The boundary is 46, not 49: a line of 45 stays whole, while one of exactly 46 loses nothing
  // and still gets the dots.
  const struct {
    int Length;
    bool Cut;
  } cases[] = {{45, false}, {46, true}, {49, true}, {60, true}, {511, true}};
  for (const auto& k : cases) {
    // Without this the line of the previous case would be kept and the new one ignored.
    SetGErrLine(nullptr);
    std::string line;
    for (int i = 0; i < k.Length; ++i) line += static_cast<char>('A' + i % 26);
    SetGErrLine(line.c_str());
    const std::string expect = k.Cut ? line.substr(0, 46) + "..." : line;
    EXPECT_EQ(GetGErrLine(), expect) << k.Length;
  }
}

TEST_F(GErrLine, TheMessageNamesLineCodeTextAndTheLineAsRead) {
  // No line is kept during these cases, so the message ends with the text. Codes 7 and 9 share one
  // text, and 17 and -1 stand for numbers outside the known range.
  const struct {
    int Code;
    const char* Text;
  } cases[] = {{1, "Can't open file"},       {2, "Error reading file"},
               {3, "Text line is too long"}, {4, "Wrong End of File"},
               {5, "Wrong command"},         {6, "Wrong number"},
               {7, "Wrong string format"},   {8, "Wrong value range"},
               {9, "Wrong string format"},   {10, "Parameter not found"},
               {11, "Wrong DXF file format"}, {12, "User break"},
               {13, "Only polylines allowed"}, {14, "Arcs not allowed"},
               {15, "XY plane is only allowed"}, {16, "Error reading poliline"},
               {17, "Unknown error"},        {-1, "Unknown error"}};
  for (const auto& k : cases) {
    EXPECT_EQ(FormatGFileError(k.Code, 12),
              "Toolpath file error in line 12\nCode " + std::to_string(k.Code) + ": " + k.Text);
  }
  SetGErrLine("G1 X1 Y");
  EXPECT_EQ(FormatGFileError(GERR_NUMBER, 3),
            "Toolpath file error in line 3\nCode 6: Wrong number\n'G1 X1 Y'");
}

TEST_F(GErrLine, ShowingIsAnErrorBoxAndNothingForNoError) {
  TScriptedUi ui;
  // No answer is prepared, as no box may appear.
  ShowGFileError(GERR_NONE, 1);
  EXPECT_TRUE(ui.Shown().empty());
  ui.Answer(IDOK);
  ShowGFileError(GERR_LONG_LINE, 5);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Toolpath file error in line 5\nCode 3: Text line is too long");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  EXPECT_EQ(ui.Shown()[0].Flags & MB_ICONMASK, MB_ICONERROR);
}

}  // namespace
