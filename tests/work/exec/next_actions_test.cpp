/*
 * Checks the text that NextActionName gives for a stored next action, by running one table of
 * codes and expected log names through it.
 */
#include "work/exec/next_actions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NextActions, TheLogNamesOfTheTable) {
  const std::pair<int32_t, const char*> cases[] = {
      {NEXTACTION_NONE, "UNKNOWN"},       {NEXTACTION_MPOSSTART, "MPOSSTART"},
      {NEXTACTION_MILLMSGCONTINUE, "MILLMSGCONTINUE"}, {NEXTACTION_REPEATPASS, "REPEATPASS"},
      {NEXTACTION_MILLSCANSTART, "MILLSCANSTART"},     {NEXTACTION_MILLSTART, "MILLSTART"},
      {NEXTACTION_MILLSTART_SEL, "MILLSTART_SEL"},     {NEXTACTION_MILLSTARTPOINT, "MILLSTARTPOINT"},
      {NEXTACTION_MILLCONTOUR, "MILLCONTOUR"},         {NEXTACTION_ENGR, "ENGR"},
      {NEXTACTION_TOUCH, "TOUCH"},                     {NEXTACTION_PRESCAN_UP, "PRESCAN_UP"},
      {NEXTACTION_REPEAT_STARTFRM, "REPEAT_STARTFRM"}, {NEXTACTION_SWTOOLCORR, "SWTOOLCORR"},
      {14, "UNKNOWN"},                                 {1000, "UNKNOWN"},
      {-1, "UNKNOWN"}};
  // The name is compared as a std::string, by content and not by pointer. NEXTACTION_NONE, 14,
  // 1000 and -1 must all give UNKNOWN.
  for (const auto& [action, name] : cases) EXPECT_EQ(std::string(NextActionName(action)), name) << action;
}

}  // namespace
