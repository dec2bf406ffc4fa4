/*
 * Puts text typed or picked by the user through the checks that turn it into a layer name, a crop
 * edge or a layout path, with a scripted UI that supplies the answers and records the message
 * boxes. Layer names need the global layer table, because duplicates are looked up there. Layout
 * names go through TLayoutNameChoice, which fills ResultPath and lists in Replaced the files that
 * an earlier layout of the same name left. Choosing a name deletes nothing;
 * DeleteReplacedLayoutFiles is a separate step for after the new layout is written.
 */
#include "document/names/name_checks.h"

#include <gtest/gtest.h>

#include "common/frame/ui_services.h"
#include "document/layer_test_env.h"
#include "document/psd/psd_test_files.h"
#include "support/scripted_ui.h"

namespace {

class LayerNameCheck : public TLayerTableTest {};

TEST_F(LayerNameCheck, RulesInTheirOrder) {
  const int slot = AddLayers(1)[0];
  gLayers->GetLyr(slot).Name = "Sky";
  struct TCase {
    std::string Name;
    const char* Message;  // empty: accepted
  };
  // The limit of 80 characters is inclusive. "sKY" collides with the existing "Sky", so duplicates
  // are found without regard to case. The last row shows that space, hyphen, comma and full stop
  // pass, while the underscore of "a_b" does not.
  const std::vector<TCase> cases = {
      {std::string(80, 'a'), ""},
      {std::string(81, 'a'), "Maximum string length should not exceed 80 characters"},
      {"", "String is empty. Please enter the name."},
      {"a_b", "Only alpha and numeric symbols available for layer name"},
      {"sKY", "Layer with the same name is already exists"},
      {"Sky", "Layer with the same name is already exists"},
      {"Small stone-2, v.1", ""},
  };
  for (const TCase& c : cases) {
    TScriptedUi ui;
    if (*c.Message) ui.Answer(IDOK);
    EXPECT_EQ(CheckLayerName(c.Name), *c.Message == 0) << c.Name;
    if (*c.Message) {
      ASSERT_EQ(ui.Shown().size(), 1u) << c.Name;
      EXPECT_EQ(ui.Shown()[0].Text, c.Message);
      EXPECT_EQ(ui.Shown()[0].Caption, "Error");
    } else {
      EXPECT_TRUE(ui.Shown().empty()) << c.Name;
    }
  }
}

TEST(CropEdge, MillimetresBecomeMicrometres) {
  // The range is checked on the rounded value: 30.0004 mm is 30000.4 micrometres, rounds to 30000
  // and passes, while 30.0005 is refused below. In the same way -0.0004 rounds to 0 and is no
  // negative edge.
  const std::vector<std::pair<std::string, int32_t>> good = {
      {"2.45", 2450}, {"30.0004", 30000}, {"-0.0004", 0}, {"0", 0}, {"1e1", 10000}};
  for (const auto& [text, mkm] : good) {
    TScriptedUi ui;
    int32_t v = -1;
    EXPECT_TRUE(ParseCropEdge(text, v)) << text;
    EXPECT_EQ(v, mkm) << text;
  }
  for (const std::string text : {"30.0005", "-0.1", "x", "", "2 mm", "nan"}) {
    TScriptedUi ui;
    ui.Answer(IDOK);
    // 777 is a marker: a refused text must leave the caller's value untouched.
    int32_t v = 777;
    EXPECT_FALSE(ParseCropEdge(text, v)) << text;
    EXPECT_EQ(v, 777);
    ASSERT_EQ(ui.Shown().size(), 1u) << text;
    EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
  }
  // Formatting keeps one decimal, so 2450 is shown as 2.5, and reading that text back gives 2500
  // instead.
  EXPECT_EQ(FormatCropEdge(2450), "2.5");
}

class LayoutName : public ::testing::Test {
 protected:
  TTempFolder Dir;
};

TEST_F(LayoutName, NameInFolderGivesTheLayoutPath) {
  TScriptedUi ui;
  TLayoutNameChoice c;
  c.Folder = Dir.Path;
  // Blanks around the name are dropped before the folder and the extension are joined to it.
  EXPECT_TRUE(c.Ok("  Garden "));
  EXPECT_EQ(c.ResultPath, Dir.File("Garden.kwl"));
  EXPECT_TRUE(c.Replaced.empty());
}

TEST_F(LayoutName, FilePickedGivesItsNameWithTheLayoutExtension) {
  TScriptedUi ui;
  ui.ChooseFile(Dir.File("Plan.txt"));
  TLayoutNameChoice c;
  // Folder is not set beforehand; the pick fills it from the chosen file, and .txt gives way to
  // .kwl.
  EXPECT_TRUE(c.PickFile());
  EXPECT_EQ(c.Name, "Plan");
  EXPECT_EQ(c.Folder, Dir.Path);
  EXPECT_EQ(c.ResultPath, Dir.File("Plan.kwl"));
}

TEST_F(LayoutName, BlankNameOpensTheFileDialogAndItsCancelKeepsTheDialog) {
  TScriptedUi ui;
  ui.ChooseFile("");
  TLayoutNameChoice c;
  c.Folder = Dir.Path;
  // A name of blanks counts as no name, so Ok falls back to the file dialog, where the empty
  // choice is a cancel.
  EXPECT_FALSE(c.Ok("   "));
  EXPECT_EQ(ui.FileDialogs().size(), 1u);
}

TEST_F(LayoutName, BadNameIsRefused) {
  TScriptedUi ui;
  ui.Answer(IDOK);
  TLayoutNameChoice c;
  c.Folder = Dir.Path;
  EXPECT_FALSE(c.Ok("a_b"));
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Only alpha and numeric symbols available for layer name");
}

TEST_F(LayoutName, ExistingLayoutIsListedAskedAndDeletedOnlyAfterwards) {
  // The last two names are near misses: one differs in case, the other in the letter after
  // "Garden". Neither may be listed or deleted.
  for (const char* f : {"Garden.kwl", "Garden.eps", "Garden__Sky.bmp", "Garden__Sky_mask.bmp",
                        "garden__x.bmp", "Gardens.kwl"})
    WriteText(Dir.File(f), "x");
  {
    TScriptedUi ui;
    ui.Answer(IDCANCEL);
    TLayoutNameChoice c;
    c.Folder = Dir.Path;
    EXPECT_FALSE(c.Ok("Garden"));
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_NE(ui.Shown()[0].Text.find(Dir.File("Garden__Sky_mask.bmp")), std::string::npos);
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  }
  TScriptedUi ui;
  ui.Answer(IDOK);
  TLayoutNameChoice c;
  c.Folder = Dir.Path;
  ASSERT_TRUE(c.Ok("Garden"));
  EXPECT_EQ(c.Replaced, (std::vector<std::string>{Dir.File("Garden.eps"), Dir.File("Garden.kwl"),
                                                  Dir.File("Garden__Sky.bmp"),
                                                  Dir.File("Garden__Sky_mask.bmp")}));
  EXPECT_EQ(FilesIn(Dir.Path).size(), 6u);  // nothing goes before the new layout is written
  // The second argument names what to keep. Of the four files listed, Garden.kwl stays as the new
  // layout's own, so three go and three of the six remain.
  DeleteReplacedLayoutFiles(c.Replaced, {Dir.File("Garden.kwl")});
  EXPECT_EQ(FilesIn(Dir.Path),
            (std::vector<std::string>{"Garden.kwl", "Gardens.kwl", "garden__x.bmp"}));
}

TEST_F(LayoutName, PickedLayoutIsNotAskedAboutAgainButItsMembersAre) {
  WriteText(Dir.File("Plan.kwl"), "x");
  {
    TScriptedUi ui;
    ui.ChooseFile(Dir.File("Plan.kwl"));
    TLayoutNameChoice c;
    EXPECT_TRUE(c.PickFile());
    EXPECT_TRUE(ui.Shown().empty());
  }
  WriteText(Dir.File("Plan__a.bmp"), "x");
  TScriptedUi ui;
  ui.ChooseFile(Dir.File("Plan.kwl"));
  ui.Answer(IDOK);
  TLayoutNameChoice c;
  EXPECT_TRUE(c.PickFile());
  EXPECT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(c.Replaced.size(), 2u);
}

}  // namespace
