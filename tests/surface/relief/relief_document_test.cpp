// The relief as the document of relief scanning: opened from its file into the working copy with
// its grey picture, saved, exchanged with its undo file, and dropped with the mode's data.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/open/doc_open_test_env.h"
#include "document/undo/undo_record.h"
#include "support/file_contents.h"
#include "support/installed_seam.h"
#include "support/relief_files.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_document.h"

namespace {

// Takes a small dome relief through opening, filtering, saving, undo and dropping, all by way of
// the document object and the global relief rather than a relief of its own. Setup writes the dome
// to a fresh file once the base environment stands; each case then opens or creates a relief and
// compares three things: the cells in memory, the bytes on disk and the grey picture of the
// current layer. Because the relief and the undo record are global, both are reset around each
// case, and the relief is dropped before the base environment is taken down.
class ReliefDocument : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    ResetUndo();
    Dome = MakeReliefDome(12, 10, 40);
    Path = HomeFile("dome.kws");
    ASSERT_TRUE(WriteReliefDome(Path, Dome));
  }
  void TearDown() override {
    DropReliefDocument();
    ResetUndo();
    TDocOpenTest::TearDown();
  }
  // The grey of a cell in the current layer's picture.
  static int PictureAt(int32_t c, int32_t r) {
    const TImgBuf& img = gLayers->GetLyr(gLayers->CurSlot).Img;
    // Picture rows are stored bottom-up while relief rows count from the top. With 10 rows, relief
    // row 0 is stored row 9, so its pixels start at 9 * Stride.
    return img.GetPixel(static_cast<size_t>(img.Height - 1 - r) * img.Stride + c);
  }
  static bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

  TReliefDocServices Services;
  // Declared after Services, so it is destroyed first and the seam no longer refers to Services
  // when that object goes.
  TInstalledSeam<IReliefDocServices> Installed{gReliefDocServices, &Services};
  TReliefDome Dome;
  std::string Path;
};

TEST_F(ReliefDocument, OpeningMapsTheWorkingCopyAndShowsTheGreyPicture) {
  // Taken before opening, because the filter runs during the open and changes heights; comparing
  // later shows that those changes went to the working copy alone.
  const std::vector<uint8_t> before = ReadBytes(Path);
  ASSERT_NE(0, Doc.OpenFile(Path, 2));
  EXPECT_EQ(XOptions.Mode, MD_SURF);
  ASSERT_TRUE(gRelief.IsOpen());
  EXPECT_EQ(gRelief.WorkPath, Doc.ReliefWorkFile);
  EXPECT_EQ(gRelief.FileName, Path);
  EXPECT_EQ(gRelief.Columns, 12);
  EXPECT_EQ(gRelief.Rows, 10);
  // The grid has 12 * 10 = 120 cells and the dome masks nine of them, so voids still count as
  // unmasked.
  EXPECT_EQ(gRelief.NUnmasked, 120 - 9);
  EXPECT_EQ(gRelief.NVoid, 0);  // the file's three voids filled
  EXPECT_EQ(PictureAt(0, 0), 255);           // the masked corner
  EXPECT_EQ(gRelief.FilterState, 1);         // a scanned relief is read back filtered
  EXPECT_GT(PictureAt(6, 5), 0);             // its void filled
  EXPECT_GE(PictureAt(0, 9), 2);             // the rim, the lowest cells
  EXPECT_GT(PictureAt(5, 5), PictureAt(0, 9));  // the dome rises toward its centre
  EXPECT_EQ(ReadBytes(Path), before);        // the user's file is not touched
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ReliefDocument, AReliefOpensFilteredAndF6GivesBackItsOwnFilesHeights) {
  ASSERT_NE(0, Doc.OpenFile(Path, 2));
  EXPECT_EQ(gRelief.FilterState, 1);
  EXPECT_NE(gRelief.Height(6, 5), 0);  // the void filled
  // Turning the filter off brings back the raw heights of the user's file, so the filled void is 0
  // again.
  gRelief.SetFilterState(false, false);
  EXPECT_EQ(gRelief.Height(6, 5), 0);
  // Opened again while the filter is off, it is filtered again.
  ASSERT_NE(0, Doc.OpenFile(Path, 2));
  EXPECT_EQ(gRelief.FilterState, 1);
  EXPECT_NE(gRelief.Height(6, 5), 0);
  gRelief.SetFilterState(false, false);
  EXPECT_EQ(gRelief.Height(6, 5), 0);
  // One void returning to 0 would not prove the rest, so each cell is compared with the row-major
  // heights the file was written from.
  for (int32_t r = 0; r < Dome.Rows; ++r)
    for (int32_t c = 0; c < Dome.Columns; ++c)
      EXPECT_EQ(gRelief.Height(c, r), Dome.Heights[static_cast<size_t>(r) * Dome.Columns + c]);
}

