// "Show spindle load" without a window: where a record may be made it switches the display and
// redraws both views; elsewhere it changes nothing.

#include "shell/spindle_load_commands.h"

#include <gtest/gtest.h>

#include "shell/command_ids.h"
#include "toolpath/spindle_load/spindle_load_fixture.h"

namespace {

using SpindleLoadCommand = SpindleLoadFixture;

TEST_F(SpindleLoadCommand, SwitchesTheDisplayAndRedrawsBothViewsWhereARecordMayBeMade) {
  const struct {
    int Mode, Recording, Want;
  } cases[] = {{MD_MILL, 1, 1}, {MD_MILL, 0, 0}, {MD_ENGRAVE, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mode * 10 + c.Recording);
    XOptions.Mode = c.Mode;
    XOptions.IsSpndACtlWriteFile = c.Recording;
    XOptions.IsShowSpndA = 0;
    const int before = Frame.View3DRedraws;
    EXPECT_TRUE(RunSpindleLoadCommand(ID_SHOW_SPINDLE_LOAD));
    EXPECT_EQ(XOptions.IsShowSpndA, c.Want);
    EXPECT_EQ(Frame.View3DRedraws - before, c.Want);
  }
  EXPECT_FALSE(RunSpindleLoadCommand(ID_SHOW_SPINDLE_LOAD + 1));
}

}  // namespace
