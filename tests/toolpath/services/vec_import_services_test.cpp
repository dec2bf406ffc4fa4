// The core's answer to a DXF opened in milling: the settings, then the program written beside
// the drawing with the options' G5 and sort switches and loaded as the toolpath, remembered as
// the program's own; Cancel writes nothing. In the engraving mode a G-code or DXF file becomes
// the vector file beside it, or one per colour; a file the program did not write goes only when
// the user agrees, a failed write shows message 177, a failed read leaves nothing behind.

#include "toolpath/services/vec_import_services.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/files/written_files.h"
#include "document/seams/vec_import_services.h"
#include "common/frame/message_boxes.h"
#include "document/vectors/kvx_file.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/temp_home.h"
#include "toolpath/dxf/read_dxf_fixtures.h"
#include "toolpath/dxf_convert/dxf_opt_services.h"
#include "toolpath/dxf_convert/dxf_to_gcode.h"
#include "toolpath/gcode/gcode_errors.h"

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

// The vector file at the path, or null when it cannot be read.
std::shared_ptr<TVecPath> ReadKvx(const std::string& path) {
  std::shared_ptr<TVecPath> holder;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return nullptr;
  const int ok = ReadVecPath(holder, fd);
  ::close(fd);
  return ok ? holder : nullptr;
}

// A LINE of the DXF colour number.
std::string ColourLine(const char* colour, const char* x0, const char* x1) {
  return G(0, "LINE") + G(8, "0") + G(62, colour) + G(10, x0) + G(20, "0") + G(11, x1) +
         G(21, "0");
}

class VecImport : public VecImportServices {
 protected:
  VecImport() { XOptions.Mode = MD_ENGRAVE; }
  int Import(const std::string& source, bool isGCode, bool colorSplit = false) {
    Converted.clear();
    return Services.ImportVecFile(source, isGCode, colorSplit, Converted, ZWithXy, OrgX, OrgY,
                                  ErrorId);
  }
  bool NoVectorFiles() const {
    for (const auto& entry : std::filesystem::directory_iterator(Home.File(""))) {
      if (entry.path().string().find(".kvx") != std::string::npos) return false;
    }
    return true;
  }

  TFakeMainFrame Frame;
  const std::string Tap = Home.File("logo.tap");
  const std::string Kvx = Home.File("logo.kvx");
  const std::string Logo = Home.File("logo.dxf");
  std::string Converted;
  int ZWithXy = -1, ErrorId = -1;
  int32_t OrgX = 0, OrgY = 0;
};

TEST_F(VecImport, AProgramBecomesTheVectorFileBesideItAtItsOrigin) {
  ASSERT_TRUE(WriteText(Tap, "G0 X2 Y3\nG1 X12 Y3 Z-1\nG1 X12 Y8\n"));
  ASSERT_EQ(1, Import(Tap, true));
  EXPECT_EQ(Kvx, Converted);
  EXPECT_EQ(1, ZWithXy);
  EXPECT_EQ(0, ErrorId);
  // The program's zero lies 2 mm left of the drawing's left edge and 8 mm below its top.
  EXPECT_EQ(-32000, OrgX);
  EXPECT_EQ(128000, OrgY);
  const auto path = ReadKvx(Kvx);
  ASSERT_TRUE(path);
  EXPECT_EQ((std::vector<TPointF>{{0, 0}, {10000, 0}, {10000, -5000}}), path->points);
  EXPECT_TRUE(IsWrittenFile(Kvx));
  // The toolpath is emptied; the next import replaces the file unasked.
  EXPECT_EQ(0, gToolpath.LineCount);
  EXPECT_EQ(1, Import(Tap, true));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(VecImport, OnlyTheEngravingModeImports) {
  XOptions.Mode = MD_MILL;
  ASSERT_TRUE(WriteText(Tap, "G0 X0 Y0\nG1 X10\n"));
  EXPECT_EQ(0, Import(Tap, true));
  EXPECT_TRUE(NoVectorFiles());
}

TEST_F(VecImport, AnXzPlaneStopsTheImportWithCode15AndWritesNothing) {
  ASSERT_TRUE(WriteText(Tap, "G0 X0 Y0\nG1 X10\nG18\nG1 X20 Z-1\n"));
  Ui.Answer(IDOK);
  EXPECT_EQ(0, Import(Tap, true));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_NE(std::string::npos, Ui.Shown()[0].Text.find("15")) << Ui.Shown()[0].Text;
  EXPECT_NE(std::string::npos, Ui.Shown()[0].Text.find("XY plane is only allowed"));
  EXPECT_TRUE(NoVectorFiles());
  EXPECT_EQ(0, gToolpath.LineCount);
}

TEST_F(VecImport, MalformedTruncatedOrMissingSourcesWriteNothing) {
  const struct {
    std::string Text;
    bool IsGCode;
  } cases[] = {
      {"G0 X0 Y0\nG1 X10\nG1 XY\n", true},
      {"G0 X0 Y0\nG1 X10" + std::string(1, '\0'), true},
      {Drawing(Line("0", "0", "10", "0")).substr(0, 40), false},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nabc\n0\nENDSEC\n0\nEOF\n", false},
  };
  for (const auto& c : cases) {
    TScriptedUi ui;
    ui.Answer(IDOK);
    const std::string& source = c.IsGCode ? Tap : Logo;
    ASSERT_TRUE(WriteText(source, c.Text));
    EXPECT_EQ(0, Import(source, c.IsGCode)) << c.Text;
    EXPECT_FALSE(ui.Shown().empty()) << c.Text;
    EXPECT_TRUE(NoVectorFiles()) << c.Text;
  }
  TScriptedUi ui;
  ui.Answer(IDOK);
  EXPECT_EQ(0, Import(Home.File("missing.tap"), true));
  EXPECT_EQ(1u, ui.Shown().size());
  EXPECT_TRUE(NoVectorFiles());
}

TEST_F(VecImport, AThreeColourDrawingWritesOneFilePerColour) {
  XOptions.IsDxfLyrColor = 1;
  ASSERT_TRUE(WriteText(Logo, Drawing(ColourLine("1", "0", "10") + ColourLine("3", "20", "30") +
                                      ColourLine("5", "40", "50") + ColourLine("1", "60", "70"))));
  ASSERT_EQ(3, Import(Logo, false, true));
  for (int k = 0; k < 3; ++k) {
    const std::string name = Home.File("logo__color" + std::to_string(k) + ".kvx");
    EXPECT_EQ(name, Services.MakeVecLayerFileName(k, Logo));
    const auto path = ReadKvx(name);
    ASSERT_TRUE(path) << name;
    EXPECT_FALSE(path->points.empty());
    EXPECT_TRUE(IsWrittenFile(name));
  }
  EXPECT_FALSE(std::filesystem::exists(Kvx));
  EXPECT_EQ(3, Layers.NColours);
  // Each layer lies where its colour lay in the drawing (the most used colour is layer 0).
  const int32_t lefts[] = {0, 20000 * 16, 40000 * 16};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(lefts[k], Layers.ColourOrigins[static_cast<size_t>(k)][0]) << k;
    EXPECT_EQ(0, Layers.ColourOrigins[static_cast<size_t>(k)][1]) << k;
  }
  // Without the option the drawing is one file.
  XOptions.IsDxfLyrColor = 0;
  EXPECT_EQ(1, Import(Logo, false, true));
  EXPECT_EQ(Kvx, Converted);
  EXPECT_TRUE(ReadKvx(Kvx));
}

