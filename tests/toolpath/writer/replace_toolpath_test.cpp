// The finished working file taking the loaded toolpath's place: moved beside the source and
// opened as the milling document, or, when it cannot be moved, nothing changed.

#include "toolpath/writer/replace_toolpath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/files/file_info.h"
#include "common/files/written_files.h"
#include "document/open/doc_open_test_env.h"
#include "document/seams/null/window/null_mill_view_services.h"
#include "support/file_contents.h"
#include "support/installed_seam.h"
#include "toolpath/writer/working_file.h"

namespace {

// A 3D view whose camera the open resets to its default, as a new document's view does.
class TReplaceCameraView final : public TNullMillViewServices {
 public:
  TCamera3D Camera;
  bool Has3DView() override { return true; }
  TCamera3D GetCamera3D() override { return Camera; }
  void ResetView3D(const TCamera3D* camera) override { Camera = camera ? *camera : TCamera3D{}; }

 private:
  TInstalledSeam<IMillViewServices> Installed{gMillViewServices, this};
};

class ReplaceToolpath : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    XOptions.Mode = MD_MILL;
    Source = HomeFile("relief.tap");
    Target = HomeFile("relief_exm.tap");
    Working = ToolpathWorkingFile();
    ASSERT_TRUE(WriteText(Source, "G0 X1 Y1\nG1 X2\n"));
    ASSERT_EQ(1, Doc.OpenFile(Source, 2));
    ASSERT_EQ(Source, gToolpath.FilePath);
    ASSERT_TRUE(WriteText(Working, "G0X0.000Y0.000\r\nG1X5.000\r\nG1Y5.000\r\nM30\r\n"));
  }

  std::string Source, Target, Working;
};

TEST_F(ReplaceToolpath, TheFileTakesTheNameAndBecomesTheToolpath) {
  TReplaceCameraView view;
  view.Camera.Distance = 123.0;
  EXPECT_EQ(1, ReplaceToolpathFile(Working, Target));
  EXPECT_FALSE(FileExists(Working));
  EXPECT_EQ("G0X0.000Y0.000\r\nG1X5.000\r\nG1Y5.000\r\nM30\r\n", ReadText(Target));
  EXPECT_EQ("G0 X1 Y1\nG1 X2\n", ReadText(Source));
  EXPECT_EQ(Target, gToolpath.FilePath);
  EXPECT_EQ(4, gToolpath.LineCount);
  EXPECT_EQ(Target, Doc.GetPathName());
  // The 3D view kept its camera through the open.
  EXPECT_EQ(123.0, view.Camera.Distance);
  // The program wrote it: the next correction replaces it without asking.
  EXPECT_TRUE(IsWrittenFile(Target));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ReplaceToolpath, AFileThereIsReplacedKeepingItsPermissions) {
  ASSERT_TRUE(WriteText(Target, "old"));
  ASSERT_EQ(0, chmod(Target.c_str(), 0640));
  EXPECT_EQ(1, ReplaceToolpathFile(Working, Target));
  EXPECT_EQ("G0X0.000Y0.000\r\nG1X5.000\r\nG1Y5.000\r\nM30\r\n", ReadText(Target));
  struct stat st {};
  ASSERT_EQ(0, stat(Target.c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 0777);
}

// A move that fails closes nothing: the toolpath, the document and every file stay.
TEST_F(ReplaceToolpath, AFailedMoveLeavesEverythingAsItWas) {
  const std::string nowhere = HomeFile("gone/relief_exm.tap");
  EXPECT_EQ(0, ReplaceToolpathFile(Working, nowhere));
  EXPECT_TRUE(FileExists(Working));
  EXPECT_FALSE(FileExists(nowhere));
  EXPECT_EQ(Source, gToolpath.FilePath);
  EXPECT_EQ(2, gToolpath.LineCount);
  EXPECT_EQ(Source, Doc.GetPathName());
  EXPECT_FALSE(IsWrittenFile(nowhere));
  // A working file that is not there moves nothing either.
  EXPECT_EQ(0, ReplaceToolpathFile(HomeFile("none.kwv"), Target));
  EXPECT_FALSE(FileExists(Target));
  EXPECT_EQ(Source, gToolpath.FilePath);
}

// A file in place that cannot be read as a toolpath: the open says why; the file stays.
TEST_F(ReplaceToolpath, AFileThatCannotBeOpenedIsInPlaceWithTheReadersMessage) {
  ASSERT_TRUE(WriteText(Working, "g1 X1\n"));
  Ui.Answer(IDOK);
  bool moved = false;
  EXPECT_EQ(0, ReplaceToolpathFile(Working, Target, &moved));
  EXPECT_TRUE(moved);
  EXPECT_EQ("g1 X1\n", ReadText(Target));
  EXPECT_FALSE(FileExists(Working));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_NE(std::string::npos, Ui.Shown()[0].Text.find("Code 5"));
}

// Across file systems the move is a copy under a temporary name, then the working file goes.
TEST_F(ReplaceToolpath, AcrossFileSystemsTheFileIsCopied) {
  struct stat home {
  }, shm{};
  if (stat(HomeFile("").c_str(), &home) != 0 || stat("/dev/shm", &shm) != 0 ||
      home.st_dev == shm.st_dev || access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no second writable file system";
  const std::string working = "/dev/shm/vorblen_replace_" + std::to_string(getpid()) + ".kwv";
  ASSERT_TRUE(WriteText(working, "G1X1.000\r\n"));
  EXPECT_TRUE(MoveWorkingFile(working, Target));
  EXPECT_FALSE(FileExists(working));
  EXPECT_EQ("G1X1.000\r\n", ReadText(Target));
}

}  // namespace
