/*
 * Checks CheckMxPort, which decides whether the chosen machine port can be used and, for the
 * automatic port, which USB machine it stands for. The tests set the port and an earlier
 * LastMxPort, plug machines into a fake HID transport, make the call and compare the result,
 * LastMxPort and what the user was shown. In these cases -1 is no port, 0 the automatic one, 1 and
 * 100 are accepted as COM ports without a look at USB, and a machine id asks for that very
 * machine. LastMxPort changes only when the automatic port settles on a machine.
 */
#include "link/ports/mx_port_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "support/fake_hid.h"
#include "support/options_guard.h"
#include "support/recording_port_list.h"
#include "support/scripted_ui.h"

namespace {

const uint32_t kPortIdA = ValidMachineId(0x012345);
const uint32_t kPortIdB = ValidMachineId(0x0ABCDE);
// Never given to the fake transport, so as a port it names a machine that is not plugged in.
const uint32_t kIdAbsent = ValidMachineId(0x054321);

// Quiet suppresses messages 460, 607 and 608 but not 458, which appears for port -1 either way. An
// absent USB machine gives 607 while others are present and 608 when there are none. As an
// example, port 0 with only machine A present returns 1 without a box and turns LastMxPort from 3
// into A's id; with A and B present it returns 0 and the 3 stays.
TEST(MxPortCheckTest, EachKindOfPortIsCheckedAsTheMachinesFoundAllow) {
  const struct {
    const char* Name;
    int32_t Port;
    std::vector<uint32_t> Machines;  // USB machines present
    bool Quiet;
    int Result;
    int Message;  // 0: none
    int Caption;
    int32_t LastMxPort;  // after the check; it starts as 3
  } cases[] = {
      {"none", -1, {kPortIdA}, false, 0, 458, 811, 3},
      {"none, quiet", -1, {}, true, 0, 458, 811, 3},
      {"automatic, one machine", 0, {kPortIdA}, false, 1, 0, 0, static_cast<int32_t>(kPortIdA)},
      {"automatic, one machine, quiet", 0, {kPortIdB}, true, 1, 0, 0, static_cast<int32_t>(kPortIdB)},
      {"automatic, two machines: no choice yet", 0, {kPortIdA, kPortIdB}, false, 0, 460, 812, 3},
      {"automatic, two machines, quiet", 0, {kPortIdA, kPortIdB}, true, 0, 0, 0, 3},
      {"automatic, none", 0, {}, false, 0, 460, 812, 3},
      {"automatic, none, quiet", 0, {}, true, 0, 0, 0, 3},
      {"COM 1", 1, {}, false, 1, 0, 0, 3},
      {"COM 100", 100, {kPortIdA}, false, 1, 0, 0, 3},
      {"101 is no port", 101, {kPortIdA}, false, 0, 460, 812, 3},
      {"101, quiet", 101, {}, true, 0, 0, 0, 3},
      {"an id of no kind", static_cast<int32_t>(0x03000001), {}, false, 0, 460, 812, 3},
      {"USB machine present", static_cast<int32_t>(kPortIdB), {kPortIdA, kPortIdB}, false, 1, 0, 0, 3},
      {"USB machine absent, others present", static_cast<int32_t>(kIdAbsent), {kPortIdA}, false, 0,
       607, 812, 3},
      {"USB machine absent, none present", static_cast<int32_t>(kIdAbsent), {}, false, 0, 608,
       812, 3},
      {"USB machine absent, quiet", static_cast<int32_t>(kIdAbsent), {kPortIdA}, true, 0, 0, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOptionsGuard options;
    TScriptedUi ui;
    TFakeHidTransport hid;
    int n = 0;
    // The counter gives each machine a device path of its own, so that two machines are seen as
    // two devices.
    for (uint32_t id : c.Machines) hid.AddMachine("/dev/hidraw" + std::to_string(n++), SerialOf(id));
    XOptions.MxPort = c.Port;
    XOptions.LastMxPort = 3;
    if (c.Message) ui.Answer(IDOK);
    EXPECT_EQ(CheckMxPort(c.Quiet), c.Result);
    EXPECT_EQ(XOptions.LastMxPort, c.LastMxPort);
    const auto shown = ui.Shown();
    // Stops the case when the count is wrong, so that shown[0] below is not read from an empty
    // list.
    ASSERT_EQ(shown.size(), c.Message ? 1u : 0u);
    if (c.Message) {
      // Texts are looked up by number, so the test pins which message is chosen and not its
      // wording.
      EXPECT_EQ(shown[0].Text, LoadStr(c.Message));
      EXPECT_EQ(shown[0].Caption, LoadStr(c.Caption));
    }
  }
}

TEST(MxPortCheckTest, AGivenRecordIsCheckedAndTakesTheChoiceInsteadOfTheOptionsInForce) {
  TOptionsGuard options;
  TScriptedUi ui;
  TFakeHidTransport hid;
  hid.AddMachine("/dev/hidraw0", SerialOf(kPortIdA));
  // Port -1 would be refused with a message, so the result 1 and the empty list of boxes prove
  // that the port was taken from the given record.
  XOptions.MxPort = -1;
  XOptions.LastMxPort = 3;
  TOptions edit;
  edit.MxPort = 0;
  edit.LastMxPort = 4;
  EXPECT_EQ(CheckMxPort(false, &edit), 1);
  EXPECT_EQ(edit.LastMxPort, static_cast<int32_t>(kPortIdA));
  EXPECT_EQ(XOptions.LastMxPort, 3);
  EXPECT_TRUE(ui.Shown().empty());
}

TEST(MxPortCheckTest, AMachineOfAnotherMakerDoesNotCount) {
  TOptionsGuard options;
  TScriptedUi ui;
  TFakeHidTransport hid;
  // This device carries a valid machine serial, and only its maker and product names differ. If it
  // counted, two machines would be present and the quiet check would return 0.
  hid.AddDevice("/dev/hidraw0", L"Other", L"Mouse", SerialOf(kPortIdB));
  hid.AddMachine("/dev/hidraw1", SerialOf(kPortIdA));
  XOptions.MxPort = 0;
  EXPECT_EQ(CheckMxPort(true), 1);
  EXPECT_EQ(XOptions.LastMxPort, static_cast<int32_t>(kPortIdA));
}

// With a port list in place, an undecided automatic port opens it instead of showing message 460,
// and the machine picked there becomes LastMxPort. Quiet keeps the list shut even though a choice
// is waiting. In the last case the list would offer B, yet LastMxPort becomes A, which shows that
// a lone machine is taken without asking.
TEST(MxPortCheckTest, TheAutomaticPortOpensThePortListUnlessExactlyOneMachineIsPresent) {
  const struct {
    const char* Name;
    std::vector<uint32_t> Machines;
    bool Quiet;
    uint32_t Choice;  // 0: the list is cancelled
    int Result, Openings;
    int32_t LastMxPort;
  } cases[] = {
      {"two machines, one chosen", {kPortIdA, kPortIdB}, false, kPortIdB, 1, 1, static_cast<int32_t>(kPortIdB)},
      {"two machines, cancelled", {kPortIdA, kPortIdB}, false, 0, 0, 1, 3},
      {"none: the list opens empty", {}, false, 0, 0, 1, 3},
      {"two machines, quiet", {kPortIdA, kPortIdB}, true, kPortIdB, 0, 0, 3},
      {"one machine passes silently", {kPortIdA}, false, kPortIdB, 1, 0, static_cast<int32_t>(kPortIdA)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOptionsGuard options;
    TScriptedUi ui;
    TFakeHidTransport hid;
    // It is not passed to CheckMxPort; its existence during the call is what sets this test apart
    // from the first table.
    TRecordingPortList chooser;
    chooser.Choice = c.Choice;
    int n = 0;
    for (uint32_t id : c.Machines) hid.AddMachine("/dev/hidraw" + std::to_string(n++), SerialOf(id));
    XOptions.MxPort = 0;
    XOptions.LastMxPort = 3;
    EXPECT_EQ(CheckMxPort(c.Quiet), c.Result);
    EXPECT_EQ(chooser.Openings, c.Openings);
    EXPECT_EQ(XOptions.LastMxPort, c.LastMxPort);
    // Cancelling the list, or finding it empty, is refused with result 0 and no further message.
    EXPECT_TRUE(ui.Shown().empty());
  }
}

}  // namespace
