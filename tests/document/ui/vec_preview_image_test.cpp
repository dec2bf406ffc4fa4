/*
 * Checks the preview picture made from a vector layer's path: its size, its scale and the palette
 * entries it uses. Without a path no preview is made.
 */
#include "document/ui/vec_preview_image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/layers/layer_table.h"
#include "document/vectors/vector_path.h"
#include "support/temp_home.h"

namespace {

TEST(VecPreviewImage, DrawsTheLineInTheSlotsEntries) {
  TTempHome home;
  ResetLayers();
  const int slot = gLayers->NewLyr(0, LF_VECTOR);
  TLayer& l = gLayers->GetLyr(slot);
  EXPECT_FALSE(MakeVecPreviewImage(l, 0.01, 1920, 1080));  // no path
  auto path = std::make_shared<TVecPath>();
  path->points = {{0, 0}, {10000, 0}, {10000, 5000}};
  path->types = {kPathPointTypeStart, kPathPointTypeLine, kPathPointTypeLine};
  l.VecPath = path;
  l.VecW = 10000;
  l.VecH = 5000;
  ASSERT_TRUE(MakeVecPreviewImage(l, 0.01, 1920, 1080));
  ASSERT_TRUE(l.Preview);
  // At 6.25 units a pixel the 10000 x 5000 drawing takes 1600 x 800 pixels, and a border of 3
  // pixels on each side makes 1606 x 806.
  EXPECT_EQ(l.Preview->Width, 1606);
  EXPECT_EQ(l.Preview->Height, 806);
  EXPECT_DOUBLE_EQ(l.PreviewScale, 6.25);
  const auto& px = l.Preview->Pixels;
  // Along the top edge (row 3) the line is drawn; the middle stays empty.
  const size_t stride = (1606 + 3) & ~3u;
  EXPECT_GE(px[stride * 3 + 800], 128 + 4 * slot);
  EXPECT_LE(px[stride * 3 + 800], 131 + 4 * slot);
  EXPECT_EQ(px[stride * 400 + 800], 0);
  // Each slot has four palette entries, from 128 + 4 * slot on: slot 1 has 132 to 135. Any other
  // nonzero value would show in another layer's colour.
  EXPECT_TRUE(std::all_of(px.begin(), px.end(), [&](uint8_t v) {
    return v == 0 || (v >= 128 + 4 * slot && v <= 131 + 4 * slot);
  }));
  delete gLayers;
  gLayers = nullptr;
}

}  // namespace
