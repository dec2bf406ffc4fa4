/*
 * Merges the selected layers of a layout into the current one and checks pixels, vector points,
 * masks and undo. Each test places layers, selects them with SelectAndMakeCurrent and calls
 * MergeLyrs, which leaves the result in the current layer's slot and removes the others. Raster
 * layers are brought to the current layer's step and laid on a canvas covering all of them; vector
 * paths are joined point by point. References to the current layer stay usable through merge and
 * undo, while a layer that comes back is looked up by position.
 */
#include "document/edits/layer_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/files/file_info.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_queries.h"
#include "document/layout_test_env.h"
#include "document/recording_toolpath.h"
#include "document/undo/undo_record.h"
#include "document/undo/undo_redo.h"
#include "document/vectors/layer_gcode.h"
#include "document/vectors/vec_gfile_open.h"

namespace {

// A named layout of layers with source files, in the engraving work mode.
class LayerMerge : public TLayoutTest {
 protected:
  void SetUp() override {
    TLayoutTest::SetUp();
    ResetCfgFileName();
    gUndo.InitNames(true);
    gLayers->IsLayout = 1;
    gLayers->LayoutPath = HomeFile("plate.kwl");
    Frame.LayoutView = true;
  }
  // A raster layer of w x h cells of the step at (x, y) cells of that step; value(col, top row).
  TLayer& Picture(const std::string& name, int w, int h, int step, int x, int y,
                  const std::function<uint8_t(int, int)>& value) {
    // Callers count rows from the top, but pictures are stored from the bottom, so the row is
    // turned round once for both the layer and its source file.
    auto stored = [h, value](int c, int s) { return value(c, h - 1 - s); };
    TLayer& l = MakeRasterLayer(w, h, stored);
    l.SrcPath = HomeFile(name + ".bmp");
    // EXPECT is used because ASSERT returns without a value, which a function returning a
    // reference cannot do.
    EXPECT_TRUE(WritePicture(l.SrcPath, w, h, stored));
    l.Material = MakeTestMaterial(MT_DOT, name.c_str());
    l.Material.CpStep = step;
    l.X = x * step;
    l.Y = y * step;
    return l;
  }
  // Selects the layers' positions and makes the first current.
  static void SelectAndMakeCurrent(const TLayer& current, std::initializer_list<const TLayer*> others) {
    gLayers->SetCurLyr(gLayers->GetLyrPos(current.Slot), true);
    // The bits are added to whatever SetCurLyr leaves in the mask. They stand for positions, not
    // slots, so they hold only until the order of layers changes.
    for (const TLayer* l : others) gLayers->SelMask |= 1u << gLayers->GetLyrPos(l->Slot);
  }
  // The picture's rows from the top.
  static std::vector<std::vector<int>> Rows(const TLayer& l) {
    std::vector<std::vector<int>> rows;
    for (int r = l.Img.Height - 1; r >= 0; --r) {
      std::vector<int> row;
      for (int c = 0; c < l.Img.Width; ++c) row.push_back(l.Img.Row(r)[c]);
      rows.push_back(row);
    }
    return rows;
  }
  // Every point of a vector layer on the workpiece, in micrometres.
  static std::vector<TPointF> OnWorkpiece(const TLayer& l) {
    // X and Y place the corner of the bounds, and VecX and VecY are that corner in path
    // coordinates. With X = 16000 and VecX = 1, a path point at x = 1 lies at 16000 / 16 - 1 + 1 =
    // 1000 micrometres.
    std::vector<TPointF> points;
    for (const TPointF& p : l.VecPath->points)
      points.push_back({static_cast<float>(l.X / 16.0 - l.VecX + p.x),
                        static_cast<float>(l.Y / 16.0 - l.VecY + p.y)});
    return points;
  }
};

TEST_F(LayerMerge, RasterLayersOfTwoStepsMeetInTheCurrentStepKeepingTheLargerValue) {
  // "a": 4 x 2 cells of step 1600 at the origin, 50 in its top row and 60 below.
  TLayer& a = Picture("a", 4, 2, 1600, 0, 0, [](int, int row) { return row == 0 ? 50 : 60; });
  // "b": 2 x 1 cells of step 3200 at (4800, 1600): 30 then 80.
  TLayer& b = Picture("b", 2, 1, 3200, 0, 0, [](int col, int) { return col == 0 ? 30 : 80; });
  // Set directly, because 4800 is one and a half cells of step 3200 and Picture takes whole cells
  // only.
  b.X = 4800;
  b.Y = 1600;
  SelectAndMakeCurrent(a, {&b});

  ASSERT_EQ(MergeLyrs(), 1);
  EXPECT_TRUE(Ui.Shown().empty());
  ASSERT_EQ(gLayers->Count, 1);
  EXPECT_EQ(gLayers->CurSlot, a.Slot);
  EXPECT_EQ(a.Material.CpStep, 1600);
  // Together the layers span 11200 x 4800, which is 7 x 3 cells of 1600. Each cell of b becomes 2
  // x 2, starting at column 3, row 1. Where the two overlap, 60 wins over 30; cells that no layer
  // covers are 0.
  const std::vector<std::vector<int>> expected = {{50, 50, 50, 50, 0, 0, 0},
                                                  {60, 60, 60, 60, 30, 80, 80},
                                                  {0, 0, 0, 30, 30, 80, 80}};
  EXPECT_EQ(Rows(a), expected);
  EXPECT_EQ(a.X, 0);
  EXPECT_EQ(a.Y, 0);
  EXPECT_EQ(gLayers->SelMask, 0u);
  // The operation's prompt shows while it runs; its end brings the idle text back.
  const std::vector<std::string> statuses = Ui.StatusTexts();
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Merge all selected layers to current layer"),
            statuses.end());
  EXPECT_EQ(Ui.StatusText(), "Ready");

