// The relief exports as the commands run them: the name asked, the voids filled only for the
// write, the filter switched on, the status bar's word on success only and a message that names
// the file and the reason on failure.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/export_relief.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/without_file_override.h"
#include "surface/export/relief_export.h"
#include "surface/relief/relief.h"

namespace {

class ReliefExportFlow : public ::testing::Test {
 protected:
  void TearDown() override {
    gRelief.CloseFile();
    gRelief.Reset();
  }
  // 4 x 3 cells at -100 .. -111 with one void at (1, 1).
  void OpenWithVoid() {
    std::vector<int16_t> h(12);
    for (int i = 0; i < 12; ++i) h[size_t(i)] = int16_t(-100 - i);
    h[5] = 0;
    ASSERT_TRUE(OpenExportRelief(gRelief, Home, 4, 3, h, {}));
  }
  std::string Saved(const std::string& path) const { return "File \"" + path + "\" saved successfully"; }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
};

uint32_t FlowFacetCount(const std::string& path) {
  const std::vector<uint8_t> b = ReadBytes(path);
  uint32_t n = 0;
  if (b.size() >= 84) std::memcpy(&n, b.data() + 80, 4);
  return n;
}

TEST_F(ReliefExportFlow, StlFillsTheVoidsForTheWriteOnlyAndSaysSo) {
  OpenWithVoid();
  // The filter counts as on already: it would fill the void for good.
  gRelief.FilterState = 1;
  const std::string path = Home.File("Model.stl");
  Ui.ChooseFile(path);
  ASSERT_EQ(SaveReliefAsPath(true, false, nullptr), 1);
  // Every cell has a value while it is written: two facets each, none left out by the void.
  EXPECT_EQ(FlowFacetCount(path), 24u);
  EXPECT_EQ(gRelief.Height(1, 1), 0);
  EXPECT_EQ(gRelief.MaskAt(1, 1) & RM_EXPORT, 0);
  EXPECT_EQ(Ui.StatusText(), Saved(path));
  const std::vector<TFileDialogRequest> asked = Ui.FileDialogs();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].Save);
  EXPECT_EQ(asked[0].DefaultExt, "stl");
  EXPECT_EQ(asked[0].Filter, "Stereolitography file (*.stl)|*.stl||");
  EXPECT_EQ(asked[0].FileName, Home.File("own.stl"));
}

TEST_F(ReliefExportFlow, TrajectoryAndCancelAndNoRelief) {
  OpenWithVoid();
  const std::string path = Home.File("path.txt");
  Ui.ChooseFile(path);
  ASSERT_EQ(gRelief.FilterState, 0);
  ASSERT_EQ(SaveReliefAsPath(false, false, nullptr), 1);
  EXPECT_EQ(gRelief.FilterState, 1);
  EXPECT_EQ(ReadText(path).rfind("; Scan 3D path\r\n\r\n", 0), 0u);
  EXPECT_EQ(Ui.FileDialogs().back().Filter, "Text file (*.txt)|*.txt||");
  EXPECT_EQ(Ui.StatusText(), Saved(path));

  Ui.ChooseFile("");
  EXPECT_EQ(SaveReliefAsPath(true, true, nullptr), 0);
  gRelief.FileName.clear();
  EXPECT_EQ(SaveReliefAsPath(true, true, nullptr), 0);
  EXPECT_EQ(SaveReliefBitmap(false), 0);
  EXPECT_EQ(Ui.FileDialogs().size(), 2u);
}

// A write that fails says which file and why, keeps the old file and the status bar's text.
TEST_F(ReliefExportFlow, AFailedWriteSaysWhichFileAndWhyAndKeepsTheOldFile) {
  OpenWithVoid();
  gRelief.FilterState = 1;
  const std::string locked = Home.File("locked");
  ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
  ASSERT_TRUE(WriteText(locked + "/m.stl", "old"));
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  ASSERT_TRUE(WriteText(Home.File("full.txt"), "old"));
  const struct {
    const char* what;
    std::string path;
    std::string reason;
    std::function<int()> save;
  } cases[] = {
      {"STL into a read-only folder", locked + "/m.stl", "Permission denied",
       [] {
         int ok = -1;
         EXPECT_TRUE(RunWithoutFileOverride([&] { ok = SaveReliefAsPath(true, false, nullptr); }));
         return ok;
       }},
      {"trajectory to a full disk", Home.File("full.txt"), "File too large",
       [] {
         const TFullDisk full;
         return SaveReliefAsPath(false, false, nullptr);
       }},
      {"bitmap into no folder", Home.File("none/m.bmp"), "No such file or directory",
       [] { return SaveReliefBitmap(false); }},
  };
  for (const auto& c : cases) {
    Ui.ChooseFile(c.path);
    Ui.Answer(IDOK);
    EXPECT_EQ(c.save(), 0) << c.what;
    ASSERT_FALSE(Ui.Shown().empty()) << c.what;
    EXPECT_EQ(Ui.Shown().back().Text,
              "The file \"" + c.path + "\" cannot be written: " + c.reason + ".")
        << c.what;
    EXPECT_EQ(Ui.Shown().back().Caption, "Error") << c.what;
  }
  EXPECT_EQ(Ui.Shown().size(), 3u);
  EXPECT_EQ(ReadText(locked + "/m.stl"), "old");
  EXPECT_EQ(ReadText(Home.File("full.txt")), "old");
  EXPECT_TRUE(TempFilesBeside(Home.File("full.txt")).empty());
  for (const std::string& t : Ui.StatusTexts()) EXPECT_EQ(t.find("saved"), std::string::npos) << t;
  EXPECT_EQ(gRelief.Height(1, 1), 0);
  ::chmod(locked.c_str(), 0755);
}

// A long name the user may give: its temporary name is cut to fit beside it.
TEST_F(ReliefExportFlow, ALongNameIsSaved) {
  OpenWithVoid();
  for (const bool asStl : {true, false}) {
    const std::string path = Home.File(std::string(236, 'r') + (asStl ? ".stl" : ".txt"));
    Ui.ChooseFile(path);
    ASSERT_EQ(SaveReliefAsPath(asStl, false, nullptr), 1) << asStl;
    EXPECT_FALSE(ReadBytes(path).empty());
    EXPECT_EQ(Ui.StatusText(), Saved(path));
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ReliefExportFlow, BitmapAsksForItsNameAndSaysSo) {
  OpenWithVoid();
  const std::string path = Home.File("grey.bmp");
  Ui.ChooseFile(path);
  ASSERT_EQ(SaveReliefBitmap(true), 1);
  EXPECT_EQ(ReadBytes(path).size(), 1078u + 4 * 3);
  EXPECT_EQ(Ui.FileDialogs().back().Filter, "Bitmap images (*.bmp)|*.bmp||");
  EXPECT_EQ(Ui.StatusText(), Saved(path));
}

}  // namespace
