// A DXF opened in milling: the conversion writes "<name>.tap" beside it and loads it as the
// toolpath; the document then holds the program, which is not read a second time. A cancelled
// conversion leaves no document and says nothing more.

#include <gtest/gtest.h>

#include <string>

#include "common/files/file_info.h"
#include "document/open/doc_open_test_env.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "support/installed_seam.h"
#include "toolpath/dxf_convert/dxf_opt_services.h"

namespace {

// The toolpath as opening asks it, counting the reads of a milling file.
class TCountingToolpath final : public TNullToolpathServices {
 public:
  int Opened = 0;
  int OpenMillToolpath(const std::string&, int&) override {
    ++Opened;
    return 0;
  }
  int GetToolpathLineCount() override { return gToolpath.LineCount; }

 private:
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, this};
};

class TAnsweredDxfOptDlg final : public IDxfOptDlg {
 public:
  TAnsweredDxfOptDlg() { SetDxfOptDlg(this); }
  ~TAnsweredDxfOptDlg() override { SetDxfOptDlg(nullptr); }
  int Run(bool) override { return Answer; }
  int Answer = DXF_OPT_OK;
};

class DocOpenDxf : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    XOptions.Mode = MD_MILL;
    XOptions.CopyDxfImport(TOptions());
    ASSERT_TRUE(WriteText(HomeFile("part.dxf"),
                          "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n40\n21\n0\n"
                          "0\nENDSEC\n0\nEOF\n"));
  }
  TCountingToolpath Toolpath;
  TAnsweredDxfOptDlg Dlg;
};

TEST_F(DocOpenDxf, TheProgramWrittenBesideTheDrawingIsTheDocumentReadOnce) {
  EXPECT_EQ(1, Doc.OpenFile(HomeFile("part.dxf"), 2));
  EXPECT_EQ(HomeFile("part.tap"), Doc.GetPathName());
  EXPECT_EQ(MD_MILL, XOptions.Mode);
  EXPECT_EQ(0, Toolpath.Opened);
  EXPECT_EQ(HomeFile("part.tap"), gToolpath.FilePath);
  EXPECT_EQ(9, gToolpath.LineCount);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(DocOpenDxf, ACancelledConversionOpensNothingAndSaysNoMore) {
  Dlg.Answer = DXF_OPT_CANCEL;
  EXPECT_EQ(0, Doc.OpenFile(HomeFile("part.dxf"), 2));
  EXPECT_FALSE(FileExists(HomeFile("part.tap")));
  EXPECT_EQ(0, Toolpath.Opened);
  EXPECT_TRUE(Ui.Shown().empty());
}

}  // namespace
