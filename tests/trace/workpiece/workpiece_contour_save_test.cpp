/*
 * Saves a contour through a scripted file dialog and compares the file on disk with the text
 * StoneContourText gives for the same contour. The name chosen decides the format, and the inches
 * option decides the box that goes into the text. Success returns 1, hands back the path and
 * reports in the status bar. On cancel, an empty contour or a failed write the result is 0, the
 * caller's path keeps its value and the folder gains no file.
 */
#include "trace/workpiece/workpiece_contour_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "trace/workpiece/contour_text.h"

namespace {

namespace fs = std::filesystem;

// A closed rectangle of 10 x 5 mm in micrometres.
const std::vector<Txy> kWcsContour = {{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}, {0, 0}};

class WorkpieceContourSave : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return Dir.Path + "/" + name; }
  // The files of the folder, by name.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir.Path)) names.push_back(e.path().filename());
    // The order of a directory iterator is unspecified, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  TOptionsGuard Options;
  TTempFolder Dir;
  TScriptedUi Ui;
};

}  // namespace

// The extension is matched without regard to case. Any other one, such as .txt, keeps the name as
// chosen but gets EPS text.
TEST_F(WorkpieceContourSave, TheNameChosenTakesDxfForDxfAndEpsForAnyOtherName) {
  struct TCase {
    const char* Name;
    bool Dxf;
    bool Inches;
  };
  const TCase cases[] = {
      {"plate.dxf", true, false},  {"PLATE.DXF", true, false}, {"plate.eps", false, false},
      {"plate.txt", false, false}, {"inch.eps", false, true},  {"inch.dxf", true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    XOptions.IsInches = c.Inches ? 1 : 0;
    const std::string path = File(c.Name);
    Ui.ChooseFile(path);
    std::string saved;

    ASSERT_EQ(SaveWorkpieceContour(kWcsContour, &saved), 1);
    EXPECT_EQ(saved, path);
    EXPECT_EQ(ReadText(path),
              StoneContourText(kWcsContour, c.Dxf, MakeContourBox(kWcsContour, c.Inches)));
    EXPECT_EQ(Ui.StatusText(), "File \"" + path + "\" saved successfully");
    const TFileDialogRequest req = Ui.FileDialogs().back();
    EXPECT_TRUE(req.Save);
    EXPECT_EQ(req.DefaultExt, "eps");
    EXPECT_EQ(req.Filter, "Vector contour (*.eps)|*.eps|DXF Vectors (*.dxf)|*.dxf||");
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

// The old file is longer than the new text, so writing over it without cutting it off would leave
// a tail of the old drawing.
TEST_F(WorkpieceContourSave, AFileTheUserChoseToReplaceIsReplacedWhole) {
  const std::string path = File("plate.eps");
  ASSERT_TRUE(WriteText(path, "an older drawing that was much longer than the contour text " +
                                  std::string(4000, 'x')));
  Ui.ChooseFile(path);
  ASSERT_EQ(SaveWorkpieceContour(kWcsContour, nullptr), 1);
  EXPECT_EQ(ReadText(path),
            StoneContourText(kWcsContour, false, MakeContourBox(kWcsContour, false)));
  // The one name also shows that no temporary file stays behind.
  EXPECT_EQ(Names(), std::vector<std::string>{"plate.eps"});
}

TEST_F(WorkpieceContourSave, CancelledOrWithoutAContourNothingIsWritten) {
  Ui.ChooseFile("");
  std::string saved = "kept";
  EXPECT_EQ(SaveWorkpieceContour(kWcsContour, &saved), 0);
  EXPECT_EQ(saved, "kept");
  EXPECT_EQ(Ui.FileDialogs().size(), 1u);

  // The count of dialogs stays at 1 from the cancelled call, so an empty contour returns before
  // the user is asked for a name.
  EXPECT_EQ(SaveWorkpieceContour({}, &saved), 0);
  EXPECT_EQ(Ui.FileDialogs().size(), 1u);  // no contour: nothing to ask for
  EXPECT_TRUE(Names().empty());
  EXPECT_TRUE(Ui.StatusTexts().empty());
  EXPECT_TRUE(Ui.Shown().empty());
}

// One path runs through a plain file and the other through a folder that does not exist, so
// neither can be opened. Each failure shows a message with the path and leaves the status bar
// alone.
TEST_F(WorkpieceContourSave, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  ASSERT_TRUE(WriteText(File("notafolder"), "a file where a folder would be"));
  for (const std::string& path : {File("notafolder/plate.eps"), File("missing/plate.dxf")}) {
    SCOPED_TRACE(path);
    Ui.ChooseFile(path);
    Ui.Answer(IDOK);
    std::string saved;
    EXPECT_EQ(SaveWorkpieceContour(kWcsContour, &saved), 0);
    EXPECT_TRUE(saved.empty());
    ASSERT_FALSE(Ui.Shown().empty());
    EXPECT_EQ(Ui.Shown().back().Text, "Error writing vector data file: '" + path + "'");
    EXPECT_EQ(Ui.Shown().back().Caption, "Error");
  }
  EXPECT_TRUE(Ui.StatusTexts().empty());
  EXPECT_EQ(Names(), std::vector<std::string>{"notafolder"});
}
