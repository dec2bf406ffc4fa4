/*
 * Checks the image made from the merged layer buffer: it is null until a result exists, and
 * afterwards it shows the bytes through the screen palette.
 */
#include "document/ui/merged_lyrs_image.h"

#include <gtest/gtest.h>

TEST(MergedLyrsImage, ShowsTheCombinedBufferThroughThePaletteAndOwnsItsRows) {
  TMergedLyrBufs bufs;
  TScreenPalette palette;
  InitScreenPalette(palette, true);
  EXPECT_TRUE(MakeMergedLyrsImage(bufs, palette).isNull());

  bufs.Width = 3;  // rows padded to 4 bytes
  bufs.Height = 2;
  // Each row takes 4 bytes, so both 9s are padding and pixel (0, 1) is byte 4, the 128.
  bufs.Result = {0, 5, 255, 9, 128, 0, 1, 9};
  bufs.HasResult = true;
  const QImage image = MakeMergedLyrsImage(bufs, palette);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.format(), QImage::Format_Indexed8);
  EXPECT_EQ(image.width(), 3);
  EXPECT_EQ(image.height(), 2);
  EXPECT_EQ(image.pixelIndex(1, 0), 5);
  EXPECT_EQ(image.pixel(2, 0), OVERLAP_COLOR);
  EXPECT_EQ(image.pixel(0, 0), palette[0]);
  EXPECT_EQ(image.pixelIndex(0, 1), 128);

  // The buffer is wiped while the image lives on; still reading 5 proves that the image has its
  // own rows.
  bufs.Result.assign(bufs.Result.size(), 0);
  EXPECT_EQ(image.pixelIndex(1, 0), 5);
}
