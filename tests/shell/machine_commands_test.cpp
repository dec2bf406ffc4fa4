// The text of the last machine errors from the controller's list, and the switches that need
// no machine.

#include "shell/machine_commands.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "link/wire/mx_error_text.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "work/exec/work_exec.h"

namespace {

// The expected text is built with the same formatter that the program has, so the cases check
// which entries are chosen and how they are joined, not the wording. It is meant for codes the
// formatter knows; an unknown one fails the expectation.
std::string KnownError(unsigned code, unsigned detail) {
  std::string codeText, message;
  EXPECT_TRUE(FormatMxErrorCode(code, detail, codeText, message)) << code;
  return "Error " + codeText + ": " + message;
}

std::string Box(const std::string& last, const std::string& previous) {
  return "Last error:\n" + last + "\n\nPrevious error:\n" + previous;
}

struct TErrListCase {
  const char* Name;
  int Count;
  int Position;
  // Entries not named here stay as a new list has them and read as no error.
  std::vector<std::pair<int, std::array<uint8_t, 2>>> Entries;  // index, code and detail
  bool Ok;
  std::string Text;
};

// The list is a ring: at position 0 the previous error is entry 9. The entry at the position
// decides whether there are errors at all, so position 3 with only entry 2 filled gives "No errors
// in memory." A count of 0 is a valid empty answer, while 9 entries are refused as incomplete.
TEST(LastMachineErrors, TheEntryAtThePositionIsLastAndTheOneBeforeItPrevious) {
  const std::vector<TErrListCase> cases = {
      {"position 0 has entry 9 before it", 10, 0, {{0, {5, 0}}, {9, {7, 0}}}, true,
       Box(KnownError(5, 0), KnownError(7, 0))},
      {"the middle of the list", 10, 4, {{3, {2, 0}}, {4, {9, 0}}, {0, {7, 0}}}, true,
       Box(KnownError(9, 0), KnownError(2, 0))},
      {"no previous error", 10, 9, {{9, {2, 0}}}, true, Box(KnownError(2, 0), "no errors")},
      {"an unknown code", 10, 1, {{1, {200, 0}}, {0, {99, 3}}}, true,
       Box("unknown error number", "unknown error number")},
      {"an empty list", 10, 3, {{2, {5, 0}}}, true, "No errors in memory."},
      {"position 10 is outside", 10, 10, {{0, {5, 0}}}, false, "Error: wrong position in list."},
      {"position 255 is outside", 10, 255, {}, false, "Error: wrong position in list."},
      {"a list cut short", 9, 0, {{0, {5, 0}}}, false, "Error: wrong position in list."},
      {"no entries sent", 0, 0, {}, true, "No errors in memory."},
  };
  for (const TErrListCase& c : cases) {
    TMxErrList list;
    list.Count = c.Count;
    // The position byte follows the entries, which take two bytes each: with ten entries it is
    // byte 20.
    list.Bytes[2 * kMxErrListEntries] = static_cast<uint8_t>(c.Position);
    for (const auto& [index, entry] : c.Entries) {
      list.Bytes[2 * index] = entry[0];
      list.Bytes[2 * index + 1] = entry[1];
    }
    const TLastErrorsText shown = FormatLastErrors(list);
    EXPECT_EQ(shown.Ok, c.Ok) << c.Name;
    EXPECT_EQ(shown.Text, c.Text) << c.Name;
  }
}

TEST(MachineReferenceMode, NeedsTheEndSwitchesAndOffersTheReferenceMoveWhenTurnedOn) {
  struct TCase {
    const char* Name;
    int EndSw, Abs;
    int Answer;  // 0: no question
    int WantEndSw, WantAbs;
    bool WantOffer;
  };
  const TCase cases[] = {
      {"switches on: turned on", 1, 0, 0, 1, 1, true},
      {"switches on: turned off", 1, 1, 0, 1, 0, false},
      {"switches off, No: nothing", 0, 0, IDNO, 0, 0, false},
      {"switches off, Yes: both on", 0, 0, IDYES, 1, 1, true},
  };
  for (const TCase& c : cases) {
    TOptionsGuard options;
    TScriptedUi ui;
    // The first case leaves the offer pending; without this reset the second, which expects none,
    // would still see it.
    ResetWorkExec();
    XOptions.IsEndSwOn = c.EndSw;
    XOptions.IsAbsCoords = c.Abs;
    // An answer is queued only where a question is expected; the count below also catches a
    // question nobody should get.
    if (c.Answer) ui.Answer(c.Answer);
    ToggleMachineReferenceMode();
    EXPECT_EQ(ui.Shown().size(), c.Answer ? 1u : 0u) << c.Name;
    if (c.Answer) {
      EXPECT_EQ(ui.Shown()[0].Text, "End switches should be turned on to work in machine reference "
                                    "mode.\n\nDo you need to turn on end switches?")
          << c.Name;
      EXPECT_EQ(ui.Shown()[0].Caption, "Warning") << c.Name;
    }
    EXPECT_EQ(XOptions.IsEndSwOn, c.WantEndSw) << c.Name;
    EXPECT_EQ(XOptions.IsAbsCoords, c.WantAbs) << c.Name;
    // Switching the mode on only marks the reference move as pending; the flag is what is checked
    // here.
    EXPECT_EQ(gWorkExec.IsCheckMRefPending, c.WantOffer) << c.Name;
  }
  // The last case ends with the offer pending, which must not reach later tests.
  ResetWorkExec();
}

TEST(TurnOnAllWarnings, YesTurnsEveryWarningOnAndNoLeavesThem) {
  for (int answer : {IDNO, IDYES}) {
    TOptionsGuard options;
    TScriptedUi ui;
    XOptions.IsWarnRSensor = 0;
    XOptions.IsWarnTSensor = 0;
    ui.Answer(answer);
    TurnOnAllWarnings();
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, "All warnings in Vorblen software will be turned on.");
    // The second button is the default, so pressing Enter at once leaves the warnings as they are.
    EXPECT_NE(ui.Shown()[0].Flags & MB_DEFBUTTON2, 0u);
    EXPECT_EQ(XOptions.IsWarnRSensor, answer == IDYES ? 1 : 0);
    EXPECT_EQ(XOptions.IsWarnTSensor, answer == IDYES ? 1 : 0);
  }
}

}  // namespace
