/*
 * Checks how one exit code is picked when several facts about the ended work hold at once. The
 * facts are ranked and the highest one that is set decides; with none set the code is
 * EXIT_UNKNOWN. The table covers the plain ranking, and the second test the start coordinates,
 * which change the answer for a stop.
 */
#include "link/wire/exit_code.h"

#include <gtest/gtest.h>

#include "link/wire/mx_codes.h"

namespace {

TEST(ExitCodeTest, TheFirstFactThatAppliesDecides) {
  // Each row sets one more fact of higher rank than the rows below it.
  const struct {
    bool TExitFacts::*Fact;
    int Code;
  } ranks[] = {{&TExitFacts::Shutdown, EXIT_SHUTDOWN},
               {&TExitFacts::RsInitErr, EXIT_RSNOACCESS},
               {&TExitFacts::LinkError, EXIT_RSERR},
               {&TExitFacts::MxReset, EXIT_MXRESET},
               {&TExitFacts::StopWork, EXIT_STOP},
               {&TExitFacts::VersionsDiffer, EXIT_VERDIF},
               {&TExitFacts::BoardDiffer, EXIT_BOARDDIF},
               {&TExitFacts::MgTestDisabled, EXIT_MGTESTDISABLE},
               {&TExitFacts::HubError, EXIT_ERROR},
               {&TExitFacts::SettingsDiffer, EXIT_SETDIF},
               {&TExitFacts::CantWrSetup, EXIT_CANTWRSETUP},
               {&TExitFacts::EndOfWork, EXIT_DONE},
               {&TExitFacts::Service, EXIT_DONE}};
  const int n = static_cast<int>(std::size(ranks));
  for (int i = 0; i < n; ++i) {
    TExitFacts f;
    // Row i sets its own fact and those ranked below it, so a wrong order shows as a lower fact's
    // code. The last two rows share EXIT_DONE, so their order cannot show.
    for (int j = i; j < n; ++j) f.*(ranks[j].Fact) = true;
    EXPECT_EQ(PickExitCode(f), ranks[i].Code) << i;
  }
  EXPECT_EQ(PickExitCode(TExitFacts{}), EXIT_UNKNOWN);
}

TEST(ExitCodeTest, AStopWithDifferentStartCoordinatesTellsWhy) {
  TExitFacts f;
  f.UserBreak = true;
  EXPECT_EQ(PickExitCode(f), EXIT_STOP);
  // The facts build up on the same record from here on. Differing start coordinates replace the
  // plain stop code for either kind of stop, and win over differing versions even with no stop
  // set.
  f.StartCoordsDiffer = true;
  EXPECT_EQ(PickExitCode(f), EXIT_STARTCOORDSDIF);
  f.UserBreak = false;
  f.StopWork = true;
  EXPECT_EQ(PickExitCode(f), EXIT_STARTCOORDSDIF);
  f.StopWork = false;
  f.VersionsDiffer = true;
  EXPECT_EQ(PickExitCode(f), EXIT_STARTCOORDSDIF);
}

}  // namespace
