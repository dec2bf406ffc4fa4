/*
 * Checks the values typed into two small dialogs and the reset of one of them. A refused value
 * shows a message and leaves its target as it was, while a value accepted before it stays stored.
 */
#include "materials/tones/small_dlg_values.h"

#include <gtest/gtest.h>

#include "common/frame/ui_services.h"
#include "support/scripted_ui.h"

namespace {

TEST(RasterElementSize, ValuesAreReadFromTheStartAndKeptInRange) {
  struct TCase {
    const char* Text;
    int Size;  // 0: refused
  };
  // Digits at the start count and the rest is ignored, so "150abc" gives 150. Both ends, 70 and
  // 400, are allowed, and a number too long for an int is refused, not wrapped into the range.
  const TCase cases[] = {
      {"150abc", 150}, {"70", 70}, {"400", 400}, {" 200", 200}, {"69", 0},
      {"401", 0},      {"", 0},    {"abc", 0},   {"-150", 0},   {"99999999999999999999", 0}};
  for (const TCase& c : cases) {
    TScriptedUi ui;
    if (!c.Size) ui.Answer(IDOK);
    // 123 is in range but in no case, so a refused text that still wrote to the size would show.
    int size = 123;
    EXPECT_EQ(ReadRasterElementSize(c.Text, size), c.Size != 0) << c.Text;
    EXPECT_EQ(size, c.Size ? c.Size : 123) << c.Text;
    ASSERT_EQ(ui.Shown().size(), c.Size ? 0u : 1u) << c.Text;
    if (!c.Size) {
      EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
      EXPECT_EQ(ui.Shown()[0].Caption, "Error");
    }
  }
  EXPECT_EQ(RasterElementRangeText(), "(70..400)");
}

TEST(AmpDotOptions, TheLimitIsReadBeforeTheBrightness) {
  struct TCase {
    const char* Limit;
    const char* Brightness;
    int Refused;
    TAmpDotValues After;
  };
  // With "0" and "abc" both are wrong and the limit is reported. With "48" and "0" the limit is
  // already stored when the brightness is refused, which gives {10, 48}.
  const TCase cases[] = {
      {"0", "abc", AMP_DOT_LIMIT_EDIT, {10, 20}},
      {"256", "5", AMP_DOT_LIMIT_EDIT, {10, 20}},
      {"x", "5", AMP_DOT_LIMIT_EDIT, {10, 20}},
      {"48", "0", AMP_DOT_BRIGHTNESS_EDIT, {10, 48}},
      {"48", "256", AMP_DOT_BRIGHTNESS_EDIT, {10, 48}},
      {"1", "255", 0, {255, 1}},
  };
  for (const TCase& c : cases) {
    TScriptedUi ui;
    if (c.Refused) ui.Answer(IDOK);
    TAmpDotValues v{10, 20};
    EXPECT_EQ(ReadAmpDotValues(c.Limit, c.Brightness, v), c.Refused)
        << c.Limit << " " << c.Brightness;
    EXPECT_EQ(v.Brightness, c.After.Brightness) << c.Limit << " " << c.Brightness;
    EXPECT_EQ(v.Limit, c.After.Limit) << c.Limit << " " << c.Brightness;
    ASSERT_EQ(ui.Shown().size(), c.Refused ? 1u : 0u);
    if (c.Refused) {
      EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
    }
  }
}

TEST(AmpDotOptions, ResetAsksWithNoAsTheDefault) {
  TScriptedUi ui;
  TAmpDotValues v{10, 20};
  ui.Answer(IDNO);
  EXPECT_FALSE(ResetAmpDotValues(v));
  EXPECT_EQ(v.Brightness, 10);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Reset settings to defaults?");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(ui.Shown()[0].Flags & MB_DEFMASK, unsigned(MB_DEFBUTTON2));
  ui.Answer(IDYES);
  EXPECT_TRUE(ResetAmpDotValues(v));
  // The brightness goes from 10 to 150 and the limit from 20 to 48 once Yes is given.
  EXPECT_EQ(v.Brightness, 150);
  EXPECT_EQ(v.Limit, 48);
}

}  // namespace
