/*
 * Checks which text the busy pane shows for a controller state, going from state to string id and
 * then through LoadStr; without a running work thread it is a single space.
 */
#include "shell/busy_pane_text.h"

#include <gtest/gtest.h>

#include "common/texts/string_table.h"
#include "link/wire/mx_codes.h"

namespace {

TEST(BusyPaneText, NamesTheControllersStateWhileTheWorkThreadRuns) {
  struct TCase {
    int HubState;
    const char* Text;
  };
  const TCase cases[] = {{HS_BUSY, " BUSY"},     {HS_SETUP, " SETUP"},  {HS_WAIT, " COMMAND"},
                         {HS_WORK, " WORKING"},  {HS_ERROR, " ERROR"},  {HS_READY, "READY"},
                         {HS_DISABLE, " BUSY"},  {0, " "},              {8, " "},
                         {-1, " "}};
  // HS_DISABLE shares the BUSY text, and 0, 8 and -1 stand for unlisted states.
  for (const TCase& c : cases)
    EXPECT_EQ(LoadStr(GetBusyPaneTextId(true, c.HubState)), c.Text) << c.HubState;
}

TEST(BusyPaneText, IsBlankWithoutAWorkThread) {
  for (int state : {int{HS_BUSY}, int{HS_WORK}, int{HS_READY}, -1})
    EXPECT_EQ(LoadStr(GetBusyPaneTextId(false, state)), " ") << state;
}

}  // namespace
