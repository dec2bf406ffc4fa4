/*
 * Checks that each ESC press queued in the scripted UI is used up by one IsEscPressed call, and
 * that the cancel hint is appended to a prompt in place.
 */
#include "common/frame/escape_key.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

TEST(EscapeKey, EachPressIsReportedOnce) {
  EXPECT_FALSE(IsEscPressed());  // the quiet default services never report one
  TScriptedUi ui;
  EXPECT_FALSE(IsEscPressed());
  ui.PressEscape(2);
  EXPECT_TRUE(IsEscPressed());
  EXPECT_TRUE(IsEscPressed());
  EXPECT_FALSE(IsEscPressed());
}

TEST(EscapeKey, PromptGetsTheHint) {
  std::string text = "Creating image mask.";
  AppendPressEscText(text);
  EXPECT_EQ(text, "Creating image mask. Press ESC to cancel...");
}
