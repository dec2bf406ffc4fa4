/*
 * Tests the check that passes a decoded picture only if it was read without failure and is marked
 * as grey, whatever its other colour bits. A refusal shows one error box, and a read failure adds
 * the decoder's own message in brackets when there is one.
 */
#include "common/pictures/grey_conversion.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace {

TEST(CheckGrayscaleImage, OnlyAReadGreyPicturePasses) {
  struct Case {
    TDecodedPicture picture;
    bool result;
    const char* message;  // empty: none
  } cases[] = {
      {{false, PICTURE_GREY_SPACE, ""}, true, ""},
      {{false, PICTURE_GREY_SPACE | 0x3, ""}, true, ""},
      {{false, 0, ""}, false, "Palette must be grayscale"},
      {{false, 0x3f, ""}, false, "Palette must be grayscale"},
      {{true, PICTURE_GREY_SPACE, ""}, false, "Can't open image (layout) file"},
      {{true, 0, "too large for memory"},
       false,
       "Can't open image (layout) file;\n(too large for memory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TScriptedUi ui;
    // An answer is queued just where a box is due; for a picture that passes, the list of shown
    // boxes must stay empty.
    if (*c.message) ui.Answer(IDOK);
    EXPECT_EQ(CheckGrayscaleImage(c.picture), c.result);
    const auto shown = ui.Shown();
    if (*c.message == 0) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, c.message);
    EXPECT_EQ(shown[0].Caption, "Error");
  }
}

}  // namespace
