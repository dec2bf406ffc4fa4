#pragma once
// What the document's tests share: the layer-picture fixture with one document as gDoc, the
// recent list's working layouts in the test's home, a main frame that can be told to be busy
// or closing, and layouts made of raster layers on real files.

#include <memory>
#include <string>
#include <vector>

#include "common/config/recent_docs.h"
#include "common/frame/ui_services.h"
#include "document/doc/kwelt_doc.h"
#include "document/layer_pictures_test_env.h"
#include "document/seams/doc_frame_services.h"
#include "support/installed_seam.h"

// The document's main frame: the layout view and the end of the session as the test sets them,
// and what was asked of it.
class TFakeDocFrame final : public IDocFrameServices {
 public:
  bool SetWorkMode(int) override { return true; }
  bool SetLayoutView(bool on) override {
    Asked.push_back(on ? "layout view on" : "layout view off");
    return AllowLayoutView || !on;
  }
  bool IsShutdownRequested() override { return Shutdown; }
  bool IsBusy() override { return Busy; }
  void PauseForShutdown() override { Asked.push_back("pause"); }
  bool ConfirmCloseTools() override { return ToolsAgree; }
  bool ApplyPendingTransform() override { return TransformAgrees; }
  int AskLayerName(std::string&) override {
    Asked.push_back("layer name");
    return IDCANCEL;
  }
  void ClearWorkRegion() override {}
  int OpenRelief(const std::string&, int& errorId, bool, bool) override {
    errorId = 0;
    return 0;
  }

  bool AllowLayoutView = true, Shutdown = false, Busy = false, ToolsAgree = true,
       TransformAgrees = true;
  std::vector<std::string> Asked;
};

class TDocTest : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    SavedRecent = gRecentDocs;
    gRecentDocs = TRecentDocs();
    gRecentDocs.WorkLayoutPattern = HomeFile("doc%02d_122a1.kwv");
    Doc = std::make_unique<CKweltDoc>();
    gDoc = Doc.get();
  }
  void TearDown() override {
    gDoc = nullptr;
    Doc.reset();
    gRecentDocs = SavedRecent;
    TLayerPictureTest::TearDown();
  }

  // Makes the table a layout at the path, its question flag as after saving.
  void MakeLayout(const std::string& path) {
    gLayers->IsLayout = 1;
    gLayers->LayoutPath = path;
    Doc->AskName = 0;
  }
  // A current raster layer of the value whose source is the file of that name in the home,
  // written with the source's value (the same by default).
  TLayer& MakeSourcedLayer(const std::string& name, uint8_t v, int srcValue = -1) {
    TLayer& l = MakeUniformLayer(4, 3, v);
    l.SrcPath = HomeFile(name);
    EXPECT_TRUE(
        WriteUniformPicture(l.SrcPath, 4, 3, srcValue < 0 ? v : static_cast<uint8_t>(srcValue)));
    l.SetNameFromPath(l.SrcPath, false);
    return l;
  }
  // The newest entry of the recent list, empty when there is none.
  static std::string NewestRecent() {
    const int i = gRecentDocs.GetHighestUsed();
    return i < 0 ? std::string() : gRecentDocs.Entries[static_cast<size_t>(i)].Path;
  }

  TFakeDocFrame DocFrame;
  TInstalledSeam<IDocFrameServices> DocFrameSeam{gDocFrameServices, &DocFrame};
  std::unique_ptr<CKweltDoc> Doc;

 private:
  TRecentDocs SavedRecent;
};
