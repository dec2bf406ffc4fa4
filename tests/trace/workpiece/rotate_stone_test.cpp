#include "trace/workpiece/rotate_stone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/doc/kwelt_doc.h"
#include "document/edits/image_edit_test_env.h"
#include "document/seams/workpiece_services.h"
#include "surface/scan_grid_state.h"
#include "trace/workpiece/contour_text.h"
#include "trace/workpiece/derived_contour.h"
#include "trace/workpiece/stone_contour.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kRsStoneW = 6400000, kRsStoneH = 9600000;  // 400 x 600 mm

// Builds the outline as the workpiece does: anew when asked or when none is built.
class TRsBuildingWorkpiece final : public IWorkpieceServices {
 public:
  int SaveStoneContourFile(const std::string&) override { return CONTOUR_NOT_HELD; }
  void SetStoneShape(TStoneInfo& stone, bool force) override {
    if (!force && gDoc->StoneContour.size() >= 3) return;
    if (!BuildStoneContour(gDoc->StoneContour, stone.Shape, stone.ContourPath, stone.Width,
                           stone.Height))
      gDoc->StoneContour.clear();
  }
  bool SetContourFromFile(TStoneInfo&, const std::string&) override { return false; }

 private:
  TInstalledSeam<IWorkpieceServices> Installed{gWorkpieceServices, this};
};

class RotateStoneTest : public TImageEditTest {
 protected:
  void SetUp() override {
    TImageEditTest::SetUp();
    Doc = std::make_unique<CKweltDoc>();
    gDoc = Doc.get();
  }
  void TearDown() override {
    SetSurfaceScanLoaded(false);
    gDoc = nullptr;
    Doc.reset();
    TImageEditTest::TearDown();
  }

  TStoneInfo& Stone() { return gDoc->Stone; }
  // A workpiece whose outline comes from the file, with the contour it gave.
  void MakeContourStone(const std::string& file, std::vector<Txy> contour) {
    Stone().Shape = STONE_CONTOUR;
    Stone().ContourPath = file;
    gDoc->StoneContour = std::move(contour);
  }

  std::unique_ptr<CKweltDoc> Doc;
  TRsBuildingWorkpiece Workpiece;
};

// The closed rectangle the workpiece builds for a w x h mm box.
std::vector<Txy> RsRectContour(int32_t wMm, int32_t hMm) {
  const int32_t w = wMm * 1000, h = hMm * 1000;
  return {{-1, -1}, {w, -1}, {w, h}, {-1, h}, {-1, -1}};
}

// The whole 400 x 600 mm box as a contour, and the same turned a quarter clockwise.
const std::vector<Txy> kRsBoxContour = {{0, 0}, {400000, 0}, {400000, 600000}, {0, 600000}, {0, 0}};
const std::vector<Txy> kRsBoxTurnedCw = {
    {600000, 0}, {600000, 400000}, {0, 400000}, {0, 0}, {600000, 0}};

std::string RsEpsText(const std::vector<Txy>& contour) {
  return StoneContourText(contour, false, MakeContourBox(contour, false));
}

}  // namespace