TEST_F(VecImport, CancelledSettingsImportNothing) {
  Dlg.Answer = DXF_OPT_CANCEL;
  ASSERT_TRUE(WriteText(Logo, Drawing(Line("0", "0", "10", "0"))));
  EXPECT_EQ(0, Import(Logo, false));
  EXPECT_TRUE(NoVectorFiles());
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(VecImport, AFileTheProgramDidNotWriteIsReplacedOnlyWhenTheUserAgrees) {
  ASSERT_TRUE(WriteText(Tap, "G0 X0 Y0\nG1 X10\n"));
  ASSERT_TRUE(WriteText(Kvx, "mine"));
  Ui.Answer(IDNO);
  EXPECT_EQ(0, Import(Tap, true));
  EXPECT_EQ("mine", ReadText(Kvx));
  Ui.Answer(IDYES);
  EXPECT_EQ(1, Import(Tap, true));
  EXPECT_TRUE(ReadKvx(Kvx));
  EXPECT_EQ(2u, Ui.Shown().size());
}

TEST_F(VecImport, AFailedWriteNamesTheFileAndWhy) {
  ASSERT_TRUE(WriteText(Tap, "G0 X0 Y0\nG1 X10\n"));
  // A folder under the vector file's name cannot be replaced by a file.
  std::filesystem::create_directory(Kvx);
  Ui.Answer(IDYES);  // replace what is there
  Ui.Answer(IDOK);
  EXPECT_EQ(0, Import(Tap, true));
  ASSERT_EQ(2u, Ui.Shown().size());
  EXPECT_EQ("The file \"" + Kvx + "\" cannot be written: Is a directory.", Ui.Shown()[1].Text);
  EXPECT_EQ("Error", Ui.Shown()[1].Caption);
  EXPECT_TRUE(std::filesystem::is_directory(Kvx));
}

// A disk that takes no more data: the vector file written before stays whole.
TEST_F(VecImport, AFullDiskKeepsTheOldVectorFile) {
  ASSERT_TRUE(WriteText(Tap, "G0 X0 Y0\nG1 X10\n"));
  ASSERT_EQ(1, Import(Tap, true));
  const std::string before = ReadText(Kvx);
  Ui.Answer(IDOK);
  {
    const TFullDisk full;
    EXPECT_EQ(0, Import(Tap, true));
  }
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("The file \"" + Kvx + "\" cannot be written: File too large.", Ui.Shown()[0].Text);
  EXPECT_EQ(before, ReadText(Kvx));
}

TEST_F(VecImport, TheColourLayersLayoutIsTheSourceNamedKwl) {
  EXPECT_EQ("/d/logo.kwl", Services.MakeVecLayerFileName(-1, "/d/logo.dxf"));
  EXPECT_EQ("/d/logo__color2.kvx", Services.MakeVecLayerFileName(2, "/d/logo.dxf"));
  EXPECT_EQ("/d/a__bcolor0.kvx", Services.MakeVecLayerFileName(0, "/d/a__b.dxf"));
}

}  // namespace
