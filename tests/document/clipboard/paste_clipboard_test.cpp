// Paste: the program's own vector copy at its old place, pictures into a layout under the first
// free layer name at their old place, pictures as new "untitled" documents, and pictures the
// program cannot take.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/files/user_folders.h"
#include "common/texts/string_table.h"
#include "document/clipboard/clip_test_env.h"
#include "document/clipboard/copy_selection.h"
#include "document/clipboard/paste_clipboard.h"
#include "document/clipboard/paste_mask.h"
#include "document/clipboard/paste_names.h"
#include "document/clipboard/paste_services.h"
#include "document/clipboard/vector_paste.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"

namespace {

constexpr int kCopyCmd = 57634;

// Over the 40 by 30 test pictures the value runs from 10 to 10 + 39 + 87 = 136, so the cast loses
// nothing. A step right adds 1 and a step down adds 3, so a picture shifted by one pixel either
// way gives other values.
uint8_t PasteGradient(int x, int y) { return static_cast<uint8_t>(10 + x + 3 * y); }

// True for a folder as well as a file; a failing stat of whatever cause counts as absent.
bool PathExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

class PasteTest : public TClipTest {
 protected:
  // The document becomes the layout "plate.kwl" in the home folder.
  void MakeLayout() {
    // The base name "plate" becomes the prefix of the files pasted into the layout, as in
    // "plate__layer2.bmp".
    gLayers->IsLayout = 1;
    gLayers->LayoutPath = HomeFile("plate.kwl");
    Doc.SetPathName(gLayers->LayoutPath);
  }
  // A single picture opened as the document, at 0.1 mm.
  TLayer& OpenPicture(const std::string& name, int w, int h) {
    // Row r gets the gradient of row h - 1 - r: with a height of 20, row 0 starts with 10 + 3 * 19
    // = 67. The checks are EXPECT and not ASSERT because ASSERT returns without a value, which a
    // function returning a reference cannot do.
    EXPECT_TRUE(WritePicture(HomeFile(name), w, h, [h](int c, int r) { return PasteGradient(c, h - 1 - r); }));
    EXPECT_NE(0, Doc.OpenFile(HomeFile(name), 2));
    TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
    l.Material.CpStep = kStep01;
    // As saved: replacing it asks no save.
    gLayers->ModifiedMask = 0;
    return l;
  }
};

TEST_F(PasteTest, APictureCopiedFromALayerLandsAtItsOldPlaceUnderTheFirstFreeLayerName) {
  TLayer& l = RasterAt(40, 30, 32000, 16000, PasteGradient);
  // The capital letter matters: the paste below still takes "layer2", so the search for a free
  // name treats "Layer1" and "layer1" as the same.
  l.Name = "Layer1";
  MakeLayout();
  // Right and bottom are exclusive, so the copy is 33 - 2 = 31 wide and 22 - 1 = 21 high, the size
  // asked for below.
  Select({2, 1, 33, 22}, l.Slot);
  ASSERT_EQ(1, CopySelection(kCopyCmd, -1, CLIP_COPY));
  const int count = gLayers->Count;
  ASSERT_EQ(1, PasteFromClipboard());
  EXPECT_TRUE(Ui.Shown().empty());
  ASSERT_EQ(count + 1, gLayers->Count);
  const TLayer& p = gLayers->GetLyr(gLayers->CurSlot);
  EXPECT_EQ(HomeFile("plate__layer2.bmp"), p.SrcPath);
  // The old place is the layer's origin plus the selection's left top corner in pixel steps, here
  // 2 across and 1 down, not the origin of the source layer itself.
  EXPECT_EQ(32000 + 2 * kStep01, p.X);
  EXPECT_EQ(16000 + 1 * kStep01, p.Y);
  ASSERT_EQ(31, p.Img.Width);
  ASSERT_EQ(21, p.Img.Height);
  // Two opposite corners, 10 + 2 + 3 = 15 and 10 + 32 + 63 = 105, show that the cut is neither
  // shifted nor turned over.
  EXPECT_EQ(PasteGradient(2, 1), PixelAt(p.Img, 0, 0));
  EXPECT_EQ(PasteGradient(32, 21), PixelAt(p.Img, 30, 20));
  EXPECT_EQ(840, gUndo.OpId);
  // The mask has one bit for each slot, not for each position in the layer order.
  EXPECT_NE(0u, gLayers->ModifiedMask & (1u << p.Slot));
}

// A paste into a layout shows the layout view first, where no raster trace is built: neither
// making the pasted layer current nor the end of the paste starts one that would build a copy
// of the picture of its own while the paste still runs.
TEST_F(PasteTest, APasteIntoALayoutShowsTheLayoutViewAndStartsNoTrace) {
  TLayer& l = RasterAt(40, 30, 32000, 16000, PasteGradient);
  MakeLayout();
  Select({2, 1, 33, 22}, l.Slot);
  ASSERT_EQ(1, CopySelection(kCopyCmd, -1, CLIP_COPY));
  // Checked beforehand, so that the true value after the paste can only come from the paste having
  // switched the view.
  ASSERT_FALSE(Frame.LayoutView);
  std::vector<std::string> log;
  // The log is attached after the copy, so it holds just the calls made from the paste onwards.
  LogCallsTo(&log);
  const int count = gLayers->Count;
  ASSERT_EQ(1, PasteFromClipboard());
  EXPECT_EQ(count + 1, gLayers->Count);
  EXPECT_TRUE(Frame.LayoutView);
  // rfind from position 0 gives 0 exactly when the call begins with "trace "; other calls give
  // npos and pass. The call is printed on a failure.
  for (const std::string& call : log) EXPECT_NE(0u, call.rfind("trace ", 0)) << call;
}

// A layout the main frame will not show is left as it is.
TEST_F(PasteTest, ALayoutTheLayoutViewCannotShowTakesNoPaste) {
  TLayer& l = RasterAt(40, 30, 32000, 16000, PasteGradient);
  MakeLayout();
  Select({2, 1, 33, 22}, l.Slot);
  ASSERT_EQ(1, CopySelection(kCopyCmd, -1, CLIP_COPY));
  DocFrame.LayoutViewRefused = true;
  const int count = gLayers->Count;
  EXPECT_EQ(0, PasteFromClipboard());
  EXPECT_EQ(count, gLayers->Count);
  EXPECT_FALSE(Frame.LayoutView);
  // The refusal is silent: the paste returns 0 and shows no message, which is why no answer is
  // queued.
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(PasteTest, APictureFromAnotherProgramIsNotPlacedAtTheOldPlace) {
  TLayer& l = RasterAt(40, 30, 32000, 16000, PasteGradient);
  MakeLayout();
  Select({2, 1, 33, 22}, l.Slot);
  ASSERT_EQ(1, CopySelection(kCopyCmd, -1, CLIP_COPY));
  // The same picture, offered by another program without the program's token.
  Clip.Offer(CLIP_MIME_BMP, ClipBmp());
  ASSERT_EQ(1, PasteFromClipboard());
  const TLayer& p = gLayers->GetLyr(gLayers->CurSlot);
  // No layer was given a name in this test, so "layer1" is free.
  EXPECT_EQ(HomeFile("plate__layer1.bmp"), p.SrcPath);
  EXPECT_NE(32000 + 2 * kStep01, p.X);
}

TEST_F(PasteTest, AVectorCopyIsInsertedAtItsOldPlaceAndGoneOnceAnotherProgramCopies) {
  Frame.LayoutView = true;
  TLayer& d = AddDrawing("d.kvx");
  // SetCurLyr wants a position in the layer order, so the slot is converted first.
  gLayers->SetCurLyr(gLayers->GetLyrPos(d.Slot), true);
  MakeLayout();
  Select({0, 0, 800000, 800000}, -2);
  ASSERT_EQ(1, CopySelection(kCopyCmd, -1, CLIP_COPY));
  ASSERT_EQ(1, PasteFromClipboard());
  const TLayer& p = gLayers->GetLyr(gLayers->CurSlot);
  // A new slot is required before the comparisons; otherwise they would compare the drawing with
  // itself and pass.
  ASSERT_NE(d.Slot, p.Slot);
  EXPECT_TRUE(p.IsVector());
  EXPECT_EQ(HomeFile("plate__layer1.kvx"), p.SrcPath);
  EXPECT_EQ(d.X, p.X);
  EXPECT_EQ(d.Y, p.Y);
  ASSERT_TRUE(p.VecPath);
  EXPECT_EQ(d.VecPath->points, p.VecPath->points);
  EXPECT_EQ(d.Color, p.Color);

  const int count = gLayers->Count;
  // Text replaces the clipboard's content, so the ownership is lost and the vector copy that
  // pasted a moment ago may not be used again. The text offers no picture either, hence the
  // message.
  Clip.OtherProgramCopiesText("from another program");
  EXPECT_FALSE(IsOwnClipData());
  // Answers are queued before the call, because the message box comes up while the paste is
  // running.
  Ui.Answer(IDOK);
  EXPECT_EQ(0, PasteFromClipboard());
  EXPECT_EQ(count, gLayers->Count);
  EXPECT_EQ(std::vector<std::string>{"Can't read picture from the Clipboard"}, Shown());
}

TEST_F(PasteTest, AColourPictureGives806AndChangesNothing) {
  OpenPicture("photo.bmp", 20, 20);
  const int count = gLayers->Count;
  // A single open picture would be replaced by the paste, so the new picture has to be refused
  // before the document is given up: count and path must both stay.
  Clip.OfferPicture(CLIP_PICTURE_OTHER);
  Ui.Answer(IDOK);
  EXPECT_EQ(0, PasteFromClipboard());
  EXPECT_EQ(std::vector<std::string>{"Bitmap must have 256 colors (8 bit/pixel, 1 plane)"}, Shown());
  EXPECT_EQ("Error", Ui.Shown()[0].Caption);
  EXPECT_EQ(count, gLayers->Count);
  EXPECT_EQ(HomeFile("photo.bmp"), Doc.GetPathName());
}

TEST_F(PasteTest, AGreyPictureOfAnotherProgramOpensAsUntitledThenUntitled01) {
  OpenPicture("photo.bmp", 20, 20);
  // The last-visited folder decides where "untitled" files go. It outlives the test object, so it
  // is cleared at the end.
  SetLastVisitedDir(Home.Path);
  TBmpLayout grey;
  grey.Width = 16;
  grey.Height = 12;
  std::vector<uint8_t> bytes = MakeBmp(grey);
  // Byte 1078 is the first pixel: 14 + 40 header bytes and 256 palette entries of 4 bytes come
  // before it.
  bytes[1078] = 77;
  Clip.OfferPicture(CLIP_PICTURE_GREY, bytes);
  ASSERT_EQ(1, PasteFromClipboard());
  EXPECT_EQ(HomeFile("untitled.bmp"), Doc.GetPathName());
  // The opened photo is 20 wide, so 16 proves that the pasted picture is the current one.
  EXPECT_EQ(16, gLayers->GetLyr(gLayers->CurSlot).Img.Width);

  // "untitled.bmp" exists now: the next paste takes the next free name and leaves it alone.
  const std::vector<uint8_t> first = ReadBytes(HomeFile("untitled.bmp"));
  // The pasted document counts as modified: as saved, it is replaced without a save.
  EXPECT_NE(0u, gLayers->ModifiedMask);
  gLayers->ModifiedMask = 0;
  ASSERT_EQ(1, PasteFromClipboard());
  EXPECT_EQ(HomeFile("untitled01.bmp"), Doc.GetPathName());
  EXPECT_EQ(first, ReadBytes(HomeFile("untitled.bmp")));
  EXPECT_TRUE(Ui.Shown().empty());
  SetLastVisitedDir({});
}

TEST_F(PasteTest, WhenEveryUntitledNameIsTakenNoFileIsOverwritten) {
  SetLastVisitedDir(Home.Path);
  ASSERT_TRUE(WriteText(HomeFile("untitled.kvx"), "mine"));
  EXPECT_EQ(HomeFile("untitled01.kvx"), FreeUntitledPath(".kvx"));
  // The bare name and 01 to 99 make 100 candidates; the two-digit format gives "untitled01" for 1.
  for (int n = 1; n <= 99; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "untitled%02d.kvx", n);
    ASSERT_TRUE(WriteText(HomeFile(name), "mine"));
  }
  // An empty path is the sign that no name is left, so a caller has to test for it before writing.
  EXPECT_EQ("", FreeUntitledPath(".kvx"));
  SetLastVisitedDir({});
}

TEST_F(PasteTest, TheReplacementQuestionCanRefuseThePaste) {
  OpenPicture("photo.bmp", 20, 20);
  // With this option set, a picture that could be taken still needs a yes before it replaces the
  // document. After a no the paste returns 0 and adds no second message.
  XOptions.IsShowWarnPasteReplace = 1;
  TBmpLayout grey;
  Clip.Offer(CLIP_MIME_BMP, MakeBmp(grey));
  Ui.Answer(IDNO);
  EXPECT_EQ(0, PasteFromClipboard());
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ(LoadStr(166), Ui.Shown()[0].Text);
  EXPECT_EQ(HomeFile("photo.bmp"), Doc.GetPathName());
}

// Malformed and truncated bytes under "image/bmp": a clear message, nothing changed.
TEST_F(PasteTest, MalformedPictureBytesOnTheClipboardChangeNothing) {
  OpenPicture("photo.bmp", 20, 20);
  MakeLayout();
  // Rows of 8 bytes need no padding, so the sound file has 1078 + 48 = 1126 bytes. Cutting 9 of
  // them removes more than one whole row, and the first 54 are the headers without the palette.
  TBmpLayout good;
  good.Width = 8;
  good.Height = 6;
  const std::vector<uint8_t> sound = MakeBmp(good);
  TBmpLayout deep = good;
  deep.BitCount = 24;
  deep.PaletteEntries = 0;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* text;
  } cases[] = {
      {"empty", {}, "File is not Windows Bitmap"},
      {"header only", std::vector<uint8_t>(sound.begin(), sound.begin() + 54), "File is not Windows Bitmap"},
      {"rows cut short", std::vector<uint8_t>(sound.begin(), sound.end() - 9), "File is not Windows Bitmap"},
      {"24 bits", MakeBmp(deep), "Bitmap must have 256 colors (8 bit/pixel, 1 plane)"},
  };
  const int count = gLayers->Count;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clip.Offer(CLIP_MIME_BMP, c.bytes);
    // The list of shown messages grows over all the cases, so each case counts from its own start:
    // one message for the paste and one for the mask.
    const size_t shown = Ui.Shown().size();
    Ui.Answer(IDOK);
    EXPECT_EQ(0, PasteFromClipboard());
    ASSERT_EQ(shown + 1, Ui.Shown().size());
    EXPECT_EQ(c.text, Ui.Shown().back().Text);
    EXPECT_EQ("Error", Ui.Shown().back().Caption);
    EXPECT_EQ(count, gLayers->Count);
    // The name the paste would have used must not exist, so a refused picture leaves no partial
    // file.
    EXPECT_FALSE(PathExists(HomeFile("plate__layer1.bmp")));
    Ui.Answer(IDOK);
    // The mask paste refuses the same bytes with the same text, but under the caption "Image
    // error".
    EXPECT_EQ(0, PasteImageMask(-1));
    ASSERT_EQ(shown + 2, Ui.Shown().size());
    EXPECT_EQ(c.text, Ui.Shown().back().Text);
    EXPECT_EQ("Image error", Ui.Shown().back().Caption);
    EXPECT_FALSE(gLayers->GetLyr(gLayers->CurSlot).Mask.IsMapped());
  }
}