TEST_F(ReliefDocument, ANewReliefHasTheScanSettingsSize) {
  XOptions.Mode = MD_SURF;
  // Both ends of a side carry a point, so the count is length / step + 1: 10 / 0.5 + 1 = 21
  // columns and 5 / 0.5 + 1 = 11 rows.
  XOptions.ScanOpt.SurfImgWMm = 10;
  XOptions.ScanOpt.SurfImgHMm = 5;
  XOptions.ScanOpt.SurfStepS = 0.5;
  Ui.ChooseFile(HomeFile("new.kws"));
  ASSERT_NE(0, Doc.OpenFile("", OPEN_CREATE | 2));
  EXPECT_EQ(gRelief.Columns, 21);
  EXPECT_EQ(gRelief.Rows, 11);
  // Nothing has been scanned yet, so each of the 231 cells is a void, and a void has grey 0.
  EXPECT_EQ(gRelief.NVoid, 21 * 11);
  EXPECT_EQ(PictureAt(3, 3), 0);
}

TEST_F(ReliefDocument, ANewReliefPastTheFilesLimitsIsRefused) {
  XOptions.Mode = MD_SURF;
  // The width gives only 10 / 0.05 + 1 = 201 columns, well within the limit, so the refusal comes
  // from the rows alone.
  XOptions.ScanOpt.SurfImgWMm = 10;
  XOptions.ScanOpt.SurfImgHMm = 3000;  // 60001 rows at 0.05 mm
  XOptions.ScanOpt.SurfStepS = 0.05;
  int errorId = 0;
  EXPECT_EQ(OpenReliefDocument(Path, errorId, true), 0);
  EXPECT_EQ(errorId, MSG_RELIEF_CANT_LOAD);
  EXPECT_FALSE(gRelief.IsOpen());
}

TEST_F(ReliefDocument, SavingWritesTheReliefFile) {
  ASSERT_NE(0, Doc.OpenFile(Path, 2));
  // Height returns a reference into the mapped working copy, so this edit reaches the user's file
  // only through the save below.
  gRelief.Height(4, 4) = -77;
  ASSERT_EQ(Doc.SaveFile({}, false, false), 1);
  EXPECT_TRUE(Ui.FileDialogs().empty());
  std::vector<uint8_t> bytes = ReadBytes(Path);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(ReliefFileSize(12, 10)));
  int16_t h = 0;
  // Heights follow the 256-byte header row by row from the top, two bytes each. Cell (4, 4) of 12
  // columns is number 52, at byte 256 + 104 = 360.
  std::memcpy(&h, bytes.data() + 256 + (4 * 12 + 4) * 2, 2);
  EXPECT_EQ(h, -77);
  EXPECT_EQ(std::memcmp(bytes.data(), "122\0", 4), 0);
  // Save As asks for the name and writes there.
  Ui.ChooseFile(HomeFile("copy.kws"));
  ASSERT_EQ(Doc.SaveFile({}, true, false), 1);
  EXPECT_EQ(ReadBytes(HomeFile("copy.kws")), ReadBytes(Path));
  // After Save As the document goes by the new name, so a later plain save would go to the copy.
  EXPECT_EQ(Doc.GetPathName(), HomeFile("copy.kws"));
}

