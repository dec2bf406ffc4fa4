// The preparation of the contour modes: a document with content is saved when it has changes
// and then closed for an empty one; a save that does not happen keeps the mode from beginning.

#include "work/icont/contour_mode.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/config/recent_docs.h"
#include "document/doc/kwelt_doc.h"
#include "document/layout_test_env.h"
#include "support/fake_layout_view_frame.h"
#include "support/scripted_ui.h"
#include "work/icont/fake_icont_frame.h"

namespace {

class ContourModePrepare : public TLayoutTest {
 protected:
  void SetUp() override {
    TLayoutTest::SetUp();
    gDoc = Doc.get();
  }
  void TearDown() override {
    gDoc = nullptr;
    // Closing the document recorded it among the recent ones.
    gRecentDocs = TRecentDocs();
    TLayoutTest::TearDown();
  }
  std::unique_ptr<CKweltDoc> Doc = std::make_unique<CKweltDoc>();
  TFakeIContFrame Frame;
  TFakeLayoutViewFrame LayoutView{TLayerPictureTest::Frame};
};

TEST_F(ContourModePrepare, ASavedDrawingMakesWayForAnEmptyDocument) {
  AddDrawing("outline.kvx");
  gLayers->ModifiedMask = 0;
  TScriptedUi ui;
  EXPECT_EQ(PrepareForContourMode(), 1);
  EXPECT_TRUE(TLayerPictureTest::Frame.LayoutView);
  EXPECT_FALSE(gLayers->HasLayers());
  EXPECT_TRUE(ui.FileDialogs().empty());
}

TEST_F(ContourModePrepare, AChangedDocumentThatIsNotSavedKeepsTheModeFromBeginning) {
  TLayer& l = AddDrawing("outline.kvx");
  gLayers->ModifiedMask = 1u << l.Slot;
  TScriptedUi ui;
  ui.ChooseFile("");
  EXPECT_EQ(PrepareForContourMode(), 0);
  EXPECT_EQ(ui.FileDialogs().size(), 1u) << "the save asked for a name";
  EXPECT_TRUE(gLayers->HasLayers());
}

}  // namespace