TEST_F(PasteTest, PasteImageMaskTakesAPictureOfTheLayersSize) {
  TLayer& l = OpenPicture("photo.bmp", 20, 20);
  TBmpLayout small;
  small.Width = 8;
  small.Height = 8;
  // An 8 by 8 picture is sound in itself and is refused only because the layer is 20 by 20.
  Clip.Offer(CLIP_MIME_BMP, MakeBmp(small));
  Ui.Answer(IDOK);
  EXPECT_EQ(0, PasteImageMask(-1));
  EXPECT_EQ(std::vector<std::string>{"Image size and mask size (width/height) are different"}, Shown());
  EXPECT_EQ("Image error", Ui.Shown()[0].Caption);
  EXPECT_FALSE(l.Mask.IsMapped());

  TBmpLayout fits;
  fits.Width = 20;
  fits.Height = 20;
  std::vector<uint8_t> bytes = MakeBmp(fits);
  std::fill(bytes.begin() + 1078, bytes.end(), 128);
  Clip.Offer(CLIP_MIME_BMP, bytes);
  ASSERT_EQ(1, PasteImageMask(-1));
  EXPECT_TRUE(l.Mask.IsMapped());
  EXPECT_EQ(1, l.MaskState.IsMaskOn);
  // The mask gets a file beside the picture, named after it: "photo.bmp" gives "photo_mask.bmp".
  EXPECT_EQ(HomeFile("photo_mask.bmp"), l.MaskSrcPath);
  EXPECT_TRUE(PathExists(HomeFile("photo_mask.bmp")));
}

}  // namespace

