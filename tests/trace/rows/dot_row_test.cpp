#include "trace/rows/dot_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "raster/material/material.h"
#include "support/options_guard.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"
#include "trace/frame_set.h"
#include "trace/n_pre_imp.h"
#include "trace/rows/row_pack.h"

namespace {

std::vector<std::string> gLogLines;

void RecordLog(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  gLogLines.emplace_back(line);
}

class DotRow : public ::testing::Test {
 protected:
  void SetUp() override {
    gLogLines.clear();
    SavedKey[0] = gFrameSet.RampSteps;
    SavedKey[1] = gFrameSet.EffStepX;
    SavedKey[2] = gFrameSet.CpStep;
    // One motor step a pixel and no ramps: a line's ends are its pixel span.
    gFrameSet.RampSteps = 0;
    gFrameSet.EffStepX = 1600;
    gFrameSet.CpStep = 1600;
    XOptions.IsTonesEngraveOn = 0;
    XOptions.IsTonesEngrave = 0;
    Link.Layer = &Layer;
    Link.Log = RecordLog;
  }
  void TearDown() override {
    gFrameSet.RampSteps = SavedKey[0];
    gFrameSet.EffStepX = SavedKey[1];
    gFrameSet.CpStep = SavedKey[2];
  }

  // The layer's picture: the rows given, top row first, in plain memory.
  void SetPicture(const std::vector<std::vector<uint8_t>>& rows) {
    const int32_t w = static_cast<int32_t>(rows[0].size());
    const int32_t h = static_cast<int32_t>(rows.size());
    const int32_t stride = (w + 3) / 4 * 4;
    Pixels.assign(static_cast<size_t>(stride * h), 0);
    for (int32_t r = 0; r < h; ++r) {
      for (int32_t c = 0; c < w; ++c) {
        Pixels[static_cast<size_t>((h - 1 - r) * stride + c)] =
            rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      }
    }
    Layer.Img.Pixels = Pixels.data();
    Layer.Img.Width = w;
    Layer.Img.Height = h;
    Layer.Img.Stride = stride;
  }

  // A raster line over pixels bx .. bx + bw - 1 of the row, its frame and head start.
  static TFrame Line(int32_t bx, int32_t bw, int32_t by, bool forward, int32_t& xStart) {
    TFrame f{};
    f.kind = FRM_LINE;
    f.flags = forward ? FRF_FWD : 0;
    f.l = {bx, bw, by};
    f.x = forward ? bx + bw : bx;
    xStart = forward ? bx : bx + bw;
    return f;
  }

  // The packed row of the line.
  std::vector<uint8_t> Row(int32_t bx, int32_t bw, int32_t by, bool forward) {
    int32_t xStart = 0;
    const TFrame f = Line(bx, bw, by, forward, xStart);
    std::vector<uint8_t> buffer(static_cast<size_t>(Link.NPreImp + bw) + 8, 0xEE);
    int64_t timeOut = -1;
    const int n = MakeFramePixRow(Link, f, xStart, buffer.data(), timeOut, 1);
    return std::vector<uint8_t>(buffer.begin(), buffer.begin() + n);
  }

