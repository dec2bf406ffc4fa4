#pragma once
// What the tests of the picture writers share: source pictures mapped from working files whose
// row padding holds 0xEE (so a writer that reads past a row shows it), and the check of a
// written file against the layout every writer promises.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "raster/pictures/pixel_offset_table.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

// Rows of a picture from the top.
using TTopRows = std::vector<std::vector<uint8_t>>;

// Rows counted from the top, each of w values (column, top-down row) -> value.
template <typename F>
TTopRows MakeRows(int w, int h, F value) {
  TTopRows rows(static_cast<size_t>(h), std::vector<uint8_t>(static_cast<size_t>(w)));
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) rows[r][c] = static_cast<uint8_t>(value(c, r));
  return rows;
}

// A picture a writer wrote, read back: its size and rows from the top. The file must be an
// 8-bit picture with its rows at 1078, every row padded with zeros, and a length that is a
// multiple of 4 with nothing but zeros after the rows; anything else fails the test.
struct TWrittenPicture {
  int Width = 0, Height = 0;
  TTopRows Rows;
};

inline TWrittenPicture ReadWrittenPicture(const std::string& path) {
  TWrittenPicture p;
  const std::vector<uint8_t> f = ReadBytes(path);
  if (f.size() < BMP8_HEADER_SIZE) {
    ADD_FAILURE() << path << ": " << f.size() << " bytes";
    return p;
  }
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  EXPECT_EQ(GetLe32(f.data() + 10), BMP8_HEADER_SIZE);
  EXPECT_EQ(GetLe32(f.data() + 14), BMP_INFO_HEADER_SIZE);
  EXPECT_EQ(f[28], 8);
  EXPECT_EQ(f.size() % 4, 0u) << path;
  const int w = static_cast<int>(GetLe32(f.data() + 18));
  const int h = static_cast<int>(GetLe32(f.data() + 22));
  const size_t stride = static_cast<size_t>(Bmp8Stride(w));
  const size_t end = BMP8_HEADER_SIZE + stride * static_cast<size_t>(h);
  if (w < 1 || h < 1 || f.size() < end || f.size() - end >= 4) {
    ADD_FAILURE() << path << ": " << w << " x " << h << " in " << f.size() << " bytes";
    return p;
  }
  for (size_t i = end; i < f.size(); ++i) EXPECT_EQ(f[i], 0) << "after the rows at " << i;
  p.Width = w;
  p.Height = h;
  p.Rows.resize(static_cast<size_t>(h));
  for (int r = 0; r < h; ++r) {
    const uint8_t* row = f.data() + BMP8_HEADER_SIZE + stride * static_cast<size_t>(h - 1 - r);
    p.Rows[r].assign(row, row + w);
    for (size_t i = static_cast<size_t>(w); i < stride; ++i)
      EXPECT_EQ(row[i], 0) << "padding of row " << r;
  }
  return p;
}

class PictureWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { FillPixelOffsetTable(7321); }

  // A source mapped from a working file holding the rows, offset-coded on request.
  TImgBuf& Source(const TTopRows& rows, bool offsetCoded = false) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    const std::string path = Dir.File("source" + std::to_string(Sources.size()) + ".bmp");
    auto file = TImgFile::Create(path);
    EXPECT_TRUE(file && WriteBmpHeader8(*file, w, h, nullptr));
    std::vector<uint8_t> stored(static_cast<size_t>(Bmp8Stride(w)), 0xEE);
    for (int s = 0; s < h; ++s) {
      std::copy(rows[h - 1 - s].begin(), rows[h - 1 - s].end(), stored.begin());
      EXPECT_TRUE(file->Write(stored.data(), stored.size()));
    }
    file.reset();
    Sources.push_back(std::make_unique<TImgBuf>(offsetCoded));
    auto mapped = TImgFile::Open(path, true);
    EXPECT_TRUE(mapped && Sources.back()->AttachFile(mapped)) << path;
    return *Sources.back();
  }
  // A written picture mapped as the source of the next writer.
  TImgBuf& Reopen(const std::string& path) {
    Sources.push_back(std::make_unique<TImgBuf>());
    auto mapped = TImgFile::Open(path, true);
    EXPECT_TRUE(mapped && Sources.back()->AttachFile(mapped)) << path;
    return *Sources.back();
  }
  std::string Out(const std::string& name = "imgx.kwv") const { return Dir.File(name); }

  TTempFolder Dir;
  std::vector<std::unique_ptr<TImgBuf>> Sources;
};
