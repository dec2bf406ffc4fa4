// The core's answer to a DXF opened in milling: the settings, then the program written beside
// the drawing with the options' G5 and sort switches and loaded as the toolpath, remembered as
// the program's own; Cancel writes nothing. The vector import keeps the do-nothing answers.

#include "toolpath/services/vec_import_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/files/written_files.h"
#include "document/seams/vec_import_services.h"
#include "support/file_contents.h"
#include "support/temp_home.h"
#include "toolpath/dxf/read_dxf_fixtures.h"
#include "toolpath/dxf_convert/dxf_opt_services.h"
#include "toolpath/dxf_convert/dxf_to_gcode.h"

namespace {

using namespace dxf_text;

class TOkDxfOptDlg final : public IDxfOptDlg {
 public:
  TOkDxfOptDlg() { SetDxfOptDlg(this); }
  ~TOkDxfOptDlg() override { SetDxfOptDlg(nullptr); }
  int Run(bool) override {
    ++Runs;
    return Answer;
  }
  int Answer = DXF_OPT_OK;
  int Runs = 0;
};

class VecImportServices : public TDxfDrawingTest {
 protected:
  TTempHome Home;  // the data folder remembers the programs written
  TOkDxfOptDlg Dlg;
  TToolpathVecImportServices Services;
  const std::string Dxf = Home.File("part.dxf");
  const std::string Tap = Home.File("part.tap");
};

TEST_F(VecImportServices, TheCoreInstallsTheConversion) {
  EXPECT_NE(dynamic_cast<TToolpathVecImportServices*>(&::VecImportServices()), nullptr);
}

TEST_F(VecImportServices, OkWritesTheProgramLoadsItAndRemembersIt) {
  ASSERT_TRUE(WriteText(Dxf, Drawing(Line("10", "10", "50", "10"))));
  ASSERT_EQ(Services.ConvertDxfToGCode(Dxf, Tap), 0);
  EXPECT_EQ(Dlg.Runs, 1);
  EXPECT_TRUE(std::filesystem::exists(Tap));
  EXPECT_EQ(gToolpath.FilePath, Tap);
  EXPECT_EQ(gToolpath.LineCount, 9);
  EXPECT_TRUE(IsWrittenFile(Tap));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(VecImportServices, CancelWritesNothing) {
  Dlg.Answer = DXF_OPT_CANCEL;
  ASSERT_TRUE(WriteText(Dxf, Drawing(Line("10", "10", "50", "10"))));
  EXPECT_EQ(Services.ConvertDxfToGCode(Dxf, Tap), DXF_CONVERT_CANCELLED);
  EXPECT_FALSE(std::filesystem::exists(Tap));
  EXPECT_EQ(gToolpath.LineCount, 0);
}

TEST_F(VecImportServices, TheOptionsChooseCurvesAndOrder) {
  // Two lines given far end first: sorted, the nearer one comes first.
  ASSERT_TRUE(WriteText(Dxf, Drawing(Line("100", "0", "90", "0") + Line("0", "0", "10", "0"))));
  XOptions.IsDxfSort = 0;
  ASSERT_EQ(Services.ConvertDxfToGCode(Dxf, Tap), 0);
  const std::string unsorted = ReadText(Tap);
  XOptions.IsDxfSort = 1;
  ASSERT_EQ(Services.ConvertDxfToGCode(Dxf, Tap), 0);
  const std::string sorted = ReadText(Tap);
  EXPECT_LT(sorted.find("X10.000Y0.000"), sorted.find("X90.000Y0.000")) << sorted;
  EXPECT_GT(unsorted.find("X10.000Y0.000"), unsorted.find("X90.000Y0.000")) << unsorted;
}

}  // namespace
