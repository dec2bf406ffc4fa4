/*
 * Tests the check that decides whether a parsed bitmap may become a layer's picture. Bitmaps are
 * built from layout descriptions and run through the real parser; some then have fields altered in
 * the parsed result before the check sees them. The check's outcome is folded into one error
 * number, and those numbers are string table ids whose texts the last test pins down. A scripted
 * UI answers the question about row order, so an answer has to be queued before a top-down picture
 * is checked.
 */
#include "common/pictures/bmp_layer_check.h"

#include <gtest/gtest.h>

#include "common/texts/string_table.h"
#include "support/bmp_bytes.h"
#include "support/scripted_ui.h"

namespace {

// A parse failure is recorded but does not end the test, so the caller then goes on with whatever
// the parser left in info.
TBmpInfo Info(const TBmpLayout& layout) {
  const std::vector<uint8_t> bytes = MakeBmp(layout);
  TBmpInfo info;
  int errorId = 0;
  EXPECT_TRUE(ParseBmpFile(bytes.data(), bytes.size(), info, errorId));
  return info;
}

// errorId starts at -1 so that an accepting check which forgets to set it is noticed: success must
// come with 0, refusal with another number. A refusal with error 0, as after the answer No, breaks
// this pairing and has to be tested without this helper.
int Check(const TBmpInfo& info, std::optional<TPictureSize> layer = std::nullopt) {
  int errorId = -1;
  const bool ok = CheckBmp8ForLayer(info, layer, errorId);
  EXPECT_EQ(ok, errorId == 0);
  return ok ? 0 : errorId;
}

}  // namespace

TEST(CheckBmp8ForLayer, AnEightBitGreyPictureIsAccepted) {
  EXPECT_EQ(Check(Info({})), 0);
  // 30000 is the greatest width accepted; 30001 gives error 357 in the next test.
  EXPECT_EQ(Check(Info({.Width = 30000, .Height = 1})), 0);
}

// Rows with two faults fix the order of the checks. A compressed 24-bit picture gives 806, so
// depth comes before compression; a compressed colour picture gives 807, so compression comes
// before the palette.
TEST(CheckBmp8ForLayer, TheFirstFailingCheckNamesTheFault) {
  TBmpInfo colour = Info({});
  colour.Palette[5].Blue = 6;
  TBmpInfo colourCompressed = colour;
  colourCompressed.Compression = 1;
  // One entry fewer than 256 gets the same error as a colour palette.
  TBmpInfo shortPalette = Info({.ColorsUsed = 255, .PaletteEntries = 255});
  TBmpInfo reserved = Info({});
  reserved.Palette[9].Reserved = 77;  // the unused byte does not make a colour

  struct TCase {
    const char* What;
    TBmpInfo Bmp;
    int Error;
  };
  const TCase cases[] = {
      {"24 bits", Info({.BitCount = 24, .PaletteEntries = 0}), 806},
      {"4 bits", Info({.BitCount = 4, .PaletteEntries = 16}), 806},
      {"two planes", Info({.Planes = 2}), 806},
      {"24 bits compressed", Info({.BitCount = 24, .Compression = 1, .PaletteEntries = 0}), 806},
      {"run-length coded", Info({.Compression = 1}), 807},
      {"compressed colour", colourCompressed, 807},
      {"too wide", Info({.Width = 30001, .Height = 1}), 357},
      {"colour palette", colour, 808},
      {"short palette", shortPalette, 808},
      {"reserved byte", reserved, 0},
  };
  for (const TCase& c : cases) EXPECT_EQ(Check(c.Bmp), c.Error) << c.What;
}

TEST(CheckBmp8ForLayer, TopDownRowsAskFirst) {
  TScriptedUi ui;
  // A negative height marks rows stored from the top down.
  const TBmpInfo topDown = Info({.Height = -3});
  ui.Answer(IDYES);
  EXPECT_EQ(Check(topDown), 0);
  // No refuses the picture with nothing more to show.
  int errorId = -1;
  ui.Answer(IDNO);
  // Called directly, because Check expects a nonzero error with every refusal.
  EXPECT_FALSE(CheckBmp8ForLayer(topDown, std::nullopt, errorId));
  EXPECT_EQ(errorId, 0);

  const auto shown = ui.Shown();
  // One question for each of the two calls: the first Yes is not remembered.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text, LoadStr(982));
  EXPECT_EQ(shown[0].Caption, "Warning");
  EXPECT_EQ(shown[0].Flags & MB_TYPEMASK, MB_YESNO);
  // The second button, No, is the default, so accepting takes a deliberate choice.
  EXPECT_EQ(shown[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);

  // A colour palette in a top-down picture is still found once the user goes on.
  TBmpInfo colour = topDown;
  colour.Palette[0].Red = 1;
  ui.Answer(IDYES);
  EXPECT_EQ(Check(colour), 808);
}

TEST(CheckBmp8ForLayer, SizeCheckComparesWithTheLayersPicture) {
  const TBmpInfo bmp = Info({.Width = 5, .Height = 3});
  EXPECT_EQ(Check(bmp, TPictureSize{5, 3}), 0);
  EXPECT_EQ(Check(bmp, TPictureSize{6, 3}), 168);
  EXPECT_EQ(Check(bmp, TPictureSize{5, 4}), 168);
  EXPECT_EQ(Check(bmp, TPictureSize{0, 0}), 168);  // the layer has no raster picture
  EXPECT_EQ(Check(bmp), 0);

  TScriptedUi ui;
  ui.Answer(IDYES);
  // Heights are compared without the sign: -3 fits a layer of height 3 once the question is
  // answered Yes.
  EXPECT_EQ(Check(Info({.Width = 5, .Height = -3}), TPictureSize{5, 3}), 0);
}

TEST(CheckBmp8ForLayer, MessagesAreTheProgramsOwn) {
  EXPECT_EQ(LoadStr(806), "Bitmap must have 256 colors (8 bit/pixel, 1 plane)");
  EXPECT_EQ(LoadStr(807), "Bitmap must be uncompressed");
  EXPECT_EQ(LoadStr(357), "Image width is too big");
  EXPECT_EQ(LoadStr(808), "Palette must be grayscale");
  EXPECT_EQ(LoadStr(168), "Image size and mask size (width/height) are different");
  EXPECT_EQ(LoadStr(442), "File is not Windows Bitmap");
  EXPECT_EQ(LoadStr(982),
            "BMP image had written with negative row order. Change row order in saving BMP "
            "parameters of your image editor (Adobe Photoshop or other).\n\nPress \"Yes\" to "
            "continue.");
}
