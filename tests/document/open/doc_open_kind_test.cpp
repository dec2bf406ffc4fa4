/*
 * Pins down the decisions made around opening a document: what kind of file a path names, which
 * work mode follows, whether the disk has room, and what the file dialog offers. The kind and mode
 * depend on the path and the current mode alone, so tables of cases cover them. The disk query and
 * the dialog's filter index are kept between calls, so the tests that change them put them back.
 */
#include "document/open/doc_open_kind.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/open/doc_open_dialog.h"
#include "document/open/doc_open_space.h"
#include "support/scripted_ui.h"

namespace {

TEST(DocOpenKind, TheExtensionChoosesTheWorkMode) {
  // Case is ignored, and just the last extension of the file name counts: "/d.kwl/noext" and
  // "photo.bmp.jpg" are both Other. A path file stays in engraving when opened there but turns
  // surface mode into milling, while Other keeps whichever mode was set.
  const struct {
    const char* path;
    TOpenKind kind;
    int fromEngraving, fromSurface, fromMilling;
  } cases[] = {
      {"/d/plate.kwl", TOpenKind::Layout, MD_ENGRAVE, MD_ENGRAVE, MD_ENGRAVE},
      {"/d/photo.BMP", TOpenKind::Picture, MD_ENGRAVE, MD_ENGRAVE, MD_ENGRAVE},
      {"/d/layers.psd", TOpenKind::Psd, MD_ENGRAVE, MD_ENGRAVE, MD_ENGRAVE},
      {"/d/cut.Kvx", TOpenKind::Vector, MD_ENGRAVE, MD_ENGRAVE, MD_ENGRAVE},
      {"/d/relief.kws", TOpenKind::Relief, MD_SURF, MD_SURF, MD_SURF},
      {"/d/path.tap", TOpenKind::Path, MD_ENGRAVE, MD_MILL, MD_MILL},
      {"/d/path.NC", TOpenKind::Path, MD_ENGRAVE, MD_MILL, MD_MILL},
      {"/d/path.cnc", TOpenKind::Path, MD_ENGRAVE, MD_MILL, MD_MILL},
      {"/d/path.ncd", TOpenKind::Path, MD_ENGRAVE, MD_MILL, MD_MILL},
      {"/d/drawing.dxf", TOpenKind::Path, MD_ENGRAVE, MD_MILL, MD_MILL},
      {"/d/photo.png", TOpenKind::Other, MD_ENGRAVE, MD_SURF, MD_MILL},
      {"/d.kwl/noext", TOpenKind::Other, MD_ENGRAVE, MD_SURF, MD_MILL},
      {"/d/photo.bmp.jpg", TOpenKind::Other, MD_ENGRAVE, MD_SURF, MD_MILL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.kind, GetOpenKind(c.path));
    EXPECT_EQ(c.fromEngraving, GetOpenWorkMode(c.path, MD_ENGRAVE));
    EXPECT_EQ(c.fromSurface, GetOpenWorkMode(c.path, MD_SURF));
    EXPECT_EQ(c.fromMilling, GetOpenWorkMode(c.path, MD_MILL));
  }
}

TEST(DocOpenKind, OnlyTheFourEngravingExtensionsAreDocumentExtensions) {
  for (const char* ext : {".kwl", ".bmp", ".psd", ".kvx", ".KWL"}) EXPECT_TRUE(IsDocumentExt(ext)) << ext;
  // Relief and path files can be opened too but are not documents in this sense. An empty text and
  // a lone dot are also refused.
  for (const char* ext : {".kws", ".tap", ".dxf", ".png", "", "."}) EXPECT_FALSE(IsDocumentExt(ext)) << ext;
}

TEST(DocOpenSpace, ThirtyTwoMegabytesAndSixTimesTheFileMustBeFree) {
  // The need is the larger of 32 MB and six times the length, not their sum, and the shift drops
  // the fraction of a megabyte. The rows with 1 << 40 bytes need 6 x 1,048,576 = 6,291,456 MB, a
  // product that does not fit in 32 bits before the shift.
  const struct {
    int64_t length;
    uint64_t freeMb;
    bool room;
  } cases[] = {
      {0, 32, true},
      {0, 31, false},
      {-1, 32, true},                // a length that could not be had counts as 0
      {104857600, 600, true},        // 100 MB needs (6 x 104,857,600) >> 20 = 600 MB
      {104857600, 599, false},
      {5592405, 32, true},           // 6 x 5592405 = 33554430: 31 MB after the shift
      {5592406, 32, true},           // 33554436 >> 20 = 32
      {5767168, 32, false},          // 6 x 5.5 MB = 33 MB
      {int64_t{1} << 40, 6291456, true},
      {int64_t{1} << 40, 6291455, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " bytes, " + std::to_string(c.freeMb) + " MB free");
    EXPECT_EQ(c.room, HasRoomToOpen(c.length, c.freeMb));
  }
}

TEST(DocOpenSpace, TheQueryAsksForTheDataFolderAndCanBeReplaced) {
  std::string asked;
  SetOpenDiskFreeQuery([&asked](const std::string& path) {
    asked = path;
    return uint64_t{77};
  });
  EXPECT_EQ(77u, GetOpenDiskFreeMb());
  EXPECT_FALSE(asked.empty());
  EXPECT_EQ('/', asked.back());
  // Passing nullptr brings back the built-in query. Without it the lambda would stay installed and
  // write to a string that ends with this test.
  SetOpenDiskFreeQuery(nullptr);
  EXPECT_NE(77u, GetOpenDiskFreeMb());
}

TEST(DocOpenDialog, EachWorkModeHasItsOwnExtensionAndFilter) {
  // In engraving, OPEN_LAYER_FILTER swaps filter 303 for 176. For a relief, OPEN_CREATE keeps the
  // filter but turns the dialog into one for saving.
  const struct {
    int mode, flags;
    const char* ext;
    int filter;
    bool save;
  } cases[] = {
      {MD_ENGRAVE, 0, "bmp", 303, false},
      {MD_ENGRAVE, OPEN_LAYER_FILTER, "bmp", 176, false},
      {MD_SURF, 0, "kws", 141, false},
      {MD_SURF, OPEN_CREATE, "kws", 141, true},
      {MD_MILL, OPEN_LAYER_FILTER, "tap", 519, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    TScriptedUi ui;
    // The index outlives a dialog, so it goes back to 1 here for the check at the end of the case
    // to hold.
    ResetOpenFilterIndex();
    ui.ChooseFile("/d/chosen." + std::string(c.ext));
    std::string path;
    ASSERT_TRUE(AskOpenPath(c.mode, c.flags, path));
    EXPECT_EQ("/d/chosen." + std::string(c.ext), path);
    ASSERT_EQ(1u, ui.FileDialogs().size());
    const TFileDialogRequest req = ui.FileDialogs()[0];
    EXPECT_EQ(c.ext, req.DefaultExt);
    EXPECT_EQ(LoadStr(c.filter), req.Filter);
    EXPECT_EQ(c.save, req.Save);
    EXPECT_EQ(1, req.FilterIndex);
  }
  ResetOpenFilterIndex();
}

// A user who picks the third filter each time and records the index each dialog offered.
class TFilterPicker final : public IUiServices {
 public:
  // The object is the program's UI for as long as it lives, and its destructor leaves none
  // installed, so it should not overlap with another scripted UI.
  TFilterPicker() { SetUiServices(this); }
  ~TFilterPicker() override { SetUiServices(nullptr); }
  int MessageBox(const std::string&, const std::string&, unsigned) override { return IDOK; }
  bool FileDialog(TFileDialogRequest& req) override {
    Offered.push_back(req.FilterIndex);
    // The request goes both ways: the dialog reads the offered index from it and returns the
    // user's choice in the same field.
    req.FilterIndex = 3;
    req.FileName = "/d/picked.bmp";
    return Choose;
  }
  void SetStatusText(const std::string&) override {}
  void SetProgress(int) override {}
  bool PollEscape() override { return false; }
  std::vector<int> Offered;
  bool Choose = true;
};

TEST(DocOpenDialog, TheFilterTheUserChoseIsOfferedForTheRestOfTheSession) {
  ResetOpenFilterIndex();
  TFilterPicker user;
  std::string path;
  EXPECT_TRUE(AskOpenPath(MD_ENGRAVE, 0, path));
  EXPECT_TRUE(AskOpenPath(MD_MILL, 0, path));
  // The second dialog is for another work mode and still offers 3, so one index serves all the
  // modes.
  EXPECT_EQ((std::vector<int>{1, 3}), user.Offered);
  EXPECT_EQ(3, GetOpenFilterIndex());
  ResetOpenFilterIndex();
  EXPECT_EQ(1, GetOpenFilterIndex());
}

TEST(DocOpenDialog, CancelGivesNoPath) {
  TScriptedUi ui;
  ui.ChooseFile("");
  // A path given beforehand shows that Cancel leaves the caller's text as it was, not emptied.
  std::string path = "/d/kept.bmp";
  EXPECT_FALSE(AskOpenPath(MD_ENGRAVE, 0, path));
  EXPECT_EQ("/d/kept.bmp", path);
}

}  // namespace
