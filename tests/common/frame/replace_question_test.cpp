// The question before the program writes a file under a name that may hold the user's: none
// when no file is there or the program wrote it and it is unchanged; any other file is the
// user's, kept unless the user answers Yes.

#include "common/frame/replace_question.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/written_files.h"
#include "common/frame/ui_services.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace {

TEST(ReplaceQuestion, OnlyAFileTheProgramDidNotWriteIsAskedAbout) {
  TTempHome home;
  TScriptedUi ui;
  const std::string tap = home.File("part.tap");
  EXPECT_TRUE(MayReplaceFile(tap));
  ASSERT_TRUE(WriteText(tap, "M30\r\n"));
  ASSERT_TRUE(RememberWrittenFile(tap));
  EXPECT_TRUE(MayReplaceFile(tap));
  EXPECT_TRUE(ui.Shown().empty());

  ASSERT_TRUE(WriteText(tap, "G0 X10\r\nM30\r\n"));
  ui.Answer(IDNO);
  EXPECT_FALSE(MayReplaceFile(tap));
  ui.Answer(IDYES);
  EXPECT_TRUE(MayReplaceFile(tap));
  ASSERT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ui.Shown()[0].Text, "The file \"" + tap +
                                    "\" was not written by Vorblen, or it was changed after "
                                    "Vorblen wrote it. Replace it?");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(ui.Shown()[0].Flags & MB_TYPEMASK, unsigned{MB_YESNO});
  // No, which keeps the file, is the default answer.
  EXPECT_EQ(ui.Shown()[0].Flags & MB_DEFMASK, unsigned{MB_DEFBUTTON2});
  EXPECT_EQ(ReadText(tap), "G0 X10\r\nM30\r\n");
}

TEST(ReplaceQuestion, ALinkIsRefusedWithItsMessageAndNotAskedAbout) {
  TTempHome home;
  TScriptedUi ui;
  const std::string target = home.File("elsewhere.tap");
  ASSERT_TRUE(WriteText(target, "M30\r\n"));
  const std::string tap = home.File("part.tap");
  std::filesystem::create_symlink(target, tap);
  // Whether the link leads to a file the program wrote, to another, or nowhere.
  for (int round = 0; round < 3; ++round) {
    if (round == 1) {
      ASSERT_TRUE(RememberWrittenFile(target));
    }
    if (round == 2) std::filesystem::remove(target);
    ui.Answer(IDOK);
    EXPECT_FALSE(MayReplaceFile(tap)) << round;
    ASSERT_EQ(ui.Shown().size(), static_cast<size_t>(round + 1));
    EXPECT_EQ(
        ui.Shown().back().Text,
        "The file \"" + tap + "\" is a symbolic link. The program does not write through it.");
    EXPECT_EQ(ui.Shown().back().Caption, "Error");
  }
  EXPECT_TRUE(std::filesystem::is_symlink(tap));
}

}  // namespace
