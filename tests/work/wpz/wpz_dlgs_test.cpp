// The workpiece zero point dialogs apart from their windows, with the port on the simulated
// controller: what "Workpiece zero point" shows, takes from the machine, restores and sends at
// Exit; what "Change coordinates" accepts; when "Set worpiece zero point" keeps the point.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/frame/ui_services.h"
#include "common/setup/setup_state.h"
#include "common/texts/string_table.h"
#include "link/wire/mx_codes.h"
#include "link/work_run_fixture.h"
#include "support/scripted_ui.h"
#include "work/frame/null_work_frame.h"
#include "work/frame/work_frame.h"
#include "work/wpz/wpz_change.h"
#include "work/wpz/wpz_ref_dlg.h"
#include "work/wpz/wpz_store.h"
#include "work/wpz/wpz_warn.h"

namespace {

// Status bits for MachineAt. The first lets the position be taken in absolute coordinates, the
// second says that the controller still has its zero point.
constexpr uint32_t REF_KNOWN = 0x1000;
constexpr uint32_t WPZ_HELD = 0x8000;

// The frame's zero point in memory, changed by the main frame's rules, and how often the tool
// panels were asked to reload.
class TWpzFrame final : public TNullWorkFrame {
 public:
  TWpz GetWZero() const override { return Zero; }
  TWpz GetWZeroPrev() const override { return Prev; }
  // Runs the real rules for what becomes the previous point but drops their answer on whether to
  // write, so no state file is touched.
  void SetWPZ(const TWpz& p) override { ApplyNewWpz(Zero, Prev, p, XOptions.Mode); }
  // Sets both points as given, past the rules of SetWPZ, which could leave the previous point
  // alone.
  void SetWZeroPair(const TWpz& zero, const TWpz& prev) override {
    Zero = zero;
    Prev = prev;
  }
  void UpdateToolDlgs(int panel, uint32_t flags) override {
    // Counts just the call for all panels with bit 31 alone; another panel or other flags would
    // leave the count unchanged and fail the test.
    if (panel == -1 && flags == (1u << 31)) ++Reloads;
  }
  TWpz Zero, Prev;
  int Reloads = 0;
};

// With StepX 1600, StepY 800 and StepZ 400 (no dividers) a millimetre is 10, 20 and 40 steps.
class WpzDlgsTest : public TWorkRunFixture<4> {
 protected:
  void SetUp() override {
    TWorkRunFixture<4>::SetUp();
    XOptions.StepX = 1600;
    XOptions.StepY = 800;
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    XOptions.Mode = MD_MILL;
    SetWorkFrame(&Window);
    // In millimetres the point is 100, 100, -10 and the previous one 10, 10, -1: X is divided by
    // 10, Y by 20 and Z by 40.
    Window.SetWZeroPair({1000, 2000, -400}, {100, 200, -40});
  }
  void TearDown() override {
    // The global frame pointer is cleared first, since Window is a member and is destroyed soon
    // after.
    SetWorkFrame(nullptr);
    TWorkRunFixture<4>::TearDown();
  }
  // The controller stands there with the status bits, its setup that of the options in force
  // (a controller whose setup differs is only asked where it is).
  void MachineAt(int32_t x, int32_t y, int32_t z, uint32_t flags) {
    Sim.With([=](TSimModel& m) {
      TSetupState setup = m.SetupState();
      LoadSetupFromOptions(setup, XOptions);
      m.SetSetup(setup);
      m.HubState = HS_READY;
      m.State.X = x;
      m.State.Y = y;
      m.State.Z = z;
      m.State.Flags = flags;
    });
  }
  // The coordinate requests the controller received, in order.
  std::vector<int> InfoRequests() {
    std::vector<int> requests;
    for (const TSimExchange& ex : Sim.Snapshot().Exchanges) {
      if (ex.Cmd != CMD_PC_INFO) continue;
      for (const TSimWireItem& item : ex.Items)
        if (item.FromPc && !item.Bare && item.Data.size() == 1 && &item != &ex.Items[0])
          requests.push_back(item.Data[0] & 0x0F);
    }
    return requests;
  }