  // One undo brings both layers back as they were.
  UndoRedo(false, false);
  ASSERT_EQ(gLayers->Count, 2);
  EXPECT_EQ(Rows(a), (std::vector<std::vector<int>>{{50, 50, 50, 50}, {60, 60, 60, 60}}));
  // Undo puts the removed layer at position 1 again; it is fetched from there rather than through
  // the reference made before the merge.
  TLayer* back = gLayers->GetLyrAt(1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Material.CpStep, 3200);
  EXPECT_EQ(back->X, 4800);
  EXPECT_EQ(back->Y, 1600);
  EXPECT_EQ(Rows(*back), (std::vector<std::vector<int>>{{30, 80}}));
}

TEST_F(LayerMerge, TheMergedLayerTakesTheTopLeftOfTheUnitedRectangle) {
  TLayer& a = Picture("a", 2, 2, 1600, 5, 4, [](int, int) { return 10; });
  TLayer& b = Picture("b", 2, 2, 1600, 2, 6, [](int, int) { return 20; });
  SelectAndMakeCurrent(a, {&b});
  ASSERT_EQ(MergeLyrs(), 1);
  // The layers cover columns 2 to 6 and rows 4 to 7, so the current layer's corner moves from
  // column 5 to column 2, and its own pixels start at column 3 of the new picture.
  EXPECT_EQ(a.X, 2 * 1600);
  EXPECT_EQ(a.Y, 4 * 1600);
  EXPECT_EQ(Rows(a), (std::vector<std::vector<int>>{
                         {0, 0, 0, 10, 10}, {0, 0, 0, 10, 10}, {20, 20, 0, 0, 0}, {20, 20, 0, 0, 0}}));
}

