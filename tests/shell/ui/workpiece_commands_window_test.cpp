// The Workpiece menu's turns and File > "Save workpiece contour..." in the real main window,
// each reached from its menu item.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/seams/pict_contour_services.h"
#include "document/undo/undo_record.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "trace/workpiece/contour_text.h"
#include "trace/workpiece/stone_cross_check.h"

namespace fs = std::filesystem;

namespace {

// Turns a workpiece, saves its outline and watches a picture cross its edges, using the real main
// window. Trigger refreshes the menus and fires a command's action only if it is enabled and sits
// in a menu, so an unreachable command fails the test. Results are read from the document, layer,
// undo and cross-check globals, and from files in a folder below the test's home. Tests that need
// a picture call OpenPicture first, which gives the layer table a current layer. The edge check
// finishes later than the call that starts it, so its test polls for the result.
constexpr int kWcImgWidth = 6, kWcImgHeight = 4;
// Workpiece lengths count 16000 units to the millimetre: 400 x 16000 = 6400000. Contour points use
// 1000 to the millimetre instead.
constexpr int32_t kWcStoneW = 6400000, kWcStoneH = 9600000;  // 400 x 600 mm

// The pixels of the current layer's picture, top row first, as the user sees them.
std::vector<std::vector<int>> WcShownPixels() {
  // Position -1 gives the current layer, dereferenced at once, so a picture has to be open.
  const TLayer& l = *gLayers->GetLyrAt(-1);
  std::vector<std::vector<int>> rows;
  for (int top = 0; top < l.Img.Height; ++top) {
    std::vector<int> row;
    // Rows are stored bottom up: in a picture 4 high, the top row shown is stored row 3. Stride,
    // not Width, separates the rows.
    const size_t first = static_cast<size_t>(l.Img.Height - 1 - top) * l.Img.Stride;
    for (int c = 0; c < l.Img.Width; ++c) row.push_back(l.Img.GetPixel(first + c));
    rows.push_back(row);
  }
  return rows;
}

// The closed rectangle the workpiece builds for a w x h mm box.
std::vector<Txy> WcRectContour(int32_t wMm, int32_t hMm) {
  // A 400 mm side becomes 400000. The near sides lie at -1 rather than 0, and the first point is
  // repeated at the end to close the outline.
  const int32_t w = wMm * 1000, h = hMm * 1000;
  return {{-1, -1}, {w, -1}, {w, h}, {-1, h}, {-1, -1}};
}

std::vector<std::string> WcNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

class WorkpieceCommandsWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    // The menu bar is put in the same mode as the options, since Trigger looks its commands up
    // there.
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    Folder = Home.Path + "/stones";
    fs::create_directories(Folder);
    ASSERT_NE(gDoc, nullptr);
  }

  void OpenPicture() {
    const std::string picture = Folder + "/plate.bmp";
    ASSERT_TRUE(WritePatternPicture(picture, kWcImgWidth, kWcImgHeight));
    AnswerModalsInTest();
    // Local to this helper, so the file choice scripted here is gone before a test goes on with
    // its own script.
    TScriptedUi ui;
    ui.ChooseFile(picture);
    Trigger(ID_FILE_OPEN);
    ASSERT_NE(gLayers->GetLyrAt(-1), nullptr);
  }

  // The command as the user reaches it: its menu item, which must be offered.
  void Trigger(int id) {
    QAction* a = Frame.Menus().Action(id);
    ASSERT_NE(a, nullptr) << id;
    // Brings the enabled states up to date with the present document before they are checked.
    Frame.Menus().UpdateAll();
    ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
    bool inMenu = false;
    // An action can belong to other widgets as well; one menu among them is enough.
    for (QObject* o : a->associatedObjects()) inMenu = inMenu || qobject_cast<QMenu*>(o);
    ASSERT_TRUE(inMenu) << a->text().toStdString();
    a->trigger();
  }

  CMainFrame Frame;
  std::string Folder;
};

}  // namespace

