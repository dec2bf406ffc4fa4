#pragma once
// What the opening tests share: the layout fixture (a layer table on real files in a temporary
// home, fake views and panels, a main frame in engraving, scripted dialogs) with a document, a
// recent list whose working layouts go to the home folder, plenty of free disk, and fakes of the
// main frame's pending scaling and work region, the work thread's resume flags and the vector
// import that record what opening asked of them.

#include <cstdint>
#include <string>
#include <vector>

#include "common/config/recent_docs.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "common/units/units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layout_test_env.h"
#include "document/open/doc_open_dialog.h"
#include "document/open/doc_open_space.h"
#include "document/seams/null/window/null_doc_frame_services.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "document/seams/null/core/null_vec_import_services.h"
#include "document/seams/null/core/null_work_thread_services.h"
#include "support/installed_seam.h"
#include "toolpath/model/toolpath.h"
#include "support/fake_main_frame.h"
#include "common/frame/state_queries.h"

// The main frame's side of the document: a pending scaling the user may refuse, the work
// region, and the layout view, which engraving shows as asked.
class TOpenDocFrame final : public TNullDocFrameServices {
 public:
  explicit TOpenDocFrame(TFakeMainFrame& main) : Main(main) {}
  int RegionsCleared = 0;
  bool TransformRefused = false;
  bool LayoutViewRefused = false;

  bool ApplyPendingTransform() override { return !TransformRefused; }
  bool SetLayoutView(bool on) override {
    if (!IsEngraveMode() || (on && LayoutViewRefused)) return !on;
    Main.LayoutView = on;
    return true;
  }
  void ClearWorkRegion() override { ++RegionsCleared; }

 private:
  TFakeMainFrame& Main;
  TInstalledSeam<IDocFrameServices> Installed{gDocFrameServices, this};
};

// The work thread with the resume flags the test sets.
class TOpenResume final : public TNullWorkThreadServices {
 public:
  uint32_t Flags = 0;
  uint32_t GetResumeFlags() override { return Flags; }

 private:
  TInstalledSeam<IWorkThreadServices> Installed{gWorkThreadServices, this};
};

// A vector import that converts into the given file with the given origin, and a toolpath
// that takes every layer's G-code file.
class TOpenVecImport final : public TNullToolpathServices, public TNullVecImportServices {
 public:
  int ReadToolpath(const std::string&, bool, int) override { return 0; }
  int GetToolpathCmdCount() override { return 1; }
  std::string Converted;
  int32_t OrgX = 0, OrgY = 0;
  int ZWithXy = 0;
  std::vector<std::string> Imported;

  int ImportVecFile(const std::string& path, bool, bool, std::string& convertedPath,
                    int& zWithXyMoves, int32_t& orgX, int32_t& orgY, int& errorId) override {
    Imported.push_back(path);
    convertedPath = Converted;
    zWithXyMoves = ZWithXy;
    orgX = OrgX;
    orgY = OrgY;
    errorId = 0;
    return 1;
  }

 private:
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, this};
  TInstalledSeam<IVecImportServices> ImportInstalled{gVecImportServices, this};
};

class TDocOpenTest : public TLayoutTest {
 protected:
  void SetUp() override {
    TLayoutTest::SetUp();
    // The amplitude units of impact engraving, as the program sets them at start: the layers'
    // materials are checked against them when a layout gives them back.
    SetAmpScale(false);
    gDoc = &Doc;
    gRecentDocs = TRecentDocs();
    gRecentDocs.WorkLayoutPattern = HomeFile("doc%02d_122a1.kwv");
    SetOpenDiskFreeQuery([](const std::string&) { return uint64_t{100000}; });
    ResetOpenFilterIndex();
  }
  void TearDown() override {
    SetOpenDiskFreeQuery(nullptr);
    ResetOpenFilterIndex();
    gRecentDocs = TRecentDocs();
    gDoc = nullptr;
    // Vector layers an open made read their program into the toolpath: the next test starts
    // with none, as the milling size text and others expect.
    gToolpath.Reset(true, false);
    TLayoutTest::TearDown();
  }

  // An open document: the picture "before.bmp" as its one layer, with its path.
  void OpenBefore() {
    TLayer& l = AddPicture("before.bmp", 4, 4);
    Doc.SetPathName(l.SrcPath);
  }
  // The document is still the one OpenBefore made.
  void ExpectBeforeStays() {
    EXPECT_EQ(HomeFile("before.bmp"), Doc.GetPathName());
    ASSERT_EQ(1, gLayers->Count);
    EXPECT_EQ(HomeFile("before.bmp"), gLayers->GetLyr(gLayers->Order[0]).SrcPath);
    EXPECT_EQ(0, gLayers->IsLayout);
  }
  // The sources of the layers in display order.
  std::vector<std::string> Sources() const {
    std::vector<std::string> s;
    for (int p = 0; p < gLayers->Count; ++p)
      s.push_back(gLayers->GetLyr(gLayers->Order[static_cast<size_t>(p)]).SrcPath);
    return s;
  }
  // The texts of the message boxes shown, and their captions.
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& s : Ui.Shown()) t.push_back(s.Text);
    return t;
  }

  CKweltDoc Doc;
  TOpenDocFrame DocFrame{TLayerPictureTest::Frame};
  TOpenResume Resume;
};
