// A transform taking the loaded program's place: the "_ex" file beside the unchanged source,
// opened as the toolpath; a file of that name the user made is replaced only when the user says
// so.

#include "toolpath/transform/transform_toolpath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/files/file_info.h"
#include "document/open/doc_open_test_env.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "toolpath/transform/start_info.h"
#include "toolpath/transform/transform_kind.h"
#include "toolpath/writer/working_file.h"

namespace {

class TransformTakesPlace : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    XOptions.Mode = MD_MILL;
    Source = HomeFile("part.tap");
    Target = HomeFile("part_ex.tap");
    ASSERT_TRUE(WriteText(Source, "G1 X10 Y5 F600\n"));
    ASSERT_EQ(1, Doc.OpenFile(Source, 2));
  }

  std::string Source, Target;
};

TEST_F(TransformTakesPlace, TheTurnedProgramIsOpenedBesideTheSource) {
  EXPECT_EQ(1, RotateToolpath(270));
  EXPECT_EQ("G1 X5.000 Y-10.000 F600\r\n", ReadText(Target));
  EXPECT_EQ("G1 X10 Y5 F600\n", ReadText(Source));
  EXPECT_EQ(Target, gToolpath.FilePath);
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
  // Turning the turned program again writes the same name, without a question.
  EXPECT_EQ(1, RotateToolpath(90));
  EXPECT_EQ("G1 X10.000 Y5.000 F600\r\n", ReadText(Target));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(TransformTakesPlace, NothingToDoLeavesTheToolpath) {
  EXPECT_EQ(1, RotateToolpath(0));
  EXPECT_EQ(1, TransformToolpath(TRANSFORM_SHIFT, 0, 0, TGStartInfo{}, 0, 0));
  EXPECT_EQ(0, RotateToolpath(360));
  EXPECT_EQ(0, TransformToolpath(TRANSFORM_RESIZE, 0, 0, TGStartInfo{}, 0, 1));
  EXPECT_FALSE(FileExists(Target));
  EXPECT_EQ(Source, gToolpath.FilePath);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(TransformTakesPlace, AUsersFileIsKeptUnlessTheUserSaysYes) {
  ASSERT_TRUE(WriteText(Target, "mine"));
  Ui.Answer(IDNO);
  EXPECT_EQ(-1, RotateToolpath(90));
  EXPECT_EQ("mine", ReadText(Target));
  EXPECT_EQ(Source, gToolpath.FilePath);
  ASSERT_EQ(1u, Ui.Shown().size());
  Ui.Answer(IDYES);
  EXPECT_EQ(1, RotateToolpath(90));
  EXPECT_EQ("G1 X-5.000 Y10.000 F600\r\n", ReadText(Target));
  EXPECT_EQ(Target, gToolpath.FilePath);
}

// The folder of the source went while the program was open: nothing can be put beside it.
TEST_F(TransformTakesPlace, AFailedWriteSaysSoAndChangesNothing) {
  const std::string folder = HomeFile("gone");
  const std::string source = folder + "/part.tap";
  ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  ASSERT_TRUE(WriteText(source, "G1 X10 Y5 F600\n"));
  ASSERT_EQ(1, Doc.OpenFile(source, 2));
  ASSERT_EQ(0, unlink(source.c_str()));
  ASSERT_EQ(0, rmdir(folder.c_str()));
  Ui.Answer(IDOK);
  EXPECT_EQ(0, RotateToolpath(90));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("The file \"" + folder + "/part_ex.tap\" cannot be written: No such file or directory.",
            Ui.Shown()[0].Text);
  EXPECT_EQ("Error", Ui.Shown()[0].Caption);
  EXPECT_EQ(source, gToolpath.FilePath);
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
}

// A disk that takes no more data: the turn written before stays whole and the message says why.
TEST_F(TransformTakesPlace, AFullDiskKeepsTheOldFileAndSaysWhy) {
  ASSERT_EQ(1, RotateToolpath(270));
  const std::string before = ReadText(Target);
  Ui.Answer(IDOK);
  {
    const TFullDisk full;
    EXPECT_EQ(0, RotateToolpath(90));
  }
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("The file \"" + Target + "\" cannot be written: File too large.", Ui.Shown()[0].Text);
  EXPECT_EQ(before, ReadText(Target));
  EXPECT_EQ(Target, gToolpath.FilePath);
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
}

}  // namespace