TEST_F(LayerMerge, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    bool vector, pass;
    const char* message;
  };
  const Case cases[] = {
      {"vector with raster", true, false, "Can't merge together raster and vector layers"},
      {"a repeat pass selected", false, true,
       "Can't merge layers for repeat pass. Exclude those layers from selection."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty table, so that layers of the case before cannot take part in
    // the merge.
    DeleteAllLyrs(false);
    TLayer& a = Picture("a", 2, 2, 1600, 0, 0, [](int, int) { return 10; });
    TLayer* other = nullptr;
    if (c.vector) {
      other = &AddDrawing("d.kvx");
    } else {
      const int pass = gLayers->NewLyr(gLayers->Count, LF_RASTER | LF_REPEAT);
      other = &gLayers->GetLyr(pass);
      // The pass is linked to the current layer itself, so even a pass of the merge target is
      // refused.
      other->LinkRepeatPass(a, &a);
    }
    SelectAndMakeCurrent(a, {other});
    // Taken after the selection is made, to show that a refusal leaves both the selection and the
    // layers alone.
    const uint32_t sel = gLayers->SelMask;
    const int count = gLayers->Count;
    Ui.Answer(IDOK);
    EXPECT_EQ(MergeLyrs(), 0);
    const auto shown = Ui.Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().Text, c.message);
    EXPECT_EQ(shown.back().Caption, "Error");
    EXPECT_EQ(gLayers->Count, count);
    EXPECT_EQ(gLayers->SelMask, sel);
    EXPECT_FALSE(gUndo.HasRecord());
    EXPECT_EQ(Rows(a), (std::vector<std::vector<int>>{{10, 10}, {10, 10}}));
  }
}

