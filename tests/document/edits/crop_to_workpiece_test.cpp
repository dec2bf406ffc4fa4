/*
 * Runs CropToWorkpiece, which blacks out the pixels lying outside the workpiece outline, or too
 * close to it, and cuts drawings at that outline. Pictures keep their size and place, unlike in a
 * crop to a region. A test sets the workpiece and the scripted edge width, runs the crop and
 * compares pixels and paths. It may also compare the recorded map requests, which tell how often a
 * map was built and with what cell. Escape, refusals and undo are checked for leaving the layers
 * as they were.
 */
#include "document/edits/crop_to_workpiece.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/texts/string_table.h"
#include "document/edits/crop_test_env.h"
#include "document/layers/layer_lock.h"
#include "document/undo/undo_redo.h"

namespace {

// The crop works on a layout shown in the layout view, so SetUp prepares one. Restart switches
// both off, which is why table tests call MakeCropLayout again for each case.
class CropToWorkpieceTest : public TCropTest {
 protected:
  void SetUp() override {
    TCropTest::SetUp();
    MakeCropLayout();
  }
  // The workpiece of w x h mm.
  void Workpiece(int w, int h) {
    Doc->Stone.Width = w * MM;
    Doc->Stone.Height = h * MM;
  }
  TLayer& Uniform(int w, int h, int step, int x, int y, uint8_t v = 200) {
    return Picture(w, h, step, x, y, [v](int, int) { return v; });
  }
  // Maps for pictures share one file name and differ in their cell, so the list of cells tells how
  // many were built and in what order.
  static std::vector<TRecordingMapTrace::TRequest> PictureMaps(std::initializer_list<int> cells,
                                                               int edge) {
    std::vector<TRecordingMapTrace::TRequest> r;
    for (int cell : cells) r.push_back({cell, edge, "imgcw.kwv"});
    return r;
  }
};

// Half of 60 mm is 30000 in 1/1000 mm, less 5000 gives 25000. An edge of 25000 is refused because
// it is not below that limit, and 24900 passes. The 600 mm side plays no part.
TEST_F(CropToWorkpieceTest, TheEdgeMustStayMoreThan5MmBelowHalfTheShorterSide) {
  struct Case {
    int edge;
    int result;
  };
  // 60 mm wide: half is 30 mm, so the edge must be under 25 mm.
  for (const Case& c : {Case{25000, 0}, Case{24900, 1}}) {
    SCOPED_TRACE(c.edge);
    Restart();
    MakeCropLayout();
    Workpiece(60, 600);
    TLayer& l = Uniform(20, 10, STEP, 0, 0);
    Dlgs.CropEdgeMkm = c.edge;

    EXPECT_EQ(CropToWorkpiece(), c.result);
    EXPECT_EQ(Dlgs.CropsAsked, std::vector<std::string>{"984"});
    // The edge entered is remembered even when it is refused.
    EXPECT_EQ(XOptions.ImgCropWpEdgeMkm, c.edge);
    if (c.result) {
      EXPECT_EQ(Maps.Requests, PictureMaps({STEP}, c.edge));
      // 249 cells of margin swallow the small picture in the corner.
      EXPECT_EQ(Rows(l.Img), Expected(20, 10, [](int, int) { return 0; }));
    } else {
      // The refusal precedes the first map request, so no work has to be taken back.
      EXPECT_TRUE(Maps.Requests.empty());
      EXPECT_EQ(Rows(l.Img), Expected(20, 10, [](int, int) { return 200; }));
      EXPECT_FALSE(gUndo.HasRecord());
    }
  }
}

// The edge is 2 mm / 0.1 mm = 20 cells, so of cells 0 to 199 those from 20 to 179 remain. The
// picture is 220 pixels wide and also runs past the right and bottom sides, where it must turn
// black as well.
TEST_F(CropToWorkpieceTest, A2MmEdgeAtA01MmStepKeepsPixelsFrom20CellsInside) {
  // 20 mm square: a map of 201 x 201 cells, whose outline covers cells 0..199; 20 cells go
  // inside it along every side.
  Workpiece(20, 20);
  TLayer& l = Uniform(220, 220, STEP, 0, 0);
  Dlgs.CropEdgeMkm = 2000;

  ASSERT_EQ(CropToWorkpiece(), 1);
  const auto kept = [](int i) { return i >= 20 && i <= 179; };
  EXPECT_EQ(Rows(l.Img),
            Expected(220, 220, [&](int c, int r) { return kept(c) && kept(r) ? 200 : 0; }));
  // Pixels are blacked out and not cut off, so width and place stay the same.
  EXPECT_EQ(l.X, 0);
  EXPECT_EQ(l.Img.Width, 220);
  EXPECT_TRUE(LeftWorkFiles().empty());

  UndoRedo(false, false);
  EXPECT_EQ(Rows(l.Img), Expected(220, 220, [](int, int) { return 200; }));
}

// X is -80800, so pixel 50 begins at -800 and ends at 800, while pixel 51 begins at 800. A pixel
// that straddles the outline is dropped, which makes columns 0 to 50 black.
TEST_F(CropToWorkpieceTest, ALayerPartlyLeftOfTheWorkpieceLosesWhatLiesOutside) {
  // Half a pixel more than 50 pixels left of the edge: pixel 50 starts outside.
  TLayer& l = Uniform(100, 10, STEP, -(50 * STEP + STEP / 2), 0);
  // An inverted mask that blacks out every pixel, were the picture read masked.
  AddMask(l, [](int, int) { return 255; });
  l.MaskState.MaskMode = 1;
  Dlgs.CropEdgeMkm = 0;

  ASSERT_EQ(CropToWorkpiece(), 1);
  EXPECT_EQ(Rows(l.Img), Expected(100, 10, [](int c, int) { return c <= 50 ? 0 : 200; }));
  ASSERT_TRUE(LayerHasMask(l.Slot));
  // The mask loses the same columns as the picture but keeps its inverted mode, and its stored
  // bytes are compared without applying that mode.
  EXPECT_EQ(Rows(l.Mask), Expected(100, 10, [](int c, int) { return c <= 50 ? 0 : 255; }));
  EXPECT_EQ(l.MaskState.MaskMode, 1);
  EXPECT_EQ(l.X, -(50 * STEP + STEP / 2));
}

// Layers a and b both have cells of 1600 and use one map, c needs cells of 3200, so three layers
// make two requests.
TEST_F(CropToWorkpieceTest, LayersOfOneStepShareAMapAndAnotherStepBuildsItsOwn) {
  TLayer& a = Uniform(10, 10, STEP, 0, 0);
  TLayer& b = Uniform(10, 10, STEP, 20 * STEP, 0);
  TLayer& c = Uniform(10, 10, 2 * STEP, 40 * STEP, 0);
  Select(a, {&b, &c});
  Dlgs.CropEdgeMkm = 1000;

  ASSERT_EQ(CropToWorkpiece(), 1);
  EXPECT_EQ(Maps.Requests, PictureMaps({STEP, 2 * STEP}, 1000));
  const std::vector<std::string> progress = {
      "Crop image to workpiece border, processing layer 1 / 3",
      "Crop image to workpiece border, processing layer 2 / 3",
      "Crop image to workpiece border, processing layer 3 / 3"};
  std::vector<std::string> shown;
  // Other status texts may come in between, so just the crop's own lines are compared, in order.
  for (const std::string& s : Ui.StatusTexts())
    if (s.rfind("Crop image", 0) == 0) shown.push_back(s);
  EXPECT_EQ(shown, progress);
  EXPECT_TRUE(LeftWorkFiles().empty());
}

// A combined layer at CombM 3 has pixels three steps wide, giving a cell of 3 * 1600 = 4800. CombM
// is ignored for dots, and at full resolution a pixel is again one step.
TEST_F(CropToWorkpieceTest, TheMapCellIsWhatOnePictureElementCovers) {
  struct Case {
    const char* name;
    int method, combM, hiRes;
    int cell;
  };
  const Case cases[] = {
      {"dots", MT_DOT, 3, 0, STEP},
      {"combined, enlarged", MT_COMBINED, 3, 0, 3 * STEP},
      {"combined at full resolution", MT_COMBINED, 3, 1, STEP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MakeCropLayout();
    XOptions.IsHiResComb = c.hiRes;
    TLayer& l = Uniform(10, 10, STEP, 0, 0);
    l.Material.MtMode = c.method;
    l.Material.CombM = c.combM;
    Dlgs.CropEdgeMkm = 0;
    ASSERT_EQ(CropToWorkpiece(), 1);
    EXPECT_EQ(Maps.Requests, PictureMaps({c.cell}, 0));
  }
}

// The picture a asks for one map and the two drawings share a second, which makes two requests in
// all. Layer w lies well inside in every case and must stay without an undo copy even when v is
// cut.
TEST_F(CropToWorkpieceTest, DrawingsInsideStayWithoutUndoCopyOutsideEmptyAcrossAreCut) {
  struct Case {
    const char* name;
    int x, y;
    std::vector<TPointF> points;  // the drawing's path after the crop
    int newX;                     // and its place
  };
  // The drawing: right 10 mm, down 5 mm.
  const Case cases[] = {
      {"inside", 16 * MM, 16 * MM, {{0, 0}, {10000, 0}, {10000, 5000}}, 16 * MM},
      {"outside", -400 * MM, 0, {}, -400 * MM},
      // The workpiece's left edge cuts its top line in half.
      {"across the left edge", -5 * MM, 10 * MM, {{0, 0}, {5000, 0}, {5000, 5000}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MakeCropLayout();
    TLayer& a = Uniform(10, 10, STEP, -5 * STEP, 0);
    TLayer& v = Drawing(c.x, c.y);
    TLayer& w = Drawing(100 * MM, 100 * MM);
    Select(a, {&v, &w});
    Dlgs.CropEdgeMkm = 0;

    EXPECT_EQ(CropToWorkpiece(), 1);
    EXPECT_EQ(v.VecPath->points, c.points);
    EXPECT_EQ(v.X, c.newX);
    EXPECT_EQ(v.Y, c.y);
    // One map of 0.25 mm cells serves every drawing.
    EXPECT_EQ(Maps.Requests.back(), (TRecordingMapTrace::TRequest{4000, 0, "imgcw_a.kwv"}));
    EXPECT_EQ(Maps.Requests.size(), 2u);
    // A drawing kept whole gets no undo copy.
    EXPECT_EQ((gUndo.TouchedMask >> v.Slot) & 1u, c.points.size() == 3 && c.newX == c.x ? 0u : 1u);
    EXPECT_EQ((gUndo.TouchedMask >> w.Slot) & 1u, 0u);
    EXPECT_EQ(Rows(a.Img), Expected(10, 10, [](int col, int) { return col < 5 ? 0 : 200; }));
    EXPECT_TRUE(LeftWorkFiles().empty());
  }
}

// Both pictures stick out five columns to the left, so both would change. The second poll falls in
// b, after a was already written, and a has to be restored.
TEST_F(CropToWorkpieceTest, EscapeOnTheSecondLayerPutsTheFirstBack) {
  // The writer polls Escape when the rows still to write are a multiple of 256: once per
  // picture of 256 rows.
  TLayer& a = Uniform(10, 256, STEP, -5 * STEP, 0);
  TLayer& b = Uniform(10, 256, STEP, -5 * STEP, 300 * STEP);
  Select(a, {&b});
  Dlgs.CropEdgeMkm = 0;
  Ui.PressEscapeAtPoll(2);

  EXPECT_EQ(CropToWorkpiece(), 0);
  EXPECT_EQ(Rows(a.Img), Expected(10, 256, [](int, int) { return 200; }));
  EXPECT_EQ(Rows(b.Img), Expected(10, 256, [](int, int) { return 200; }));
  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_TRUE(LeftWorkFiles().empty());
  EXPECT_TRUE(Ui.Shown().empty());
}

// The layer sticks out five columns, so a crop that went ahead despite the refusal would leave
// black pixels.
TEST_F(CropToWorkpieceTest, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    bool layout, layoutView, locked, cancel, noMap;
    int result;
    const char* dialog;  // the dialog shown, or null
  };
  const Case cases[] = {
      {"a single picture", false, false, false, false, false, 0, nullptr},
      {"a layout outside the layout view", true, false, false, false, false, 0, nullptr},
      {"the edge dialog cancelled", true, true, false, true, false, 0, "984"},
      {"a locked member", true, true, true, false, false, 0, nullptr},
      {"no map can be made", true, true, false, false, true, 0, "984"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.layout) MakeCropLayout();
    // Set after MakeCropLayout, which turns the layout view on, so that the second case can turn
    // it off again.
    Frame.LayoutView = c.layoutView;
    TLayer& l = Uniform(10, 10, STEP, -5 * STEP, 0);
    if (c.locked) {
      SetLyrLocked(l, true);
      Ui.Answer(IDOK);
    }
    // A scripted edge of -1 stands for Cancel.
    Dlgs.CropEdgeMkm = c.cancel ? -1 : 0;
    Maps.Refuse = c.noMap;

    EXPECT_EQ(CropToWorkpiece(), c.result);
    EXPECT_EQ(Dlgs.CropsAsked,
              c.dialog ? std::vector<std::string>{c.dialog} : std::vector<std::string>{});
    EXPECT_EQ(Rows(l.Img), Expected(10, 10, [](int, int) { return 200; }));
    EXPECT_FALSE(gUndo.HasRecord());
    EXPECT_TRUE(LeftWorkFiles().empty());
    if (c.locked) {
      // Messages add up over the table. A count of one here also shows that the earlier cases
      // refused silently.
      ASSERT_EQ(Ui.Shown().size(), 1u);
      EXPECT_EQ(Ui.Shown()[0].Text,
                "Operation cancelled. Current layer or any selected layers locked.");
      EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
      SetLyrLocked(l, false);
    }
  }
  // Restart does not reset Refuse, so it is switched off by hand before the last check.
  Maps.Refuse = false;
  // Without real layers the frame is empty: nothing to do, and done.
  Restart();
  MakeCropLayout();
  DeleteAllLyrs(true);
  // Without layers the result is 1 and not 0, and it comes before the edge dialog would be shown.
  EXPECT_EQ(CropToWorkpiece(), 1);
  EXPECT_TRUE(Dlgs.CropsAsked.empty());
}

}  // namespace
