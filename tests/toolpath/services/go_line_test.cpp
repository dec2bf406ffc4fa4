/*
 * Checks that CheckGoLineNumber turns a line number counted from one into an index counted from
 * zero, 3000 of 3000 giving 2999, and answers -1 with one error box for a number outside the
 * program.
 */
#include "toolpath/services/go_line.h"

#include <gtest/gtest.h>

#include "common/frame/ui_services.h"
#include "support/scripted_ui.h"

namespace {

TEST(GoLine, NumbersOutsideTheProgramAreRefusedWith838) {
  struct TCase {
    int Number;
    int Want;
  };
  const TCase cases[] = {{1, 0}, {3000, 2999}, {0, -1}, {3001, -1}, {-5, -1}};
  for (const TCase& c : cases) {
    TScriptedUi ui;
    if (c.Want < 0) ui.Answer(IDOK);
    EXPECT_EQ(CheckGoLineNumber(c.Number, 3000), c.Want) << c.Number;
    if (c.Want >= 0) {
      EXPECT_TRUE(ui.Shown().empty());
    } else {
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
      EXPECT_EQ(ui.Shown()[0].Caption, "Error");
    }
  }
}

}  // namespace