TEST_F(RotateStoneTest, AQuarterTurnCcwLaysTheDefaultRectangleOnItsSideWithAllOnIt) {
  MakeLayout();
  // 4 x 2 cells of 0.1 mm: 6400 x 3200 at (16000, 32000).
  TLayer& l = Picture(4, 2, 1600, 16000, 32000, Cell);
  TLayer& pass = AddPass(l);
  MakeFrame(l, {});
  Stone().ZeroKind = 4;
  Stone().ZeroX = 1600;
  Stone().ZeroY = -1600;
  Frame.SelectionLayer = -2;
  Frame.SelectionRect = {160000, 320000, 480000, 1120000};
  gLayers->ModifiedMask = 0;

  ASSERT_EQ(RotateStone(90), 1);
  EXPECT_EQ(Stone().Width, kRsStoneH);
  EXPECT_EQ(Stone().Height, kRsStoneW);
  EXPECT_EQ(Stone().ZeroKind, 0);
  EXPECT_EQ(Stone().ZeroX, 0);
  EXPECT_EQ(Stone().ZeroY, 0);
  EXPECT_EQ(gDoc->StoneContour, RsRectContour(600, 400));
  // The layer's top-right corner (22400, 32000) becomes its top-left corner, the top edge of
  // the workpiece its left edge; the repeat pass goes with it.
  EXPECT_EQ(l.X, 32000);
  EXPECT_EQ(l.Y, kRsStoneW - 22400);
  EXPECT_EQ(pass.X, l.X);
  EXPECT_EQ(pass.Y, l.Y);
  ASSERT_EQ(l.Img.Width, 2);
  ASSERT_EQ(l.Img.Height, 4);
  // The right column, read downwards, is the new top row.
  EXPECT_EQ(Rows(l.Img)[0], (std::vector<int>{Cell(3, 0), Cell(3, 1)}));
  // The work region on the workpiece turns the same way.
  EXPECT_EQ(View2D.SelectionOwner, -2);
  EXPECT_EQ(View2D.Selection, (TRect{320000, kRsStoneW - 480000, 1120000, kRsStoneW - 160000}));

  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_EQ(gLayers->ModifiedMask, ALL_LAYERS_MASK);
  EXPECT_NE(std::find(Calls.begin(), Calls.end(), "contour 12"), Calls.end());
  EXPECT_TRUE(NoWorkingFiles());
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(RotateStoneTest, FourTurnsEitherWayBringBackEveryLayerAndItsPixels) {
  MakeLayout();
  TLayer& a = Picture(4, 2, 1600, 16000, 32000, Cell);
  TLayer& b = Picture(3, 5, 3200, 480000, 160000, [](int c, int r) { return Cell(r, c); });
  MakeFrame(a, {});
  const TPictureRows rowsA = Rows(a.Img), rowsB = Rows(b.Img);

  for (int angle : {90, -90, 180}) {
    SCOPED_TRACE(angle);
    for (int turn = 0; turn < 4; ++turn) ASSERT_EQ(RotateStone(angle), 1);
    EXPECT_EQ(Stone().Width, kRsStoneW);
    EXPECT_EQ(Stone().Height, kRsStoneH);
    EXPECT_EQ(a.X, 16000);
    EXPECT_EQ(a.Y, 32000);
    EXPECT_EQ(b.X, 480000);
    EXPECT_EQ(b.Y, 160000);
    EXPECT_EQ(Rows(a.Img), rowsA);
    EXPECT_EQ(Rows(b.Img), rowsB);
  }
  // Two quarter turns one way and a half turn make a whole turn too.
  ASSERT_EQ(RotateStone(90), 1);
  ASSERT_EQ(RotateStone(90), 1);
  EXPECT_NE(Rows(b.Img), rowsB);
  ASSERT_EQ(RotateStone(180), 1);
  EXPECT_EQ(b.X, 480000);
  EXPECT_EQ(b.Y, 160000);
  EXPECT_EQ(Rows(b.Img), rowsB);
  EXPECT_TRUE(NoWorkingFiles());
}

TEST_F(RotateStoneTest, AHalfTurnTurnsAContourAboutTheOldCentreAndKeepsItWithTheLayout) {
  MakeLayout();
  Picture(4, 2, 1600, 0, 0, Cell);
  const std::string file = HomeFile("shape.eps");
  ASSERT_TRUE(WriteText(file, "%!PS-Adobe-3.0 EPSF-3.0\nthe user's drawing\n"));
  MakeContourStone(file, {{0, 0}, {300000, 0}, {400000, 600000}, {0, 500000}, {0, 0}});

  ASSERT_EQ(RotateStone(180), 1);
  // About (200000, 300000) µm, the centre of the 400 x 600 mm box.
  EXPECT_EQ(gDoc->StoneContour,
            (std::vector<Txy>{
                {400000, 600000}, {100000, 600000}, {0, 0}, {400000, 100000}, {400000, 600000}}));
  EXPECT_EQ(Stone().Shape, STONE_CONTOUR);
  EXPECT_EQ(Stone().Width, kRsStoneW);
  // With layers the turned contour goes with the layout when it is saved: no file is written.
  EXPECT_EQ(Stone().ContourPath, file);
  EXPECT_EQ(ReadText(file), "%!PS-Adobe-3.0 EPSF-3.0\nthe user's drawing\n");
  EXPECT_FALSE(fs::exists(StoneContourWorkFile()));
}

TEST_F(RotateStoneTest, WithoutLayersATurnedContourIsWrittenButNeverOverTheUsersFile) {
  const std::string foreignEps = "%!PS-Adobe-3.0 EPSF-3.0\nthe user's drawing\n";
  const std::string ownEps = RsEpsText({{0, 0}, {5000, 0}, {5000, 5000}, {0, 0}});
  const std::string userDxf = "  0\nSECTION\nthe user's drawing\n";
  ASSERT_TRUE(WriteText(HomeFile("gone"), "a file where a folder would be"));
  struct TCase {
    const char* Name;
    std::string Contour;  // the contour file, written with ContourText when it is given
    std::string ContourText;
    std::string EpsBeside;  // "<base>.eps" beside it, when not empty
    bool WrittenBeside;     // else in the program's own file
  };
  const TCase cases[] = {
      {"a DXF file with no EPS beside it", HomeFile("a.dxf"), userDxf, "", true},
      {"the program's own EPS beside the file", HomeFile("b.dxf"), userDxf, ownEps, true},
      {"the user's EPS beside the file", HomeFile("c.dxf"), userDxf, foreignEps, false},
      {"the contour file is itself the EPS", HomeFile("d.eps"), foreignEps, "", false},
      {"the program wrote the contour file itself", HomeFile("e.eps"), ownEps, "", false},
      {"a folder that cannot be written", HomeFile("gone/f.dxf"), "", "", false},
      {"the program's own contour file", StoneContourWorkFile(), ownEps, "", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(StoneContourWorkFile());
    Stone().Reset();
    if (!c.ContourText.empty()) {
      ASSERT_TRUE(WriteText(c.Contour, c.ContourText));
    }
    const std::string beside = c.Contour.substr(0, c.Contour.rfind('.')) + ".eps";
    if (!c.EpsBeside.empty()) {
      ASSERT_TRUE(WriteText(beside, c.EpsBeside));
    }
    MakeContourStone(c.Contour, kRsBoxContour);

    ASSERT_EQ(RotateStone(-90), 1);
    EXPECT_EQ(gDoc->StoneContour, kRsBoxTurnedCw);
    EXPECT_EQ(Stone().Width, kRsStoneH);
    const std::string written = c.WrittenBeside ? beside : StoneContourWorkFile();
    EXPECT_EQ(Stone().ContourPath, written);
    EXPECT_EQ(ReadText(written), RsEpsText(kRsBoxTurnedCw));
    // What the user had is as it was.
    if (!c.WrittenBeside && !c.EpsBeside.empty()) {
      EXPECT_EQ(ReadText(beside), c.EpsBeside);
    }
    if (c.Contour != written && !c.ContourText.empty()) {
      EXPECT_EQ(ReadText(c.Contour), c.ContourText);
    }
  }
}

TEST_F(RotateStoneTest, KeepingTheSurfaceScanOrAnOddAngleChangesNothing) {
  MakeLayout();
  TLayer& l = Picture(4, 2, 1600, 16000, 32000, Cell);
  MakeFrame(l, {});
  Stone().ZeroKind = 4;
  Frame.SelectionLayer = -2;
  Frame.SelectionRect = {160000, 320000, 480000, 1120000};
  gLayers->ModifiedMask = 0;
  const TStoneInfo before = Stone();
  const std::vector<Txy> contour = RsRectContour(400, 600);
  gDoc->StoneContour = contour;
  SetSurfaceScanLoaded(true);

  EXPECT_EQ(RotateStone(45), 0);
  EXPECT_TRUE(Ui.Shown().empty());
  Ui.Answer(IDCANCEL);
  EXPECT_EQ(RotateStone(90), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_TRUE(IsSurfaceScanLoaded());
  EXPECT_EQ(Stone(), before);
  EXPECT_EQ(gDoc->StoneContour, contour);
  EXPECT_EQ(l.X, 16000);
  EXPECT_EQ(l.Y, 32000);
  EXPECT_EQ(Rows(l.Img), RowsOf(4, 2, Cell));
  EXPECT_EQ(View2D.SelectionOwner, 0);
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
}

TEST_F(RotateStoneTest, EscapeWhileTheSecondLayerTurnsPutsTheFirstBackAndKeepsTheWorkpiece) {
  MakeLayout();
  TLayer& a = Picture(3, 2, 1600, 0, 0, Cell);
  TLayer& b = Picture(3, 2, 1600, 0, 3200, Cell);
  MakeFrame(a, {});
  Stone().ZeroKind = 4;
  const TStoneInfo before = Stone();
  Ui.PressEscapeAtPoll(2);

  EXPECT_EQ(RotateStone(-90), 0);
  EXPECT_GE(Ui.Polls(), 2);  // the first layer was turned before Escape came
  EXPECT_EQ(Stone(), before);
  for (const TLayer* l : {&a, &b}) {
    EXPECT_EQ(Rows(l->Img), RowsOf(3, 2, Cell));
    EXPECT_EQ(l->X, 0);
  }
  EXPECT_EQ(a.Y, 0);
  EXPECT_EQ(b.Y, 3200);
  EXPECT_TRUE(NoWorkingFiles());
}
