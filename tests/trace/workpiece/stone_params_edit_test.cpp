// The workpiece parameters dialog's copy: kinds and files chosen, sizes typed with a contour's
// proportion kept, the rescale on OK written under a name of the program's, and the command
// that hands the copy back.

#include "trace/workpiece/stone_params_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/doc/kwelt_doc.h"
#include "document/edits/image_edit_test_env.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"
#include "trace/workpiece/contour_save.h"
#include "trace/workpiece/contour_text.h"
#include "trace/workpiece/derived_contour.h"
#include "trace/workpiece/stone_shape_command.h"

namespace {

namespace fs = std::filesystem;

// Workpiece sizes are held in fine units, 16000 to a millimetre, while contour points are whole
// micrometres, so a side in fine units is 16 times the same side in a contour.
constexpr int32_t kSpFinePerMm = 16000;

// The first point comes again at the end to close the figure, so a rectangle has five points, the
// count the tests below expect.
std::vector<Txy> SpRect(int32_t wMm, int32_t hMm) {
  const int32_t w = wMm * 1000, h = hMm * 1000;
  return {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
}

// The first false asks for EPS text rather than DXF, the second for a box in millimetres.
std::string SpEpsText(const std::vector<Txy>& contour) {
  return StoneContourText(contour, false, MakeContourBox(contour, false));
}

// Each test gets its own document behind gDoc, because the command reads and writes the workpiece
// there, while the copy under test is a plain TStoneParamsEdit.
class StoneParamsEditTest : public TImageEditTest {
 protected:
  // The work file goes before the test as well as after it, so that a file found there later was
  // written by the test itself.
  void SetUp() override {
    TImageEditTest::SetUp();
    Doc = std::make_unique<CKweltDoc>();
    gDoc = Doc.get();
    fs::remove(StoneContourWorkFile());
  }
  // gDoc is cleared before the document is freed, so the global never points at a dead object.
  void TearDown() override {
    fs::remove(StoneContourWorkFile());
    gDoc = nullptr;
    Doc.reset();
    TImageEditTest::TearDown();
  }
  // A contour file of the program's of w x h mm; its path.
  std::string ContourFile(const std::string& name, int32_t wMm, int32_t hMm) {
    const std::string path = HomeFile(name);
    EXPECT_TRUE(WriteStoneContour(path, SpRect(wMm, hMm), false,
                                  MakeContourBox(SpRect(wMm, hMm), false)));
    return path;
  }
  // The copy of a contour workpiece read from the file.
  TStoneParamsEdit ContourEdit(const std::string& path) {
    // Only the kind and the path are given and the contour starts empty; RebuildStoneParams reads
    // the file and takes the size from it, so a 200 x 100 mm file gives a Width0 of 3200000.
    TStoneInfo info;
    info.Shape = STONE_CONTOUR;
    info.ContourPath = path;
    TStoneParamsEdit e = StartStoneParamsEdit(info, {});
    RebuildStoneParams(e);
    return e;
  }
  std::unique_ptr<CKweltDoc> Doc;
};

// Both ends of a range belong to it: 10 to 2500 mm, or 0.5 to 120 in. The value comes back in fine
// units whichever unit was typed: 300.25 mm is 300.25 * 16000 = 4804000, and 0.5 in is 12.7 mm, or
// 203200.
TEST_F(StoneParamsEditTest, ASizeIsReadInItsUnitsRange) {
  struct TCase {
    const char* Text;
    bool Inches;
    bool Ok;
    int32_t Fine;
  };
  const TCase cases[] = {
      {"10", false, true, 10 * kSpFinePerMm},       {"2500", false, true, 2500 * kSpFinePerMm},
      {"300.25", false, true, 4804000},             {"9.9", false, false, 0},
      {"2500.1", false, false, 0},                  {"", false, false, 0},
      {"wide", false, false, 0},                    {"0.5", true, true, 203200},
      {"120", true, true, 48768000},  // 3048 mm: more than the millimetres allow
      {"0.49", true, false, 0},                     {"120.01", true, false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + (c.Inches ? " in" : " mm"));
    int32_t fine = -1;
    EXPECT_EQ(ParseStoneSize(c.Text, c.Inches, fine), c.Ok);
    // For refused text only the result is checked; what is left in the output value is no part of
    // the rule.
    if (c.Ok) {
      EXPECT_EQ(fine, c.Fine);
    }
  }
  // Millimetres show one decimal and inches three, as 203200 fine units are exactly half an inch.
  EXPECT_EQ(FormatStoneSize(200 * kSpFinePerMm, false), "200.0");
  EXPECT_EQ(FormatStoneSize(203200, true), "0.500");
}

// With the proportion kept, the other side of the 200 x 100 mm contour follows the typed one: a
// width of 300 gives 300 * 100 / 200 = 150, and a height of 50 gives 50 * 200 / 100 = 100. For a
// rectangle or an ellipse the flag has no effect, and the untyped side stays as it was.
TEST_F(StoneParamsEditTest, AContourKeepsItsProportionAndOtherKindsTakeTheSideAsTyped) {
  const std::string path = ContourFile("shape.eps", 200, 100);
  struct TCase {
    const char* Name;
    int32_t Kind;
    bool Width;
    int32_t Mm;
    bool Keep;
    int32_t WantWMm, WantHMm;
  };
  const TCase cases[] = {
      {"contour, width typed", STONE_CONTOUR, true, 300, true, 300, 150},
      {"contour, height typed", STONE_CONTOUR, false, 50, true, 100, 50},
      {"contour, as typed", STONE_CONTOUR, true, 300, false, 300, 100},
      {"rectangle, width typed", STONE_RECT, true, 300, true, 300, 100},
      {"ellipse, height typed", STONE_ELLIPSE, false, 40, true, 200, 40},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStoneParamsEdit e = ContourEdit(path);
    ASSERT_EQ(e.Info.Shape, STONE_CONTOUR);
    ASSERT_EQ(e.Width0, 200 * kSpFinePerMm);
    const std::vector<Txy> read = e.Contour;
    // Setting the fields directly leaves the 200 x 100 mm read from the file in place, and that is
    // the untyped side the rectangle and ellipse rows expect.
    if (c.Kind != STONE_CONTOUR) {
      e.Info.Shape = c.Kind;
      e.Info.ContourPath.clear();
    }
    ApplyStoneSize(e, c.Width, c.Mm * kSpFinePerMm, c.Keep);
    EXPECT_EQ(e.Info.Width, c.WantWMm * kSpFinePerMm);
    EXPECT_EQ(e.Info.Height, c.WantHMm * kSpFinePerMm);
    // A contour waits for OK; the other kinds are built at their new size at once.
    if (c.Kind == STONE_CONTOUR) {
      // Only the sizes in Info have changed so far; the points keep the scale of the file until
      // FinishStoneParams.
      EXPECT_EQ(e.Contour, read);
    } else {
      // The largest coordinates serve as the size because the built figure starts at 0; they are
      // in micrometres, hence the factor of 1000 below.
      int32_t maxX = 0, maxY = 0;
      for (const Txy& p : e.Contour) {
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
      }
      // An ellipse's polygon comes within a few micrometres of its box.
      EXPECT_NEAR(maxX, c.WantWMm * 1000, 50);
      EXPECT_NEAR(maxY, c.WantHMm * 1000, 50);
    }
  }
  // With no height to take the proportion from, the sides are equal.
  TStoneParamsEdit flat = ContourEdit(path);
  // A zero height cannot serve as a divisor for the proportion, so the typed 300 mm goes to both
  // sides.
  flat.Height0 = 0;
  ApplyStoneSize(flat, true, 300 * kSpFinePerMm, true);
  EXPECT_EQ(flat.Info.Height, 300 * kSpFinePerMm);
}

// A new kind brings its own zero point and clears the offset: the ellipse takes ZP_CT, a contour
// ZP_LT. All of it happens in the copy, so the document still equals what it was before.
TEST_F(StoneParamsEditTest, ChoosingAKindSetsItsZeroPointInTheCopyAndACancelledFileKeepsTheKind) {
  gDoc->Stone.ZeroKind = ZP_RB;
  gDoc->Stone.ZeroX = 160;
  const TStoneInfo before = gDoc->Stone;
  TStoneParamsEdit e = StartStoneParamsEdit(gDoc->Stone, gDoc->StoneContour);

  EXPECT_TRUE(SelectStoneKind(e, STONE_ELLIPSE));
  EXPECT_EQ(e.Info.Shape, STONE_ELLIPSE);
  EXPECT_EQ(e.Info.ZeroKind, ZP_CT);
  EXPECT_EQ(e.Info.ZeroX, 0);
  EXPECT_GT(e.Contour.size(), 4u);
  EXPECT_EQ(gDoc->Stone, before);

  // An empty name stands for a file dialog that was cancelled; the call returns false and the
  // ellipse stays.
  Ui.ChooseFile("");
  EXPECT_FALSE(SelectStoneKind(e, STONE_CONTOUR));
  EXPECT_EQ(e.Info.Shape, STONE_ELLIPSE);
  ASSERT_EQ(Ui.FileDialogs().size(), 1u);
  EXPECT_EQ(Ui.FileDialogs()[0].DefaultExt, "eps");
  // rfind with position 0 matches only at the start, so this checks the first filter entry and
  // leaves the rest of the list open.
  EXPECT_EQ(Ui.FileDialogs()[0].Filter.rfind("Vector contours EPS, DXF|*.eps;*.dxf|", 0), 0u);

  // Choosing the kind already held reports no change.
  EXPECT_FALSE(SelectStoneKind(e, STONE_ELLIPSE));
  const std::string path = ContourFile("shape.eps", 200, 100);
  Ui.ChooseFile(path);
  EXPECT_TRUE(SelectStoneKind(e, STONE_CONTOUR));
  EXPECT_EQ(e.Info.ContourPath, path);
  EXPECT_EQ(e.Info.Width, 200 * kSpFinePerMm);
  EXPECT_EQ(e.Info.ZeroKind, ZP_LT);

  // Leaving the contour kind drops the file's path, so a rectangle never carries one.
  EXPECT_TRUE(SelectStoneKind(e, STONE_RECT));
  EXPECT_TRUE(e.Info.ContourPath.empty());
  // The reset also brings Width0 back to the default, so a later resize does not measure against
  // the old contour.
  ResetStoneParams(e);
  EXPECT_EQ(e.Info, TStoneInfo());
  EXPECT_EQ(e.Width0, TStoneInfo().Width);
}

// The bitmap is traced at once and the copy then names the EPS written beside it, not the bitmap
// that was chosen.
TEST_F(StoneParamsEditTest, ABmpPatternChosenBecomesAnEpsFileBesideIt) {
  const std::string path = HomeFile("pattern.bmp");
  // Pixels of 1 mm: a block of 12 x 6 pixels.
  ASSERT_TRUE(WriteBytes(path, ArtBmp({"..............", ".############.", ".############.",
                                       ".############.", ".############.", ".############.",
                                       ".############.", ".............."},
                                      1000)));
  TStoneParamsEdit e = StartStoneParamsEdit(gDoc->Stone, {});
  Ui.ChooseFile(path);
  EXPECT_TRUE(ChooseStoneContourFile(e));
  EXPECT_EQ(e.Info.Shape, STONE_CONTOUR);
  EXPECT_EQ(e.Info.ContourPath, HomeFile("pattern.eps"));
  // The outline runs through the centres of the edge pixels, so 12 pixels of 1 mm span 11 mm and 6
  // pixels span 5 mm.
  EXPECT_EQ(e.Info.Width, 11 * kSpFinePerMm);
  EXPECT_EQ(e.Info.Height, 5 * kSpFinePerMm);
  // Four corners and the closing point: the points along the straight sides have been dropped.
  EXPECT_EQ(e.Contour.size(), 5u);
  EXPECT_TRUE(fs::exists(HomeFile("pattern.eps")));
  EXPECT_TRUE(Ui.Shown().empty());
}

// The file has an EPS header but only a lone moveto, so it holds no contour. After the message the
// copy falls back to the default workpiece, and the 100 mm width set before is lost with the rest.
// The call still returns true, since the copy did change.
TEST_F(StoneParamsEditTest, AFileThatCannotBeReadGivesTheDefaultRectangle) {
  const std::string path = HomeFile("broken.eps");
  ASSERT_TRUE(WriteText(path, "%!PS-Adobe-3.0 EPSF-3.0\n10 20 moveto\n"));
  TStoneParamsEdit e = StartStoneParamsEdit(gDoc->Stone, {});
  e.Info.Width = 100 * kSpFinePerMm;
  Ui.ChooseFile(path);
  Ui.Answer(IDOK);
  EXPECT_TRUE(ChooseStoneContourFile(e));
  EXPECT_EQ(e.Info, TStoneInfo());
  EXPECT_EQ(e.Contour.size(), 5u);
}

// Typing 300 over a 200 mm width scales each point by 3/2 when OK is handled. The result goes to
// the program's work file and the copy's path moves there, while the user's file must stay the
// same byte for byte.
TEST_F(StoneParamsEditTest, OkRescalesAResizedContourIntoAFileOfItsOwnNeverOverTheUsers) {
  const std::string path = ContourFile("shape.eps", 200, 100);
  const std::string users = ReadText(path);
  TStoneParamsEdit e = ContourEdit(path);
  std::vector<Txy> scaled = e.Contour;
  for (Txy& p : scaled) p = {p.x * 3 / 2, p.y * 3 / 2};
  ApplyStoneSize(e, true, 300 * kSpFinePerMm, true);
  FinishStoneParams(e);

  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(e.Contour, scaled);
  EXPECT_EQ(ReadText(path), users);
  EXPECT_EQ(e.Info.ContourPath, StoneContourWorkFile());
  EXPECT_EQ(ReadText(StoneContourWorkFile()), SpEpsText(scaled));
  // No temporary file may be left beside the work file once the contour is written.
  EXPECT_FALSE(fs::exists(StoneContourWorkFile() + ".tmp"));

  // An unchanged width writes nothing.
  TStoneParamsEdit same = ContourEdit(path);
  // The first half left a work file behind; without removing it the check below could not tell
  // whether this call wrote one.
  fs::remove(StoneContourWorkFile());
  FinishStoneParams(same);
  EXPECT_EQ(same.Info.ContourPath, path);
  EXPECT_FALSE(fs::exists(StoneContourWorkFile()));
}

// The callback stands for the dialog: it edits the copy, and its result says OK or Cancel. Only an
// OK with a real change may reach the document and mark the layout as modified.
TEST_F(StoneParamsEditTest, ACommandCancelledChangesNothingAndOkHandsTheCopyBack) {
  MakeLayout();
  // Cleared after the layout is made, so that a bit set later comes from the command.
  gLayers->ModifiedMask = 0;
  const TStoneInfo before = gDoc->Stone;
  int shown = 0;
  DoStoneShapeDlg([&](TStoneParamsEdit& e) {
    ++shown;
    SelectStoneKind(e, STONE_ELLIPSE);
    return false;
  });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(gDoc->Stone, before);
  EXPECT_EQ(gLayers->ModifiedMask, 0u);

  // OK on an untouched copy counts as no change, so the layout is not marked as modified.
  DoStoneShapeDlg([](TStoneParamsEdit&) { return true; });
  EXPECT_EQ(gDoc->Stone, before);
  EXPECT_EQ(gLayers->ModifiedMask, 0u);

  std::vector<Txy> built;
  DoStoneShapeDlg([&](TStoneParamsEdit& e) {
    SelectStoneKind(e, STONE_ELLIPSE);
    // Kept from inside the callback, because the copy belongs to the command and the document must
    // receive these very points.
    built = e.Contour;
    return true;
  });
  EXPECT_EQ(gDoc->Stone.Shape, STONE_ELLIPSE);
  EXPECT_EQ(gDoc->Stone.ZeroKind, ZP_CT);
  EXPECT_EQ(gDoc->StoneContour, built);
  EXPECT_NE(gLayers->ModifiedMask, 0u);
}

// A pending scale has to be settled first. The command asks about it, applies it on Yes and ends
// without opening the dialog, so a second call is needed to edit the workpiece.
TEST_F(StoneParamsEditTest, WithAScalingPendingTheCommandOnlyAppliesIt) {
  MakeLayout();
  TLayer& l = Picture(4, 2, 1600, 1600, 1600, Cell);
  MakeFrame(l, {});
  gLayers->SetTransformMode(true);
  gLayers->TransformScale = 2.0;
  ASSERT_TRUE(gLayers->IsTransform);
  const TStoneInfo before = gDoc->Stone;
  bool shown = false;
  Ui.Answer(IDYES);
  // The assignment both records that the dialog was opened and answers OK.
  DoStoneShapeDlg([&](TStoneParamsEdit&) { return shown = true; });
  EXPECT_FALSE(shown);
  EXPECT_FALSE(gLayers->IsTransform);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Size of the image or group is changed. Confirm changes?");
  // The picture was 4 pixels wide and the scale of 2.0 has been applied to it.
  EXPECT_EQ(l.Img.Width, 8);
  EXPECT_EQ(gDoc->Stone, before);
}

}  // namespace
