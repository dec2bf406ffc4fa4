/*
 * Runs CreateViewShortcut against a temporary home folder, a fake main frame and scripted message
 * answers. Success gives a shortcut and a readable configuration file number 0, and a
 * configuration that is already there keeps its values. The outcome is told twice, in the status
 * line and in a message.
 */
#include "shell/view_shortcut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/config/config_file.h"
#include "common/texts/string_table.h"
#include "link/search/cfg_shortcut.h"
#include "link/search/machine_wizard.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace {

class ViewShortcutTest : public ::testing::Test {
 protected:
  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
};

TEST_F(ViewShortcutTest, TheViewerShortcutAndADefaultViewerConfigurationAreMade) {
  // The answer has to be queued first, because the message is shown and answered inside
  // CreateViewShortcut.
  Ui.Answer(IDOK);
  EXPECT_TRUE(CreateViewShortcut());
  EXPECT_EQ(CheckCfgShortcut(0), 1);
  TOptions o;
  EXPECT_TRUE(ReadCfgFile(CfgFilePath(0), o));
  const std::string text =
      "Additional shortcut \"Vorblen 12.2(0)\" was created successfully on desktop";
  EXPECT_EQ(Ui.StatusText(), text);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, text);
  EXPECT_EQ(Ui.Shown()[0].Caption, LoadStr(819));
}

TEST_F(ViewShortcutTest, AnExistingViewerConfigurationKeepsItsSettings) {
  TOptions mine;
  // A value chosen here tells the user's file from one written anew with defaults.
  mine.VMax = 1234;
  ASSERT_TRUE(WriteCfgFile(CfgFilePath(0), mine, 0x7FFF));
  Ui.Answer(IDOK);
  EXPECT_TRUE(CreateViewShortcut());
  TOptions o;
  ASSERT_TRUE(ReadCfgFile(CfgFilePath(0), o));
  EXPECT_EQ(o.VMax, 1234);
}

TEST_F(ViewShortcutTest, AShortcutThatCannotBeWrittenIsReported) {
  // The desktop folder's place is taken by a file.
  std::ofstream(Home.Path + "/Desktop") << "x";
  Ui.Answer(IDOK);
  EXPECT_FALSE(CreateViewShortcut());
  EXPECT_EQ(Ui.StatusText(), "Can't create shortcut.");
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Can't create shortcut.");
  // A failed shortcut must not leave a viewer configuration behind that nothing on the desktop
  // opens.
  EXPECT_FALSE(std::filesystem::exists(CfgFilePath(0)));
}

}  // namespace