namespace {

// The name dialog as a test plans it.
class TPlannedPaste final : public IPasteServices {
 public:
  // The proposed name is recorded and left unchanged, so an IDOK confirms the proposal itself.
  int AskPasteLayerName(std::string& name, bool vector, bool& crop) override {
    Asked.push_back(name);
    Vector = vector;
    crop = Crop;
    return Answer;
  }
  void ShowGFileError(int, int) override {}
  void GetScreenDpi(int& x, int& y) override { x = y = 96; }
  int Answer = IDOK;
  bool Crop = false;
  bool Vector = false;
  std::vector<std::string> Asked;

 private:
  // Declared last, it is constructed after the fields the dialog uses and destroyed before them.
  TInstalledSeam<IPasteServices> Installed{gPasteServices, this};
};

// Three corners joined by two lines, with one type for each point and no closing line.
TVecPath Triangle() {
  TVecPath p;
  p.points = {{0, 0}, {2000, 500}, {800, 1500}};
  p.types = {0, 1, 1};
  return p;
}

TEST_F(PasteTest, TheVectorPasteOfTheMetafileKeepsItsOutcomesApart) {
  TLayer& l = RasterAt(40, 30, 0, 0, PasteGradient);
  l.Name = "layer1";
  MakeLayout();
  TPlannedPaste planned;
  const int count = gLayers->Count;
  int msg = 0;
  // Cancelled in the name dialog: -1, nothing added.
  planned.Answer = IDCANCEL;
  EXPECT_EQ(0, PasteVectorPathIntoLayout(Triangle(), false, msg));
  EXPECT_EQ(-1, msg);
  // Checked straight after the first call, as later calls may add their own proposals. With
  // "layer1" taken, "layer2" is offered.
  EXPECT_EQ(std::vector<std::string>{"layer2"}, planned.Asked);
  EXPECT_TRUE(planned.Vector);
  // No colour layer to split the drawing by: 402, nothing added.
  planned.Answer = IDOK;
  EXPECT_EQ(0, PasteVectorPathIntoLayout(Triangle(), true, msg));
  EXPECT_EQ(402, msg);
  EXPECT_EQ(count, gLayers->Count);
  // A whole drawing: one vector layer under the confirmed name.
  EXPECT_EQ(1, PasteVectorPathIntoLayout(Triangle(), false, msg));
  EXPECT_EQ(count + 1, gLayers->Count);
  const TLayer& p = gLayers->GetLyr(gLayers->CurSlot);
  EXPECT_TRUE(p.IsVector());
  EXPECT_EQ(HomeFile("plate__layer2.kvx"), p.SrcPath);
  EXPECT_EQ(Triangle().points, p.VecPath->points);
}

TEST_F(PasteTest, ADrawingPastedOverASinglePictureOpensAsAnUntitledDrawing) {
  OpenPicture("photo.bmp", 20, 20);
  SetLastVisitedDir(Home.Path);
  // OpenPicture left the photo unmodified, so no question about saving is expected and no answer
  // is queued.
  ASSERT_EQ(1, PreparePasteAsDocument());
  ASSERT_EQ(1, PasteVectorPathAsDocument(Triangle(), 0x00ff00));
  EXPECT_EQ(HomeFile("untitled.kvx"), Doc.GetPathName());
  const TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  EXPECT_TRUE(l.IsVector());
  EXPECT_EQ(0x00ff00u, l.Color);
  // The drawing has a path but still counts as modified.
  EXPECT_NE(0u, gLayers->ModifiedMask & (1u << l.Slot));
  SetLastVisitedDir({});
}

}  // namespace
