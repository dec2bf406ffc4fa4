/*
 * Checks how the workpiece's outline follows its shape, size and contour file. SetStoneShape
 * builds Doc->StoneContour from the TStoneInfo and falls back to a rectangle when the build fails;
 * the other tests take the outline on to the work region and to the saved contour file. Sizes and
 * the selection count 1/16000 mm, while outline points count µm. TWorkpieceServices is called
 * directly here, as the main frame would offer it to the document.
 */
#include "shell/workpiece_shape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/frame/panel_rules.h"
#include "document/doc_test_env.h"
#include "document/fake_layer_seams.h"
#include "support/file_contents.h"
#include "trace/workpiece/contour_save.h"
#include "views/selection/selection.h"

namespace {

constexpr int32_t MM = 16000;

class WorkpieceShape : public TDocTest {
 protected:
  // The selection is global and one test sets it, so it is cleared before the document goes.
  void TearDown() override {
    ResetSelection();
    TDocTest::TearDown();
  }
  std::vector<Txy>& Contour() { return Doc->StoneContour; }
  TWorkpieceServices Services;
  TFakePanels Panels;
  TInstalledSeam<IPanelServices> InstalledPanels{gPanelServices, &Panels};
};

TEST_F(WorkpieceShape, EachKindBuildsItsOutlineAndAFailedBuildLeavesTheRectangleOfItsSize) {
  TStoneInfo& s = Doc->Stone;
  SetStoneShape(s, STONE_RECT, "", false);
  // The rectangle is closed by repeating its first point, which makes five. It begins at -1, one
  // µm outside the left and top edges, and ends at the size itself: 400 mm is 400000.
  EXPECT_EQ(Contour(), (std::vector<Txy>{{-1, -1}, {400000, -1}, {400000, 600000}, {-1, 600000},
                                         {-1, -1}}));
  // A built outline stays until it is asked for again.
  s.Width = 300 * MM;
  s.Height = 200 * MM;
  SetStoneShape(s, STONE_ELLIPSE, "", false);
  EXPECT_EQ(s.Shape, STONE_ELLIPSE);
  // The shape already says ellipse while the points are still the five of the rectangle, because
  // the last argument did not ask for a new build.
  EXPECT_EQ(Contour().size(), 5u);
  SetStoneShape(s, STONE_ELLIPSE, "", true);
  EXPECT_EQ(Contour().size(), 116u);

  // Radii of 0.05 mm and less cannot be drawn to 50 µm: the workpiece is the rectangle.
  s.Width = 1600;
  s.Height = 1600;
  // Set so that the check below can see the fallback clear the path.
  s.ContourPath = "/kept.eps";
  SetStoneShape(s, STONE_ELLIPSE, "", true);
  EXPECT_EQ(s.Shape, STONE_RECT);
  EXPECT_EQ(s.ContourPath, "");
  EXPECT_EQ(Contour(), (std::vector<Txy>{{-1, -1}, {100, -1}, {100, 100}, {-1, 100}, {-1, -1}}));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(WorkpieceShape, AContourFileGivesItsSizeAndOneThatCannotBeUsedGivesThePreviousRectangle) {
  TStoneInfo& s = Doc->Stone;
  const std::string good = HomeFile("good.eps"), poor = HomeFile("poor.eps");
  // Four points without a closing one: the outline read from them has five, the last equal to the
  // first. The points span 30 x 20, which is taken as millimetres.
  ASSERT_TRUE(WriteText(good, "0 0 moveto\r\n30 0 lineto\r\n30 20 lineto\r\n0 20 lineto\r\n"));
  ASSERT_TRUE(WriteText(poor, "0 0 moveto\n30 0 lineto\n"));
  SetStoneShape(s, STONE_CONTOUR, good, true);
  EXPECT_EQ(s.Shape, STONE_CONTOUR);
  EXPECT_EQ(s.ContourPath, good);
  EXPECT_EQ(s.Width, 30 * MM);
  EXPECT_EQ(s.Height, 20 * MM);
  EXPECT_EQ(Contour().size(), 5u);
  EXPECT_EQ(Contour().front(), Contour().back());

  Ui.Answer(IDOK);
  SetStoneShape(s, STONE_CONTOUR, poor, true);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Number of vertices should be more than 3");
  EXPECT_EQ(s.Shape, STONE_RECT);
  EXPECT_EQ(s.ContourPath, "");
  // The size of the last good contour survives the failed load, so the rectangle is 30 x 20 mm and
  // not the default one.
  EXPECT_EQ(s.Width, 30 * MM);
  EXPECT_EQ(Contour(), (std::vector<Txy>{{-1, -1}, {30000, -1}, {30000, 20000}, {-1, 20000},
                                         {-1, -1}}));
}

TEST_F(WorkpieceShape, AWorkRegionOnTheWorkpieceIsHeldInsideTheNewShape) {
  gSelection.Layer = SEL_WORK_UNITS;
  gSelection.Rect = {100 * MM, 100 * MM, 500 * MM, 300 * MM};
  Doc->Stone.Width = 200 * MM;
  Doc->Stone.Height = 200 * MM;
  Services.SetStoneShape(Doc->Stone, true);
  // The right edge moves from 500 to 200 mm and the bottom from 300 to 200 mm; the corner at 100,
  // 100 is inside already and stays.
  EXPECT_EQ(gSelection.Rect, (TRect{100 * MM, 100 * MM, 200 * MM, 200 * MM}));
  // The order counts: the work region panel is refreshed first, then all panels.
  EXPECT_EQ(Panels.PanelUpdates, (std::vector<std::pair<int, uint32_t>>{
                                     {PANEL_WORK_REGION, PANEL_ALL}, {ALL_PANELS, PANEL_ALL}}));
}

TEST_F(WorkpieceShape, EachKindStartsFromItsOwnZeroPoint) {
  struct Case {
    int32_t kind;
    int32_t zero;
  };
  // Kind 3 is none of the three shapes. Its zero point must come through untouched, so the values
  // set below are expected back.
  for (const Case& c : {Case{STONE_RECT, ZP_LT}, Case{STONE_ELLIPSE, ZP_CT},
                        Case{STONE_CONTOUR, ZP_LT}, Case{3, 8}}) {
    SCOPED_TRACE(c.kind);
    TStoneInfo s;
    s.ZeroKind = 8;
    s.ZeroX = 16;
    s.ZeroY = -16;
    ResetStoneShapeParams(s, c.kind, false);
    EXPECT_EQ(s.ZeroKind, c.zero);
    EXPECT_EQ(s.ZeroX, c.kind == 3 ? 16 : 0);
    EXPECT_EQ(s.ZeroY, c.kind == 3 ? -16 : 0);
  }
}

TEST_F(WorkpieceShape,
       TheContourIsWrittenBesideTheDocumentButNeverOverAFileOfSomeoneElseAndAFailureSaysWhy) {
  // No outline has been built in this test yet. The result is the same as for a foreign file
  // further down, and no empty file may appear.
  EXPECT_EQ(Services.SaveStoneContourFile(HomeFile("none.eps")), CONTOUR_NOT_HELD);
  EXPECT_FALSE(std::filesystem::exists(HomeFile("none.eps")));

  SetStoneShape(Doc->Stone, STONE_RECT, "", true);
  EXPECT_EQ(Services.SaveStoneContourFile(HomeFile("plate.eps")), CONTOUR_WRITTEN);
  // The flag tells which format to recognise: false for the EPS file, true for the DXF one.
  EXPECT_TRUE(IsOwnContourFile(HomeFile("plate.eps"), false));
  EXPECT_EQ(Services.SaveStoneContourFile(HomeFile("plate.dxf")), CONTOUR_WRITTEN);
  EXPECT_TRUE(IsOwnContourFile(HomeFile("plate.dxf"), true));
  // Its own file gives way to the new contour; a drawing of the same name does not.
  EXPECT_EQ(Services.SaveStoneContourFile(HomeFile("plate.eps")), CONTOUR_WRITTEN);
  ASSERT_TRUE(WriteText(HomeFile("art.eps"), "%!PS-Adobe-3.0 EPSF-3.0\nsomeone's drawing\n"));
  // The EPS header alone does not make the file one of the program's own, so it is refused without
  // a message and keeps its text.
  EXPECT_EQ(Services.SaveStoneContourFile(HomeFile("art.eps")), CONTOUR_NOT_HELD);
  EXPECT_EQ(ReadText(HomeFile("art.eps")), "%!PS-Adobe-3.0 EPSF-3.0\nsomeone's drawing\n");
  // A contour that cannot be written says which file and why.
  Ui.Answer(IDOK);
  // The folder does not exist, so opening the file fails and the system's reason ends up in the
  // message.
  EXPECT_EQ(Services.SaveStoneContourFile(HomeFile("missing/plate.eps")), CONTOUR_FAILED);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "The file \"" + HomeFile("missing/plate.eps") +
                                    "\" cannot be written: No such file or directory.");
}

}  // namespace
