/*
 * Opens small Photoshop files through the document and checks the layer table, the workpiece and
 * the message boxes that result. The fixture writes the file into the temporary home, and a test
 * queues its dialog answers before the open, since the boxes come up inside that call. The file's
 * resolution sets the step, and the step then turns pixel positions and sizes into the units of
 * the layers and the workpiece. The last test calls the step calculation alone, under its own
 * options guard.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "common/files/file_info.h"
#include "common/options/options_record.h"
#include "document/fake_document_services.h"
#include "document/open/doc_open_test_env.h"
#include "document/psd/psd_step.h"
#include "document/psd/psd_test_files.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"

namespace {

class DocOpenPsd : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    // The base step is 800, so the 1600 that a 254 dpi file asks for is exactly two base steps and
    // can be matched.
    XOptions.StepY = 800;
    XOptions.HStep = 0;
  }
  // A 254 dpi file of two grey layers, "Sky" at (2, 3) and "Stone" at (0, 0), with a contour
  // layer when asked.
  void WritePsd(const std::string& name, bool contour = false) {
    // The grey rises from 20 at the top left to 20 + 5 * 9 + 3 = 68 at the bottom right of the 6
    // by 4 picture.
    const auto ramp = PsdPicture(6, 4, [](int x, int y) { return static_cast<uint8_t>(20 + x * 9 + y); });
    TPsdWriterFile f;
    f.Width = 20;
    f.Height = 10;
    // 254 dots per 25.4 mm is 0.1 mm a pixel, which the tests expect as a step of 1600.
    f.Resolution = 254;
    f.Layers = {PsdLayer("Sky", 2, 3, 6, ramp), PsdLayer("Stone", 0, 0, 6, ramp)};
    if (contour) f.Layers.push_back(PsdLayer("Contour", 0, 0, 6, ramp));
    // A failed ASSERT here leaves this helper but not the test that called it; the open that
    // follows then fails as well.
    ASSERT_TRUE(WritePsdFile(f, HomeFile(name)));
  }
  // The document's layout save and layer loading, which the main frame provides.
  TFakeDocumentServices Docs;
};

TEST_F(DocOpenPsd, LayersBecomeALayoutBesideTheFileWhereTheyLie) {
  WritePsd("Garden.psd");
  Ui.Answer(IDOK);
  ASSERT_EQ(1, Doc.OpenFile(HomeFile("Garden.psd"), 2)) << ::testing::PrintToString(Texts());
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0],
            "Step value for current material has changed according to PSD image resolution.\n"
            "New step value is: 0.100 mm.");
  EXPECT_EQ(1, gLayers->IsLayout);
  ASSERT_FALSE(Docs.Saved.empty());
  EXPECT_EQ(Docs.Saved.back().first, HomeFile("Garden.kwl"));
  ASSERT_EQ(2, gLayers->Count);
  std::vector<std::string> sources = Sources();
  // The test fixes which files become layers, not their display order, so the names are sorted
  // before the comparison.
  std::sort(sources.begin(), sources.end());
  EXPECT_EQ(sources, (std::vector<std::string>{HomeFile("Garden__Sky.bmp"), HomeFile("Garden__Stone.bmp")}));
  // Order maps a display position to a slot, so the Sky layer is found by its source file wherever
  // it landed. Its pixel offset (2, 3) becomes (3200, 4800) at a step of 1600.
  for (int p = 0; p < gLayers->Count; ++p) {
    const TLayer& l = gLayers->GetLyr(gLayers->Order[static_cast<size_t>(p)]);
    if (l.SrcPath == HomeFile("Garden__Sky.bmp")) {
      EXPECT_EQ(l.X, 2 * 1600);
      EXPECT_EQ(l.Y, 3 * 1600);
    }
  }
  EXPECT_EQ(gLayers->PsdPath, HomeFile("Garden.psd"));
  EXPECT_EQ(gLayers->PsdStep, 1600);
  EXPECT_EQ(gLayers->PsdWidth, 20);
  EXPECT_EQ(Doc.Stone.Width, 20 * 1600);
}

TEST_F(DocOpenPsd, AnExistingLayoutIsAskedAboutWithNoTheDefault) {
  WritePsd("Garden.psd");
  ASSERT_TRUE(WriteText(HomeFile("Garden.kwl"), "old"));
  // Cancel must end the open with 0 before anything is written: no layer bitmap appears and the
  // old layout keeps its text.
  Ui.Answer(IDCANCEL);
  EXPECT_EQ(0, Doc.OpenFile(HomeFile("Garden.psd"), 2));
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_NE(Ui.Shown()[0].Text.find("is already exists"), std::string::npos);
  EXPECT_EQ(Ui.Shown()[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_FALSE(FileExists(HomeFile("Garden__Sky.bmp")));
  EXPECT_EQ(ReadText(HomeFile("Garden.kwl")), "old");
}

// The layer named "Contour" is taken out of the picture layers even when no outline comes of it.
// The failure is reported but does not stop the open, which still returns 1 with a rectangle of
// the file's size, 10 * 1600 = 16000 high.
TEST_F(DocOpenPsd, AContourLayerThatGivesNoWorkpieceShows952AndTheFilesRectangle) {
  WritePsd("Garden.psd", true);
  Ui.Answer(IDOK);  // the step changed
  Ui.Answer(IDOK);  // no workpiece contour
  ASSERT_EQ(1, Doc.OpenFile(HomeFile("Garden.psd"), 2));
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], "Error creating workpiece contour from PSD image");
  EXPECT_EQ(Ui.Shown()[1].Caption, "Error");
  EXPECT_EQ(2, gLayers->Count);  // the contour layer is no layer
  EXPECT_EQ(Doc.Stone.Shape, STONE_RECT);
  EXPECT_EQ(Doc.Stone.Height, 10 * 1600);
}

TEST_F(DocOpenPsd, ANewMaterialWhoseStepTheFileSetsIsNamedFirst) {
  for (const char* name : {"New_Material", "granite"}) {
    SCOPED_TRACE(name);
    // Each pass starts from an empty table with one placeholder, whose material carries the name
    // under test.
    ResetLayers();
    gLayers->MakePlaceholder(-1, nullptr);
    gLayers->GetLyr(gLayers->CurSlot).Material.SetName(name);
    Panels.MaterialReasons.clear();
    // A layout left beside the file would bring up the overwrite question, and the one queued OK
    // is meant for the step message.
    unlink(HomeFile("Garden.kwl").c_str());
    WritePsd("Garden.psd");
    Ui.Answer(IDOK);
    ASSERT_EQ(1, Doc.OpenFile(HomeFile("Garden.psd"), 2));
    // Reason 6 must be among the recorded material requests for "New_Material" and absent for a
    // material that already has a name.
    const bool asked = std::find(Panels.MaterialReasons.begin(), Panels.MaterialReasons.end(),
                                 6) != Panels.MaterialReasons.end();
    EXPECT_EQ(asked, std::string(name) == "New_Material");
  }
}

TEST(PsdStep, ResolutionGivesAMultipleOfTheBaseStep) {
  TOptionsGuard guard;
  XOptions.StepY = 800;
  XOptions.HStep = 0;
  EXPECT_EQ(StepFromPsdResolution(1000, false, 254), 1600);
  EXPECT_EQ(StepFromPsdResolution(1000, false, 0), 1000);  // no resolution: no match
  XOptions.StepY = 1000;
  // 1600 / 1000 rounds to two base steps, and 2000 is too far from 1600 to count as a match, so
  // the current step is returned unchanged.
  EXPECT_EQ(StepFromPsdResolution(1234, false, 254), 1234);  // 2000 is 20 % off
  {
    // With the second argument true a mismatch is put to the user: No gives -1, Yes keeps the
    // current step. The block ends this scripted UI before the next one is made.
    TScriptedUi ui;
    ui.Answer(IDNO);
    EXPECT_EQ(StepFromPsdResolution(1234, true, 254), -1);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  }
  TScriptedUi ui;
  ui.Answer(IDYES);
  EXPECT_EQ(StepFromPsdResolution(1234, true, 254), 1234);
  XOptions.StepY = 1600;
  XOptions.HStep = 1 << 4;  // base 800
  // The same file matches again, since 2 * 800 = 1600; the base comes from StepY and HStep
  // together, not from StepY alone.
  EXPECT_EQ(StepFromPsdResolution(1000, false, 254), 1600);
}

}  // namespace
