// A drawing of several colours pasted into a single-picture document opens as a new layout of
// one vector layer per colour, under a name that replaces no file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/file_info.h"
#include "common/files/user_folders.h"
#include "document/clipboard/metafile/colour_layer_files.h"
#include "document/clipboard/metafile/metafile_paste.h"
#include "document/clipboard/metafile/metafile_test_env.h"
#include "document/open/doc_open_test_env.h"
#include "shell/frame_doc_services.h"
#include "support/emf_writer.h"

namespace {

class PasteColourLayers : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    SetLastVisitedDir(HomeFile(""));
  }
  void TearDown() override {
    SetLastVisitedDir("");
    TDocOpenTest::TearDown();
  }

  // Making the layout saves the document and loads its layers as the main frame does.
  TFrameDocServices DocServices{TFrameDocServices::THooks{
      {}, [] {}, [] {}, [] { return false; }, {}, {}, [](bool) { return true; }}};
  TInstalledSeam<IDocumentServices> InstalledDoc{gDocumentServices, &DocServices};
};

// A red square of 10 mm at x 10 mm and a green rectangle at x 30 mm, y 2 mm, drawn twice so
// that green comes first.
std::vector<uint8_t> TwoColours() {
  return TEmfWriter()
      .MapMode(2)
      .Pen(0x0000FF)
      .Rectangle(100, 0, 200, 100)
      .Pen(0x00FF00)
      .Rectangle(300, 20, 400, 50)
      .Rectangle(300, 20, 400, 50)
      .Bytes();
}

TEST_F(PasteColourLayers, ColoursOpenAsALayoutOfVectorLayersAtTheirPlaces) {
  OpenBefore();
  TFakePasteTarget target;
  int msg = 0;
  bool handOver = false;
  const int done = PasteEnhMetafile(TwoColours(), msg, handOver, target);
  ASSERT_EQ(1, done);
  EXPECT_EQ(1, target.Prepares);
  EXPECT_TRUE(target.Pasted.empty());
  const std::string layout = HomeFile("untitled.kwl");
  EXPECT_EQ(layout, Doc.GetPathName());
  EXPECT_TRUE(gLayers->IsLayout);
  ASSERT_EQ(2, gLayers->Count);
  const TLayer& green = gLayers->GetLyr(gLayers->Order[0]);
  const TLayer& red = gLayers->GetLyr(gLayers->Order[1]);
  EXPECT_TRUE(green.IsVector());
  EXPECT_EQ(0x00FF00u, green.Color & 0xffffff);
  EXPECT_EQ(0xFF0000u, red.Color & 0xffffff);  // the screen's order of red and blue
  // Each layer sits at its offset from the drawing's top-left corner.
  EXPECT_EQ(0, red.X);
  EXPECT_EQ(0, red.Y);
  EXPECT_EQ(20 * 16000, green.X);
  EXPECT_EQ(2 * 16000, green.Y);
  EXPECT_TRUE(FileExists(ColourLayerFileName(0, layout)));
  EXPECT_TRUE(FileExists(ColourLayerFileName(1, layout)));
}

TEST_F(PasteColourLayers, AnUntitledFileOfTheUserIsNeverReplaced) {
  OpenBefore();
  SetLastVisitedDir(HomeFile(""));
  ASSERT_TRUE(WriteText(HomeFile("untitled.kwl"), "mine"));
  ASSERT_TRUE(WriteText(HomeFile("untitled01__color1.kvx"), "mine too"));
  TFakePasteTarget target;
  int msg = 0;
  bool handOver = false;
  ASSERT_EQ(1, PasteEnhMetafile(TwoColours(), msg, handOver, target));
  EXPECT_EQ(HomeFile("untitled02.kwl"), Doc.GetPathName());
  EXPECT_EQ("mine", ReadText(HomeFile("untitled.kwl")));
  EXPECT_EQ("mine too", ReadText(HomeFile("untitled01__color1.kvx")));
}

}  // namespace
