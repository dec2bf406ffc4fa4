/*
 * Writes 8-bit BMP headers and reads them back byte by byte. Without a template the header gets a
 * grey palette and zero reserved bytes. With one, an attached picture supplies the reserved bytes,
 * resolution and palette, while sizes and the pixel offset are the new picture's own. The rows are
 * left to the caller, who writes them straight after the header.
 */
#include "raster/pictures/bmp8_header.h"

#include <gtest/gtest.h>

#include "common/files/le_bytes.h"
#include "raster/pictures/img_buf.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"
#include "support/picture_files.h"
#include "support/temp_home.h"

namespace {

// Reads two bytes, low byte first, as BMP stores its numbers.
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(WriteBmpHeader8, AThreeByTwoPictureHasTheWorkingFileHeader) {
  TTempHome home;
  const std::string path = home.Path + "/new.bmp";
  WriteBytes(path, std::vector<uint8_t>(5000, 0xEE));  // an older, longer file is emptied first
  auto file = TImgFile::Open(path, true);
  ASSERT_TRUE(file);
  ASSERT_TRUE(WriteBmpHeader8(*file, 3, 2, nullptr));
  // Two rows of three pixels, each padded with a zero to the stride of 4.
  const uint8_t rows[8] = {1, 2, 3, 0, 4, 5, 6, 0};
  ASSERT_TRUE(file->Write(rows, sizeof rows));
  file.reset();

  const std::vector<uint8_t> b = ReadBytes(path);
  ASSERT_EQ(b.size(), 1078u + 8);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  // The size field says 1088, two more than the 1086 bytes on disk.
  EXPECT_EQ(GetLeU32(&b[2]), 4u * 2 + 1080);
  EXPECT_EQ(GetLeU32(&b[6]), 0u);
  EXPECT_EQ(GetLeU32(&b[10]), 1078u);
  EXPECT_EQ(GetLeU32(&b[14]), 40u);
  EXPECT_EQ(GetLe32(&b[18]), 3);
  EXPECT_EQ(GetLe32(&b[22]), 2);
  EXPECT_EQ(Le16(b, 26), 1);
  EXPECT_EQ(Le16(b, 28), 8);
  EXPECT_EQ(GetLeU32(&b[30]), 0u);
  EXPECT_EQ(GetLeU32(&b[34]), 6u);  // width × height, not stride × height
  EXPECT_EQ(GetLeU32(&b[46]), 0u);
  EXPECT_EQ(GetLeU32(&b[50]), 0u);
  // Entry i holds i in blue, green and red, and zero in the reserved byte.
  for (uint32_t i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GetLeU32(&b[54 + 4 * i]), i | i << 8 | i << 16);
  }

  // The header must also suit the reader: mapped back, offset 4 + 2 is column 2 of the second
  // stored row, which was written as 6.
  TImgBuf buf;
  auto again = TImgFile::Open(path, false);
  ASSERT_TRUE(buf.AttachFile(again));
  EXPECT_EQ(buf.Stride, 4);
  EXPECT_EQ(buf.GetPixel(4 + 2), 6);
}

TEST(WriteBmpHeader8, TakesReservedBytesResolutionAndPaletteFromTheTemplate) {
  TTempHome home;
  // A user's picture with a longer info header, reserved bytes and a palette of its own.
  std::vector<uint8_t> user = MakeBmp({.Width = 5, .Height = 3, .InfoSize = 124});
  PutLe(user, 6, 0xCAFEu, 4);
  // The palette follows the 124-byte info header, so entry 9 is at 14 + 124 + 36 = 174 in the
  // user's file but at 54 + 36 = 90 in the new one.
  PutLe(user, 14 + 124 + 4 * 9, 0x00112233u, 4);
  const std::string userPath = home.Path + "/user.bmp";
  WriteBytes(userPath, user);
  TImgBuf tmpl;
  auto userFile = TImgFile::Open(userPath, false);
  ASSERT_TRUE(tmpl.AttachFile(userFile));

  const std::string path = home.Path + "/copy.bmp";
  auto file = TImgFile::Create(path);
  ASSERT_TRUE(WriteBmpHeader8(*file, 7, 1, &tmpl));
  file.reset();
  const std::vector<uint8_t> b = ReadBytes(path);
  // No rows are written here, so the file ends where the palette does.
  ASSERT_EQ(b.size(), 1078u);
  EXPECT_EQ(GetLeU32(&b[6]), 0xCAFEu);
  EXPECT_EQ(GetLeU32(&b[10]), 1078u);  // the rows follow this header, whatever the template's
  EXPECT_EQ(GetLeU32(&b[14]), 40u);
  EXPECT_EQ(GetLe32(&b[18]), 7);
  EXPECT_EQ(GetLe32(&b[22]), 1);
  // A row of 7 pixels takes 8 bytes, and 1080 is added to the rows as before.
  EXPECT_EQ(GetLeU32(&b[2]), 8u + 1080);
  EXPECT_EQ(GetLeU32(&b[38]), 3780u);
  EXPECT_EQ(GetLeU32(&b[54 + 4 * 9]), 0x00112233u);
  // The neighbouring entry is still grey 10, so the changed entry was copied to its own place.
  EXPECT_EQ(GetLeU32(&b[54 + 4 * 10]), 0x000A0A0Au);
}

TEST(WriteBmpHeader8, AClipboardTemplateGivesReservedZero) {
  TTempHome home;
  // A block has no file header: 40 + 1024 = 1064 bytes before the pixels, then two rows of 4.
  TDibBlock block(1064 + 8, 0);
  TImgBuf clip;
  ASSERT_TRUE(clip.AttachGlobal(&block));
  ASSERT_TRUE(clip.InitDibHeader(3, 2, 0.25));
  const std::string path = home.Path + "/clip.bmp";
  auto file = TImgFile::Create(path);
  ASSERT_TRUE(WriteBmpHeader8(*file, 3, 2, &clip));
  file.reset();
  const std::vector<uint8_t> b = ReadBytes(path);
  // The block has no file header to take reserved bytes from.
  EXPECT_EQ(GetLeU32(&b[6]), 0u);
  EXPECT_EQ(GetLeU32(&b[10]), 1078u);
  EXPECT_EQ(GetLeU32(&b[38]), 4000u);  // 1000 / 0.25 mm
  EXPECT_EQ(GetLeU32(&b[54 + 4 * 200]), 0x00C8C8C8u);
}

TEST(WriteBmpHeader8, RefusesSizesOutsideTheLimits) {
  TTempHome home;
  auto file = TImgFile::Create(home.Path + "/bad.bmp");
  // Zero, negative and one above the limit, for width and height. Naming std::pair in the first
  // entry lets the others be plain braces.
  for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-3, 2}, {30001, 1}, {1, 30001}})
    EXPECT_FALSE(WriteBmpHeader8(*file, w, h, nullptr)) << w << " x " << h;
  // Both limits at once are allowed, and just the header is written, not the 900 million pixels.
  EXPECT_TRUE(WriteBmpHeader8(*file, 30000, 30000, nullptr));
}

}  // namespace
