/*
 * Checks what the machine's last known position and the options allow before work starts or a
 * position is read. CheckMillStartPos compares the state in MCmdEndCoords with the frame's zero
 * point and returns a code like that of a message box. CheckMachineRef and ReadMachineCoords are
 * tried without a port: the first passes on a relative machine, the second refuses with a message.
 */
#include "work/moves/machine_coords.h"

#include <gtest/gtest.h>

#include "common/frame/ui_services.h"
#include "link/wire/mx_codes.h"
#include "work/moves/move_test_env.h"

namespace {

using MachineCoordsTest = TMoveTestEnv;

// A bit of the machine state's flags; without it the reference point counts as lost.
constexpr uint32_t REF_KNOWN = 0x1000;

TEST_F(MachineCoordsTest, TheMillingStartPositionIsCheckedAgainstTheZeroPoint) {
  WorkFrame().SetWPZ({100, 200, -300});
  // The comparison is exact: X 101 against 100 already counts as beside the zero point. With
  // XyOnly the height is left out, so Z 0 against -300 passes.
  const struct {
    const char* Name;
    int Mode;
    int Warn;
    TMxState At;
    bool XyOnly;
    int Answer;
    int Message;  // 0: none
  } cases[] = {
      {"outside milling", MD_ENGRAVE, 1, {}, false, 2, 0},
      {"the warning is off", MD_MILL, 0, {}, false, IDYES, 0},
      {"the reference point is lost", MD_MILL, 1, {100, 200, -300, 0, 0, 0, 0, 0}, false, 2, 163},
      {"at the zero point", MD_MILL, 1, {100, 200, -300, 0, 0, REF_KNOWN, 0, 0}, false, IDYES, 0},
      {"above it, X and Y only", MD_MILL, 1, {100, 200, 0, 0, 0, REF_KNOWN, 0, 0}, true, IDYES, 0},
      // Elsewhere the warning asks; until it is built the start is cancelled.
      {"above it", MD_MILL, 1, {100, 200, 0, 0, 0, REF_KNOWN, 0, 0}, false, IDCANCEL, 0},
      {"beside it", MD_MILL, 1, {101, 200, -300, 0, 0, REF_KNOWN, 0, 0}, true, IDCANCEL, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    XOptions.Mode = c.Mode;
    XOptions.IsShowWarnMillWpz = c.Warn;
    gWorkThread.Results.MCmdEndCoords.State = c.At;
    if (c.Message) Ui.Answer(IDOK);
    // The list of shown boxes grows over the cases, so only the difference tells what this case
    // showed.
    const size_t before = Ui.Shown().size();
    EXPECT_EQ(CheckMillStartPos(false, false, c.XyOnly), c.Answer);
    const auto shown = Ui.Shown();
    ASSERT_EQ(shown.size() - before, c.Message ? 1u : 0u);
    if (c.Message) {
      EXPECT_EQ(shown.back().Text, LoadStr(c.Message));
      EXPECT_EQ(shown.back().Caption, LoadStr(812));
    }
  }
  // The zero point stays where it was.
  EXPECT_EQ(WorkFrame().GetWZero(), (TWpz{100, 200, -300}));
}

TEST_F(MachineCoordsTest, ARelativeMachineNeedsNoReferencePoint) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsAbsCoords = 0;
  XOptions.MxPort = -1;  // nothing is asked of the port either
  EXPECT_EQ(CheckMachineRef(MINF_RDPOS, false), 1);
  EXPECT_TRUE(Ui.Shown().empty());
  // MCmd still 0 shows that no command was prepared for the worker.
  EXPECT_EQ(gWorkThread.Command.MCmd, 0);
}

TEST_F(MachineCoordsTest, WithoutAMachinePortNothingIsRead) {
  XOptions.MxPort = -1;
  Ui.Answer(IDOK);
  EXPECT_EQ(ReadMachineCoords(MINF_RDWPZPOS, false, true), 0);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, LoadStr(458));
  EXPECT_EQ(gWorkThread.Command.MCmd, 0);
}

}  // namespace