  TWpzFrame Window;
  TScriptedUi Ui;
};

TEST_F(WpzDlgsTest, TheTextsShowBothPointsInAbsoluteCoordinatesOnly) {
  TWpzDlgTexts t = MakeWpzDlgTexts();
  EXPECT_FALSE(t.Relative);
  EXPECT_TRUE(t.ZEnabled);
  EXPECT_EQ(t.X, "100.000 ");
  EXPECT_EQ(t.Y, "100.000 ");
  EXPECT_EQ(t.Z, "-10.000 ");
  EXPECT_EQ(t.Prev, " X = 10.000, Y = 10.000, Z = -1.000");
  XOptions.IsInches = 1;
  // 100 mm / 25.4 = 3.937; the value stays in steps and only its text changes.
  EXPECT_EQ(MakeWpzDlgTexts().X, "3.937 ");
  XOptions.IsInches = 0;
  // Engraving with relative coordinates: the controller holds the point, nothing is shown.
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsAbsCoords = 0;
  t = MakeWpzDlgTexts();
  EXPECT_TRUE(t.Relative);
  EXPECT_FALSE(t.ZEnabled);
  // Joined, the four texts are empty only if each of them is.
  EXPECT_EQ(t.X + t.Y + t.Z + t.Prev, "");
  XOptions.IsAbsCoords = 1;
  t = MakeWpzDlgTexts();
  EXPECT_FALSE(t.Relative);
  // The Z field follows the mode and not the kind of coordinates: it stays off in engraving
  // although the point is shown again.
  EXPECT_FALSE(t.ZEnabled);
  EXPECT_EQ(t.X, "100.000 ");
}

TEST_F(WpzDlgsTest, TwoRestoresBringTheFirstPointBackAndExitSendsIt) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsAbsCoords = 0;
  MachineAt(0, 0, 0, WPZ_HELD);
  TWpzDlgState s;
  Ui.Answer(IDYES);
  // A restore swaps the two points, so a second one undoes the first. Changed is not worked out
  // from the points and stays set even when the first point is back.
  WpzDlgRestore(s);
  EXPECT_EQ(Window.GetWZero(), (TWpz{100, 200, -40}));
  EXPECT_EQ(Window.GetWZeroPrev(), (TWpz{1000, 2000, -400}));
  EXPECT_TRUE(s.Changed);
  Ui.Answer(IDYES);
  WpzDlgRestore(s);
  EXPECT_EQ(Window.GetWZero(), (TWpz{1000, 2000, -400}));
  EXPECT_TRUE(s.Changed) << "still asks at Exit";
  Ui.Answer(IDYES);
  WpzDlgExit(s);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].Text, LoadStr(332));
  EXPECT_EQ(shown[2].Text, LoadStr(369));
  EXPECT_EQ(shown[2].Caption, LoadStr(811));
  // One request in all: the restores change only the computer's copy, and the controller gets the
  // point at Exit.
  EXPECT_EQ(InfoRequests(), (std::vector<int>{MINF_WRWPZ}));
  EXPECT_EQ(Sim.Snapshot().Wpz, (std::array<int32_t, 3>{1000, 2000, -400}));
}

TEST_F(WpzDlgsTest, RestoreOfEqualPointsOrNoChangesNothingAndExitThenAsksNothing) {
  TWpzDlgState s;
  Ui.Answer(IDNO);
  WpzDlgRestore(s);
  EXPECT_EQ(Window.GetWZero(), (TWpz{1000, 2000, -400}));
  // With equal points the question is still asked, which is why two messages are counted below,
  // but a swap that alters nothing does not set Changed.
  Window.SetWZeroPair({8, 8, 8}, {8, 8, 8});
  Ui.Answer(IDYES);
  WpzDlgRestore(s);
  EXPECT_FALSE(s.Changed);
  WpzDlgExit(s);
  EXPECT_EQ(Ui.Shown().size(), 2u);
  // A changed point the operator keeps on the computer only is not sent.
  s.Changed = true;
  Ui.Answer(IDNO);
  WpzDlgExit(s);
  EXPECT_TRUE(InfoRequests().empty());
}

TEST_F(WpzDlgsTest, TheMachinesPositionBecomesTheZeroPointWhenItsReferenceIsKnown) {
  MachineAt(4000, 6000, -800, REF_KNOWN);
  // Changed starts as true to show that taking the machine's position clears it: the controller
  // has just set this point itself, so Exit has nothing left to send.
  TWpzDlgState s{true};
  EXPECT_EQ(WpzDlgSetCurrent(s), 0);
  EXPECT_EQ(Window.GetWZero(), (TWpz{4000, 6000, -800}));
  EXPECT_EQ(Window.GetWZeroPrev(), (TWpz{1000, 2000, -400}));
  EXPECT_FALSE(s.Changed) << "Exit then asks nothing";
  EXPECT_EQ(Window.Reloads, 1);
  EXPECT_EQ(InfoRequests(), (std::vector<int>{MINF_SETWPZ}));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(WpzDlgsTest, WithoutAKnownReferenceTheDialogOffersTheReferenceMove) {
  MachineAt(4000, 6000, -800, 0);
  const struct {
    int Answer, Result;
  } cases[] = {{IDOK, WPZ_DLG_MOVE_REF}, {IDCANCEL, 0}};
  // The dialog does not move the machine: OK returns a code for the caller to act on, and Cancel
  // gives 0, the same as a position taken. In both cases the point stays and Changed is cleared.
  for (const auto& c : cases) {
    TWpzDlgState s{true};
    Ui.Answer(c.Answer);
    EXPECT_EQ(WpzDlgSetCurrent(s), c.Result);
    EXPECT_EQ(Ui.Shown().back().Text, LoadStr(110));
    EXPECT_EQ(Ui.Shown().back().Caption, LoadStr(811));
    EXPECT_EQ(Window.GetWZero(), (TWpz{1000, 2000, -400}));
    EXPECT_FALSE(s.Changed);
  }
}

TEST_F(WpzDlgsTest, RelativeCoordinatesTakeThePositionWithoutAReference) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsAbsCoords = 0;
  // No status bit is set, yet the position is taken. Negative X is fine here, while a typed X of
  // -1 mm in milling is refused.
  MachineAt(-400, 800, -80, 0);
  TWpzDlgState s;
  EXPECT_EQ(WpzDlgSetCurrent(s), 0);
  EXPECT_EQ(Window.GetWZero(), (TWpz{-400, 800, -80}));
}

