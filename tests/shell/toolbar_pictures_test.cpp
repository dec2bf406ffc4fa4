#include "shell/toolbar_pictures.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "shell/command_ids.h"
#include "shell/command_tables.h"

namespace {

// Every command on any toolbar, once.
std::set<int> ToolbarCommands() {
  std::set<int> cmds;
  for (int res : {RES_ENGRAVE, RES_SURF, RES_MILL}) {
    for (int cmd : GetToolbarButtons(res)) {
      if (cmd != 0) cmds.insert(cmd);
    }
  }
  return cmds;
}

}  // namespace

TEST(ToolbarPictures, EveryToolbarCommandHasAPictureOfItsOwn) {
  std::map<std::string, int> owners;
  const std::regex fileName("[a-z0-9_]+\\.svg");
  for (int cmd : ToolbarCommands()) {
    const TToolbarPicture p = GetToolbarPicture(cmd);
    ASSERT_NE(p.File, nullptr) << cmd;
    EXPECT_TRUE(std::regex_match(p.File, fileName)) << cmd << " " << p.File;
    const auto [it, added] = owners.emplace(p.File, cmd);
    EXPECT_TRUE(added) << p.File << " serves " << it->second << " and " << cmd;
  }
}

TEST(ToolbarPictures, ThemePicturesAreStandardActionsAndNeverTheMachines) {
  // Standard action names of the freedesktop icon naming rules; a name outside them
  // would be looked up in no theme, or in one theme only.
  const std::set<std::string> standard = {
      "document-new", "document-open", "document-save", "document-save-as", "document-print",
      "edit-undo",    "edit-redo",     "edit-cut",      "edit-copy",        "edit-paste",
      "zoom-in",      "zoom-out",      "zoom-original", "zoom-fit-best"};
  for (int cmd : ToolbarCommands()) {
    const TToolbarPicture p = GetToolbarPicture(cmd);
    if (p.ThemeName == nullptr) continue;
    EXPECT_TRUE(standard.contains(p.ThemeName)) << cmd << " " << p.ThemeName;
  }
  // A theme's media pictures would make the machine's start and stop look like a player's.
  for (int cmd : {ID_WORK_START, ID_WORK_PAUSE, ID_CONTINUE_WORK, ID_WORK_STOP}) {
    EXPECT_EQ(GetToolbarPicture(cmd).ThemeName, nullptr) << cmd;
  }
}

TEST(ToolbarPictures, CommandsOffEveryToolbarHaveNone) {
  for (int cmd : {0, int{ID_OPTIONS}, int{ID_VIEW_TOOLBAR}, int{ID_APP_EXIT}, 12345}) {
    const TToolbarPicture p = GetToolbarPicture(cmd);
    EXPECT_EQ(p.File, nullptr) << cmd;
    EXPECT_EQ(p.ThemeName, nullptr) << cmd;
  }
}