  TOptionsGuard Guard;
  int32_t SavedKey[3] = {};
  std::vector<uint8_t> Pixels;
  TLayer Layer;
  TDotRowLink Link;
};

TEST_F(DotRow, RowsOfTheEdgeCases) {
  const struct {
    const char* what;
    std::vector<uint8_t> pixels;
    bool forward;
    int lead;
    std::vector<uint8_t> row;
  } cases[] = {
      {"lead-in before a first dot",
       {200, 0, 0, 5, 0, 0, 0, 0, 0, 9},
       true,
       3,
       {0, 0, 3, 200, 0, 2, 5, 1, 4, 0, 2, 9}},
      {"backward line", {10, 0, 0, 0, 0, 0, 20, 0}, false, 0, {0, 20, 1, 5, 0, 10}},
      {"low values become the least dot", {1, 2, 3, 0, 255, 4}, true, 0, {4, 4, 4, 0, 255, 4}},
      {"an empty first pixel leaves the lead-in empty", {0, 7, 0}, true, 2, {0, 0, 2, 7, 0}},
      {"four empty lead-in bytes pack", {0, 0, 9}, true, 3, {1, 4, 0, 2, 9}},
      {"one lead-in byte", {9, 0, 9}, true, 1, {3, 9, 2, 9}},
      {"no lead-in, no marks", {9, 0, 9}, true, 0, {9, 0, 9}},
      {"backward marks follow the head", {9, 0, 0, 8}, false, 1, {3, 8, 0, 2, 9}},
      {"every pixel is sent, the last one too", {0, 0, 0, 0, 0, 0, 0, 77}, true, 0, {1, 7, 0, 77}},
      {"and backward the first one", {66, 0, 0, 0, 0, 0}, false, 0, {1, 5, 0, 66}},
  };
  for (const auto& c : cases) {
    SetPicture({std::vector<uint8_t>(c.pixels.size(), 99), c.pixels});
    Link.NPreImp = c.lead;
    EXPECT_EQ(Row(0, static_cast<int32_t>(c.pixels.size()), 1, c.forward), c.row) << c.what;
  }
}

TEST_F(DotRow, ToneSelectionKeepsTheChosenDots) {
  SetPicture({{1, 2, 3, 4, 127, 128, 200, 255}});
  XOptions.IsTonesEngraveOn = 1;
  XOptions.IsTonesEngrave = 1;
  const struct {
    const char* what;
    uint32_t tones0, tones1;
    int on;
    std::vector<uint8_t> row;
  } cases[] = {
      {"the lowest group only", 0x1, 0, 1, {4, 4, 4, 1, 5, 0}},
      {"and 128..131", 0x1, 0x1, 1, {4, 4, 4, 0, 0, 128, 0, 0}},
      {"4..7 and 124..127", 0x80000002, 0, 1, {0, 0, 0, 4, 127, 0, 0, 0}},
      {"252..255", 0, 0x80000000, 1, {1, 7, 0, 255}},
      {"nothing chosen: all", 0, 0, 1, {4, 4, 4, 4, 127, 128, 200, 255}},
      {"everything chosen: all", 0xFFFFFFFF, 0xFFFFFFFF, 1, {4, 4, 4, 4, 127, 128, 200, 255}},
      {"tones switched off", 0x1, 0, 0, {4, 4, 4, 4, 127, 128, 200, 255}},
  };
  for (const auto& c : cases) {
    Layer.Material.SelTones0 = c.tones0;
    Layer.Material.SelTones1 = c.tones1;
    XOptions.IsTonesEngrave = c.on;
    Link.NPreImp = 0;
    EXPECT_EQ(Row(0, 8, 0, true), c.row) << c.what;
  }
}

TEST_F(DotRow, LaserJobsHaveNoLeadInAndNoMarks) {
  SetPicture({{0, 9, 0, 9}});
  TMaterial m;
  m.MtMode = MT_DOT;
  m.CpStep = 1600;
  XOptions.AccRampMkm = 250;
  XOptions.IsLaserEngrave = 0;
  Link.NPreImp = CalcNPreImp(m, XOptions);
  ASSERT_EQ(Link.NPreImp, 3);
  EXPECT_EQ(Row(0, 4, 0, true), (std::vector<uint8_t>{0, 0, 0, 2, 9, 2, 9}));
  XOptions.IsLaserEngrave = 1;
  Link.NPreImp = CalcNPreImp(m, XOptions);
  EXPECT_EQ(Row(0, 4, 0, true), (std::vector<uint8_t>{0, 9, 0, 9}));
}

TEST_F(DotRow, PixelsOutsideThePictureReadItsBorder) {
  SetPicture({{11, 12, 13, 14}, {21, 22, 23, 24}, {31, 32, 33, 34}});
  Link.NPreImp = 0;
  const struct {
    const char* what;
    int32_t bx, bw, by;
    std::vector<uint8_t> row;
  } cases[] = {
      {"top row", 1, 2, 0, {12, 13}},
      {"bottom row", 0, 4, 2, {31, 32, 33, 34}},
      {"rows above the top", 0, 2, -3, {11, 12}},
      {"rows below the bottom", 2, 2, 9, {33, 34}},
      {"columns left of the picture", -2, 4, 1, {21, 21, 21, 22}},
      // A line running past the right edge leaves its last position empty.
      {"columns right of the picture", 2, 4, 1, {23, 24, 24, 0}},
      {"columns on both sides", -1, 7, 0, {11, 11, 12, 13, 14, 14, 0}},
      {"a line wholly left of the picture", -6, 3, 2, {31, 31, 31}},
      {"a line wholly right of the picture", 6, 3, 1, {24, 24, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Row(c.bx, c.bw, c.by, true), c.row) << c.what;
}

TEST_F(DotRow, TheWorkingPictureWhileItIsMapped) {
  SetPicture({{5, 5, 5}, {5, 5, 5}});
  TTempFolder folder;
  FillPixelOffsetTable(7);
  const std::string path = folder.File("work.bmp");
  // Stored row 0 is the bottom row.
  ASSERT_TRUE(WritePicture(path, 3, 2,
                           [](int c, int r) { return static_cast<uint8_t>(r * 100 + c + 10); }));
  auto file = TImgFile::Open(path, true);
  ASSERT_TRUE(Layer.WorkImg.AttachFile(file));
  ASSERT_TRUE(Layer.WorkImg.IsOffsetCoded);
  Link.NPreImp = 0;
  EXPECT_EQ(Row(0, 3, 0, true), (std::vector<uint8_t>{110, 111, 112}));
  EXPECT_EQ(Row(0, 3, 1, false), (std::vector<uint8_t>{12, 11, 10}));
  Layer.WorkImg.AttachFile(nullptr);
  EXPECT_EQ(Row(0, 3, 1, true), (std::vector<uint8_t>{5, 5, 5}));
}

TEST_F(DotRow, OnlyRasterLinesGetARow) {
  SetPicture({{9, 9}});
  for (int kind : {int{FRM_START}, int{FRM_MOVE}, int{FRM_END}, 5}) {
    TFrame f{};
    f.kind = static_cast<int16_t>(kind);
    f.l = {0, 2, 0};
    uint8_t buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    int64_t timeOut = -1;
    EXPECT_EQ(MakeFramePixRow(Link, f, 0, buffer, timeOut, 3), 0) << kind;
    for (uint8_t b : buffer) EXPECT_EQ(b, 0xEE);
  }
  EXPECT_EQ(Link.PixBytesRead, 0);
  EXPECT_EQ(Link.PackedBytes, 0);
  EXPECT_TRUE(gLogLines.empty());
}

TEST_F(DotRow, TimeToTheFirstPixelCountersAndLog) {
  SetPicture({std::vector<uint8_t>(50, 0)});
  // Ramps of 10 steps, two steps a pixel.
  gFrameSet.RampSteps = 10;
  gFrameSet.EffStepX = 800;
  Link.TimerPeriod = 3000;
  Link.NPreImp = 0;
  TFrame f{};
  f.kind = FRM_LINE;
  f.flags = FRF_FWD;
  f.x = 100;
  f.l = {6, 39, 0};
  std::vector<uint8_t> buffer(64);
  int64_t timeOut = 0;
  // The ramp ends 800 units (one step) before the first whole pixel.
  EXPECT_EQ(MakeFramePixRow(Link, f, 1, buffer.data(), timeOut, 17), 3);
  EXPECT_EQ(timeOut, 3000);
  EXPECT_EQ(Link.PixBytesRead, 39);
  EXPECT_EQ(Link.PackedBytes, 3);
  EXPECT_TRUE(gLogLines.empty());
  // A frame whose stored span the ends do not give is logged and sent as stored.
  f.l = {7, 20, 0};
  EXPECT_EQ(MakeFramePixRow(Link, f, 1, buffer.data(), timeOut, 17), 3);
  EXPECT_EQ(buffer[1], 20);
  ASSERT_EQ(gLogLines.size(), 1u);
  EXPECT_EQ(gLogLines[0], " Error: frm=17, (bx=6, frm.l.bx=7), (bw=39, frm.l.bw=20)\n");
  EXPECT_EQ(Link.PixBytesRead, 59);
  EXPECT_EQ(Link.PackedBytes, 6);
  // Ends too close for any pixel.
  f.l = {5, 2, 0};
  EXPECT_EQ(MakeFramePixRow(Link, f, 85, buffer.data(), timeOut, 18), 2);
  ASSERT_EQ(gLogLines.size(), 2u);
  EXPECT_EQ(gLogLines[1], " Error: AfGetFramePixRow() == 0\n");
  // Without a log nothing is written, and the row still goes out.
  Link.Log = nullptr;
  EXPECT_EQ(MakeFramePixRow(Link, f, 85, buffer.data(), timeOut, 18), 2);
  EXPECT_EQ(gLogLines.size(), 2u);
}

}  // namespace

namespace {

// The row as the rules give it one pixel at a time, before packing: each pixel of the line
// read from the picture, dropped when its tone is not chosen, raised to the least dot, the
// line turned for a backward pass, the lead-in empty with its last byte marking a first dot,
// and every empty position just before a dot marked.
std::vector<uint8_t> PlainRow(const std::vector<uint8_t>& line, bool forward, int lead,
                              const uint64_t* tones) {
  std::vector<uint8_t> p = line;
  for (uint8_t& v : p) {
    if (v == 0) continue;
    if (tones && !((*tones >> (v >> 2)) & 1))
      v = 0;
    else if (v < ROW_MIN_DOT)
      v = ROW_MIN_DOT;
  }
  if (!forward) std::reverse(p.begin(), p.end());
  std::vector<uint8_t> row(static_cast<size_t>(lead), 0);
  if (lead > 0) {
    if (!p.empty() && p[0] >= ROW_MIN_DOT) row.back() = ROW_LEAD_MARK;
    for (size_t k = 0; k + 1 < p.size(); ++k)
      if (p[k] < ROW_MIN_DOT && p[k + 1] >= ROW_MIN_DOT) p[k] = ROW_MARK;
  }
  row.insert(row.end(), p.begin(), p.end());
  row.resize(static_cast<size_t>(PackDotRow(row.data(), static_cast<int>(row.size()))));
  return row;
}

}  // namespace

// Long halftone-like lines of every length around the blocks a row is worked in, both ways,
// with and without lead-in and tone selection, give the row the plain rules give.
TEST_F(DotRow, LongLinesFollowThePlainRules) {
  const int width = 1100;
  std::vector<std::vector<uint8_t>> rows(3, std::vector<uint8_t>(width));
  uint32_t seed = 5;
  for (auto& r : rows)
    for (uint8_t& v : r) {
      seed = seed * 1664525u + 1013904223u;
      const uint32_t k = seed >> 24;
      // Mostly empty or dots, some low values and runs of every length.
      v = k < 110 ? 0 : k < 120 ? static_cast<uint8_t>(k % 4) : static_cast<uint8_t>(k);
    }
  for (int x = 300; x < 340; ++x) rows[1][static_cast<size_t>(x)] = 0;
  SetPicture(rows);
  const uint64_t chosen = 0xF0F0F0F00FF00FF1ull;
  for (const bool tones : {false, true}) {
    XOptions.IsTonesEngraveOn = tones;
    XOptions.IsTonesEngrave = tones;
    Layer.Material.SelTones0 = static_cast<uint32_t>(chosen);
    Layer.Material.SelTones1 = static_cast<uint32_t>(chosen >> 32);
    for (const int lead : {0, 1, 3}) {
      Link.NPreImp = lead;
      for (const int32_t bw : {1, 2, 15, 16, 17, 31, 33, 64, 255, 1000, 1099}) {
        for (const int32_t by : {0, 1, 2}) {
          for (const bool forward : {true, false}) {
            const int32_t bx = (bw * 7 + by * 13) % (width - bw + 1);
            const auto& source = rows[static_cast<size_t>(by)];
            const std::vector<uint8_t> line(source.begin() + bx, source.begin() + bx + bw);
            EXPECT_EQ(Row(bx, bw, by, forward), PlainRow(line, forward, lead, tones ? &chosen : nullptr))
                << "tones " << tones << ", lead " << lead << ", width " << bw << ", row " << by
                << (forward ? ", forward" : ", backward");
          }
        }
      }
    }
  }
}