TEST_F(WpzDlgsTest, ChangeCoordinatesReadsItsFieldsAndRefusesWhatIsNoNumber) {
  std::array<TWpzChangeField, 3> f = MakeWpzChangeFields();
  EXPECT_EQ(f[0].Text, "100.000");
  EXPECT_EQ(f[2].Text, "-10.000");
  // The field moves by the zero point's grid: 4 steps at 10 steps a millimetre are 0.4 mm.
  EXPECT_DOUBLE_EQ(f[0].Step, 0.4);
  EXPECT_DOUBLE_EQ(f[0].Max, 3000.0);
  EXPECT_DOUBLE_EQ(f[2].Min, -500.0);
  EXPECT_DOUBLE_EQ(f[2].Max, 0.0);
  const struct {
    const char* Name;
    std::array<std::string, 3> Texts;
    int Focus;
  } refused[] = {{"x", {"x", "1", "-1"}, 0},
                 {"empty y", {"1", "", "-1"}, 1},
                 {"z above 0", {"1", "1", "0.5"}, 2},
                 {"beyond 3000 mm", {"3000.5", "1", "-1"}, 0}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.Name);
    Ui.Answer(IDOK);
    const TWpzChangeResult r = WpzChangeOk(c.Texts);
    EXPECT_FALSE(r.Done);
    // Focus is the index of the field that was refused, so the dialog can put the cursor there.
    // Nothing is stored unless all three fields pass.
    EXPECT_EQ(r.Focus, c.Focus);
    EXPECT_EQ(Ui.Shown().back().Text, LoadStr(838));
    EXPECT_EQ(Window.GetWZero(), (TWpz{1000, 2000, -400}));
  }
  const TWpzChangeResult ok = WpzChangeOk({"12.5", " 3", "-2"});
  EXPECT_TRUE(ok.Done);
  // 12.5 mm is 125 steps, 3 mm is 60 and -2 mm is -80; the blank before the 3 does no harm. 125 is
  // not on the grid of 4 steps: the point is snapped when it is stored, not here.
  EXPECT_EQ(Window.GetWZero(), (TWpz{125, 60, -80}));
  EXPECT_EQ(Window.GetWZeroPrev(), (TWpz{1000, 2000, -400}));
  // Within the field's range but beyond the machine's: CheckWpzRange refuses with its message.
  Ui.Answer(IDOK);
  EXPECT_FALSE(WpzChangeOk({"-1", "3", "-2"}).Done);
  EXPECT_EQ(Ui.Shown().back().Text.substr(0, 21), "Workpiece zero point:");
  EXPECT_EQ(Window.GetWZero(), (TWpz{125, 60, -80}));
}

TEST_F(WpzDlgsTest, ChangeCoordinatesOutsideMillingKeepsTheZeroPointsZ) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsAbsCoords = 1;
  const std::array<TWpzChangeField, 3> f = MakeWpzChangeFields();
  EXPECT_FALSE(f[2].Enabled);
  EXPECT_EQ(f[2].Text, "");
  // The Z text is not even parsed while its field is off, so a word in it is no error and Z keeps
  // its -400 steps. 20 and 30 mm become 200 and 600.
  EXPECT_TRUE(WpzChangeOk({"20", "30", "whatever"}).Done);
  EXPECT_EQ(Window.GetWZero(), (TWpz{200, 600, -400}));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(WpzDlgsTest, AKeptZeroPointNeedsAControllerThatStillHoldsIt) {
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsAbsCoords = 0;
  MachineAt(0, 0, 0, 0);
  Ui.Answer(IDOK);
  // Without the status bit the controller has lost its point: the warning is shown and the answer
  // is false.
  EXPECT_FALSE(WpzWarnMayKeep());
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(575));
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  MachineAt(0, 0, 0, WPZ_HELD);
  EXPECT_TRUE(WpzWarnMayKeep());
  EXPECT_EQ(InfoRequests(), (std::vector<int>{MINF_RDPOS, MINF_RDPOS}));
  // Absolute coordinates keep the point without asking the machine.
  XOptions.IsAbsCoords = 1;
  EXPECT_TRUE(WpzWarnMayKeep());
  // The count stays at two, as the third call is decided by the options alone.
  EXPECT_EQ(InfoRequests().size(), 2u);
  EXPECT_EQ(Ui.Shown().size(), 1u);
}

}  // namespace