TEST_F(WorkpieceCommandsWindow, AWorkpieceWithNothingOnItTurnsAndItsOutlineIsBuiltAnew) {
  TScriptedUi ui;
  ASSERT_TRUE(Frame.SetLayoutView(true));
  gDoc->Stone.ZeroKind = 4;
  Trigger(ID_WORKPIECE_ROTATE_CW);
  EXPECT_EQ(gDoc->Stone.Width, kWcStoneH);
  EXPECT_EQ(gDoc->Stone.Height, kWcStoneW);
  EXPECT_EQ(gDoc->Stone.ZeroKind, 0);
  EXPECT_EQ(gDoc->StoneContour, WcRectContour(600, 400));
  Trigger(ID_WORKPIECE_ROTATE_180);
  // The three turns add up to 90 + 180 - 90 = 180 degrees, so the sides end at 400 x 600 again,
  // and the whole record has to equal a default one.
  Trigger(ID_WORKPIECE_ROTATE_CCW);
  EXPECT_EQ(gDoc->Stone, TStoneInfo());
  EXPECT_EQ(gDoc->StoneContour, WcRectContour(400, 600));
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(WorkpieceCommandsWindow, ThePictureTurnsWithTheWorkpieceAndComesBackToItsPlace) {
  OpenPicture();
  ASSERT_TRUE(Frame.SetLayoutView(true));
  TScriptedUi ui;
  // A reference, so the position checks at the end read the layer as the turns left it.
  const TLayer& l = *gLayers->GetLyrAt(-1);
  const int32_t x = l.X, y = l.Y;
  const std::vector<std::vector<int>> start = WcShownPixels();

  Trigger(ID_WORKPIECE_ROTATE_CCW);
  EXPECT_EQ(gDoc->Stone.Width, kWcStoneH);
  // Asserted before indexing: the 6 x 4 picture must now have 6 rows.
  ASSERT_EQ(WcShownPixels().size(), static_cast<size_t>(kWcImgWidth));
  // Counter-clockwise: the right column, read downwards, becomes the top row.
  EXPECT_EQ(WcShownPixels()[0][0], start[0][kWcImgWidth - 1]);
  // Together with the check above this fixes the direction: start[0][5] lands at [0][0] and
  // start[3][5] at [0][3]. A clockwise turn would bring the left column to the top.
  EXPECT_EQ(WcShownPixels()[0][kWcImgHeight - 1], start[kWcImgHeight - 1][kWcImgWidth - 1]);
  // The turn cannot be undone piece by piece: undo holds nothing.
  EXPECT_FALSE(gUndo.HasRecord());

  Trigger(ID_WORKPIECE_ROTATE_CW);
  EXPECT_EQ(WcShownPixels(), start);
  Trigger(ID_WORKPIECE_ROTATE_180);
  // Shows that the half turn changes the pixels; without this, a command that did nothing would
  // pass the next comparison.
  EXPECT_NE(WcShownPixels(), start);
  Trigger(ID_WORKPIECE_ROTATE_180);
  EXPECT_EQ(WcShownPixels(), start);
  EXPECT_EQ(l.X, x);
  EXPECT_EQ(l.Y, y);
  EXPECT_EQ(gDoc->Stone, TStoneInfo());
  EXPECT_EQ(ui.StatusText(), "Ready");
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(WorkpieceCommandsWindow, TheContourIsSavedAsDxfForADxfNameAndAsEpsOtherwise) {
  TScriptedUi ui;
  gDoc->StoneContour.clear();  // the outline is built when it is saved
  const std::vector<Txy> outline = WcRectContour(400, 600);
  const TContourBox box = MakeContourBox(outline, XOptions.IsInches != 0);
  // The extension counts in any mix of cases.
  for (const char* name : {"outline.dxf", "part.DxF", "outline.eps", "outline", "part.dxf.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = Folder + "/" + name;
    ui.ChooseFile(path);
    Trigger(ID_SAVE_WORKPIECE_CONTOUR);
    const std::string ext = fs::path(path).extension();
    // Covers just the two spellings in the list above; another DXF spelling added there has to be
    // added here.
    const bool dxf = ext == ".dxf" || ext == ".DxF";
    EXPECT_EQ(ReadText(path), StoneContourText(outline, dxf, box));
    EXPECT_EQ(ui.StatusText(), "File \"" + path + "\" saved successfully");
  }
  EXPECT_EQ(ui.FileDialogs().back().DefaultExt, "eps");
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(WorkpieceCommandsWindow, AContourThatCannotBeWrittenIsReportedAndLeavesNoFile) {
  TScriptedUi ui;
  // Two ways to fail: a path that leads through a plain file, and a target name already taken by a
  // folder.
  ASSERT_TRUE(WriteText(Folder + "/notafolder", "a file where a folder would be"));
  fs::create_directory(Folder + "/taken.eps");
  for (const std::string& path : {Folder + "/notafolder/outline.eps", Folder + "/taken.eps"}) {
    SCOPED_TRACE(path);
    ui.ChooseFile(path);
    ui.Answer(IDOK);
    Trigger(ID_SAVE_WORKPIECE_CONTOUR);
    ASSERT_FALSE(ui.Shown().empty());
    // The script outlives the loop and its messages pile up, so the latest one belongs to this
    // path.
    EXPECT_EQ(ui.Shown().back().Text, "Error writing vector data file: '" + path + "'");
  }
  EXPECT_TRUE(ui.StatusTexts().empty());
  // Not even a part of the file is left beside the name chosen.
  EXPECT_EQ(WcNames(Folder), (std::vector<std::string>{"notafolder", "taken.eps"}));
  EXPECT_TRUE(fs::is_empty(Folder + "/taken.eps"));
}

TEST_F(WorkpieceCommandsWindow, TheFramesTimerBringsTheEdgesALayoutsPictureCrossesIntoTheView) {
  OpenPicture();
  ASSERT_EQ(gLayers->MakeLayout(Folder + "/job.kwl"), 1);
  ASSERT_TRUE(Frame.SetLayoutView(true));
  XOptions.IsStoneCrossCheck = 1;
  TLayer& l = *gLayers->GetLyrAt(-1);
  // Over the right edge, well below the top one.
  l.X = kWcStoneW - 16000;
  // The picture's left side is 1 mm short of the right edge, at 6400000 - 16000 = 6384000, and 100
  // mm down.
  l.Y = 100 * 16000;
  PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD_ALLOC);
  // The frame's timer brings the result in, so this waits with events running for up to ten
  // seconds. It also confirms an entry before Shown[0] is read.
  QTRY_COMPARE_WITH_TIMEOUT(gStoneCrossCheck.NShown, 1, 10000);
  EXPECT_EQ(gStoneCrossCheck.Shown[0], 2);

  // Moved inside, the picture crosses nothing.
  l.X = 100 * 16000;
  // Only the position has changed since the rebuild above, so launching the check again is enough.
  PictContourServices().UpdatePictContour(PICT_CONTOUR_LAUNCH);
  QTRY_COMPARE_WITH_TIMEOUT(gStoneCrossCheck.NShown, 0, 10000);

  // The worker has to be gone as soon as this call returns, before the frame and the layers are
  // torn down.
  PictContourServices().UpdatePictContour(PICT_CONTOUR_STOP);
  EXPECT_FALSE(gStoneCrossCheck.HasWorker());
}