TEST_F(LayerMerge, NothingHappensWithoutAnotherSelectedLayerOrOutsideEngraving) {
  TLayer& a = Picture("a", 2, 2, 1600, 0, 0, [](int, int) { return 10; });
  TLayer& b = Picture("b", 2, 2, 1600, 3, 0, [](int, int) { return 10; });
  SelectAndMakeCurrent(a, {});
  // The current layer's own bit does not count as another layer to merge.
  gLayers->SelMask = 1u << gLayers->CurPos;
  EXPECT_EQ(MergeLyrs(), 0);
  SelectAndMakeCurrent(a, {&b});
  // The selection is valid now, so the work mode alone stops the merge. Neither case shows a
  // message, unlike the refusals above.
  XOptions.Mode = MD_MILL;
  EXPECT_EQ(MergeLyrs(), 0);
  EXPECT_EQ(gLayers->Count, 2);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(LayerMerge, AMaskThatNoLongerFitsGoesWithTheMergeAndComesBackWithUndo) {
  TLayer& a = Picture("a", 4, 2, 1600, 0, 0, [](int, int) { return 50; });
  TLayer& b = Picture("b", 2, 2, 1600, 6, 0, [](int, int) { return 80; });
  const std::string mask = HomeFile("a_mask.bmp");
  // The values depend on the column alone, so the order of rows does not matter here.
  ASSERT_TRUE(WritePicture(mask, 4, 2, [](int c, int) { return static_cast<uint8_t>(c < 2 ? 0 : 255); }));
  ASSERT_EQ(OpenLyrMask(a.Slot, MASK_NO_ASK, mask, nullptr, nullptr), 1);
  a.MaskState.IsMaskOn = 1;
  ASSERT_TRUE(LayerHasMask(a.Slot));
  SelectAndMakeCurrent(a, {&b});

  ASSERT_EQ(MergeLyrs(), 1);
  // Layer b ends at column 6 + 2 = 8, so the canvas is twice as wide as the mask made for a.
  EXPECT_EQ(a.Img.Width, 8);
  EXPECT_FALSE(LayerHasMask(a.Slot));

  UndoRedo(false, false);
  ASSERT_EQ(gLayers->Count, 2);
  EXPECT_EQ(a.Img.Width, 4);
  ASSERT_TRUE(LayerHasMask(a.Slot));
  EXPECT_EQ(a.Mask.Width, 4);
  EXPECT_EQ(a.MaskState.IsMaskOn, 1);
}

TEST_F(LayerMerge, ACanvasTooLargeForAPictureIsRefusedAndNothingChanges) {
  TLayer& a = Picture("a", 2, 2, 1600, 0, 0, [](int, int) { return 10; });
  // At column 40000 this layer stretches the canvas to 40002 x 2 cells, though both pictures are
  // tiny.
  TLayer& b = Picture("b", 2, 2, 1600, 40000, 0, [](int, int) { return 20; });
  SelectAndMakeCurrent(a, {&b});
  Ui.Answer(IDOK);
  EXPECT_EQ(MergeLyrs(), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Error processing document");
  EXPECT_EQ(gLayers->Count, 2);
  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_EQ(Rows(a), (std::vector<std::vector<int>>{{10, 10}, {10, 10}}));
  EXPECT_EQ(a.X, 0);
}

TEST_F(LayerMerge, VectorFiguresStayInPlaceOnTheWorkpiece) {
  // Declared before anything loads G-code, so that the reads are recorded here.
  TRecordingToolpath toolpath;
  TLayer& a = AddDrawing("a.kvx");
  a.X = 16000;
  a.Y = 32000;
  a.VecX = 1;  // the bounds need not start at the path's origin
  TLayer& b = AddDrawing("b.kvx");
  b.X = 4000;
  b.Y = 80000;
  b.VecPath->points = {{-3, 0}, {5, 4}, {2, -1.5f}, {8, 8}};
  b.VecPath->types = {0, 1, 1, 0x81};
  b.VecX = -3;
  b.VecY = -1.5f;
  // The expected places are worked out before the merge, which replaces the path, the position and
  // the bounds of a. Points of a come first, as in the merged path.
  std::vector<TPointF> before = OnWorkpiece(a);
  for (const TPointF& p : OnWorkpiece(b)) before.push_back(p);
  // The type bytes are joined unchanged: three of a, then four of b, whose leading 0 is kept.
  const std::vector<uint8_t> types = {0, 1, 1, 0, 1, 1, 0x81};
  SelectAndMakeCurrent(a, {&b});

  ASSERT_EQ(MergeLyrs(), 1);
  ASSERT_EQ(gLayers->Count, 1);
  EXPECT_EQ(a.VecPath->types, types);
  const std::vector<TPointF> after = OnWorkpiece(a);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    // Positions are whole units of 1/16 micrometre, so rounding the merged corner may shift a
    // point by up to 0.0625; the tolerance is just above that.
    EXPECT_NEAR(after[i].x, before[i].x, 0.07);
    EXPECT_NEAR(after[i].y, before[i].y, 0.07);
  }
  // The position is the top-left of the united bounds.
  EXPECT_EQ(a.X, 4000);
  EXPECT_EQ(a.Y, 32000);
  // In the layout view the old G-code file goes; the layer's next open writes the merged
  // drawing into it.
  EXPECT_FALSE(FileExists(MakeVecGFileName(a.SrcPath)));
  EXPECT_TRUE(toolpath.Reads.empty());
  OpenVecGFile(a.Slot, false, false, false, false);
  ASSERT_FALSE(toolpath.Reads.empty());
  EXPECT_EQ(toolpath.Reads.back().File, MakeVecGFileName(a.SrcPath));
  // Searching backwards from position 0 can match only at the start, so this tests the prefix of
  // the text.
  EXPECT_EQ(toolpath.Reads.back().Text.rfind("%GFA01C3P7", 0), 0u);

  UndoRedo(false, false);
  ASSERT_EQ(gLayers->Count, 2);
  EXPECT_EQ(a.X, 16000);
  EXPECT_EQ(a.Y, 32000);
  EXPECT_EQ(a.VecPath->points.size(), 3u);
  EXPECT_EQ(gLayers->GetLyrAt(1)->VecPath->points.size(), 4u);
}

TEST_F(LayerMerge, ThePartWriterSkipsPathsOfOnePointInBothPasses) {
  TLayer& a = AddDrawing("a.kvx");
  TLayer& b = AddDrawing("b.kvx");
  b.VecPath->points = {{1, 1}};
  b.VecPath->types = {0};
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  const TPointF origin{};
  // With an origin the call writes the points, two floats or 8 bytes each; with a null origin it
  // writes one type byte per point. Both passes must skip the same paths, or points and types
  // would no longer match. Here only the three points of a count: 24 bytes, then 27.
  EXPECT_EQ(WriteMergedVecPart(&origin, f, {a.Slot, b.Slot}), 1);
  EXPECT_EQ(std::ftell(f), 3 * 8);
  EXPECT_EQ(WriteMergedVecPart(nullptr, f, {a.Slot, b.Slot}), 1);
  EXPECT_EQ(std::ftell(f), 3 * 8 + 3);
  std::fclose(f);
}

}  // namespace