TEST_F(ReliefDocument, UndoWithoutAnUndoFileDoesNothing) {
  ASSERT_NE(0, Doc.OpenFile(Path, 2));
  const std::vector<uint8_t> work = ReadBytes(gRelief.WorkPath);
  Services.UndoRelief();
  EXPECT_TRUE(gRelief.IsOpen());
  EXPECT_EQ(ReadBytes(gRelief.WorkPath), work);
  EXPECT_EQ(gUndo.IsRedo, 0);
}

TEST_F(ReliefDocument, UndoThenRedoRestoresTheStateBeforeTheUndo) {
  ASSERT_NE(0, Doc.OpenFile(Path, 2));
  // The state an operation would keep, then the operation.
  const std::string undoFile = GetUndoSlot(gLayers->CurSlot).UndoImgPath;
  // Keeps the state by hand, as an operation would before changing anything; undo exchanges this
  // file with the working copy.
  ASSERT_TRUE(WriteBytes(undoFile, ReadBytes(gRelief.WorkPath)));
  gRelief.Height(4, 4) = -500;
  // Writing through the reference refreshes neither the statistics nor the picture. Both are
  // rebuilt here so that the bytes and the grey kept below belong to the new height.
  gRelief.UpdateStats();
  gRelief.MakeMaskImage();
  const std::vector<uint8_t> after = ReadBytes(gRelief.WorkPath);
  const int greyAfter = PictureAt(4, 4);

  Services.UndoRelief();
  ASSERT_TRUE(gRelief.IsOpen());
  EXPECT_NE(gRelief.GetZ(4, 4), -500);
  EXPECT_NE(PictureAt(4, 4), greyAfter);
  // The undo file now holds the -500 state, and the flag tells that the next call is a redo.
  EXPECT_EQ(gUndo.IsRedo, 1);

  // Undo and redo are the same exchange, so a second call must return the working copy byte for
  // byte and clear the flag.
  Services.UndoRelief();
  ASSERT_TRUE(gRelief.IsOpen());
  EXPECT_EQ(gRelief.GetZ(4, 4), -500);
  EXPECT_EQ(ReadBytes(gRelief.WorkPath), after);
  EXPECT_EQ(PictureAt(4, 4), greyAfter);
  EXPECT_EQ(gUndo.IsRedo, 0);
  // The swap file serves only during the exchange and must not be left behind.
  EXPECT_FALSE(Exists(Doc.SwapFile));
}

TEST_F(ReliefDocument, DroppingTheModesDataClosesTheReliefAndDeletesItsWorkingCopy) {
  ASSERT_NE(0, Doc.OpenFile(Path, 2));
  ASSERT_TRUE(Exists(Doc.ReliefWorkFile));
  Doc.CloseModeData();
  EXPECT_FALSE(gRelief.IsOpen());
  EXPECT_TRUE(gRelief.FileName.empty());
  EXPECT_FALSE(Exists(Doc.ReliefWorkFile));
  EXPECT_TRUE(Exists(Path));
}

TEST_F(ReliefDocument, ABadReliefFileIsRefusedWithItsMessage) {
  std::vector<uint8_t> bytes = ReadBytes(Path);
  // The header's counts fix the length: 256 + 12 * 10 * 2 + 12 * 10 = 616 bytes. At 617 the file
  // no longer matches them and is refused.
  bytes.push_back(0);  // one byte longer
  ASSERT_TRUE(WriteBytes(Path, bytes));
  // The answer is queued first because the message box comes up inside OpenFile.
  Ui.Answer(IDOK);
  EXPECT_EQ(0, Doc.OpenFile(Path, 2));
  EXPECT_FALSE(gRelief.IsOpen());
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Can't load surface scan data file");
}

}  // namespace
