// The probe table and the probe sequence of the magnet tests, with the machine's side scripted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "link/mgtest/mg_probes.h"
#include "link/mgtest/mg_test_engine.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

namespace {

// Changes counts calls of SetText, even with an equal text, so a test can tell whether the caller
// compared the text before setting it.
class TTextSink final : public IMgStatusWindow {
 public:
  std::string Text() const override { return Value; }
  void SetText(const std::string& text) override {
    Value = text;
    ++Changes;
  }
  std::string Value;
  int Changes = 0;
};

class MgProbesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWorkThread.Reset();
    gWorkThread.Blocks.TSensorPrec = 4096;
    XOptions.MgTestOpt.SetDefaults(false);
    gMgTest.Reset(true);
    gMgTest.StatusWindow = &Sink;
    // Stands in for the modal TEST command: it keeps a copy of the parameters as they were at the
    // moment of sending and leaves the exit code in Results. Only EXIT_DONE gives 1, so a test
    // makes the command fail by changing CmdExit.
    gMgTest.Runner.RunTestCmd = [this] {
      Sent.push_back(gMgTest.FACtl);
      gWorkThread.Results.MCmdExitCode = CmdExit;
      return CmdExit == EXIT_DONE ? 1 : 0;
    };
    // No thread is started; only the requested run time is noted. The samples come from Measured
    // instead, on the test's own thread.
    gMgTest.Runner.StartThread = [this](uint32_t runMs) {
      Runs.push_back(runMs);
      return true;
    };
  }
  void TearDown() override {
    // gMgTest is global and outlives the fixture, while the runner's lambdas capture this and
    // StatusWindow points at a member. Both must be detached before the fixture is destroyed.
    gMgTest.Runner = {};
    gMgTest.StatusWindow = nullptr;
    gMgTest.Probes.clear();
    gMgTest.Reset(true);
    gWorkThread.Reset();
  }
  // The probe just ended with this window measured (raw units).
  void Measured(int low, int high) {
    // Clears the last probe's measurement but keeps FACtl, since false leaves the parameters
    // alone.
    gMgTest.Reset(false);
    uint32_t t = 0;
    gMgTest.TakeByte(true, static_cast<uint8_t>(low), t);
    // The jump passes the 500 ms settling time in one step. The 300 bytes that follow, one a
    // millisecond, then cover one 250 ms window but not a second. Values passed in must lie less
    // than the default delta limit of 60 apart, or each step would restart the window and nothing
    // would be published.
    t += 500;
    // Alternate between the two values a byte a millisecond until a window is published.
    for (int i = 0; i < 300; ++i)
      gMgTest.TakeByte(true, static_cast<uint8_t>(i % 2 ? high : low), t++);
  }

  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TTextSink Sink;
  std::vector<TFACtl> Sent;
  std::vector<uint32_t> Runs;
  int CmdExit = EXIT_DONE;
};

TEST_F(MgProbesTest, TheTablesOfTheThreeTests) {
  TMgTestOpt& o = XOptions.MgTestOpt;
  struct TCase {
    const char* Name;
    int Test;
    size_t Probes;
  };
  // The sweeps hold one preparation probe and then both ends of the span: amplitudes 2000 to 10000
  // by 100 give 81 + 1 = 82, frequencies 500 to 4000 by 5 give 701 + 1 = 702. An unknown test
  // gives an empty table.
  for (const TCase& c : {TCase{"oscillation", 0, 1}, TCase{"amplitudes", 1, 82},
                         TCase{"frequencies", 2, 702}, TCase{"unknown", 3, 0}}) {
    SCOPED_TRACE(c.Name);
    o.CurMgTest = c.Test;
    gMgTest.BuildProbeTable();
    EXPECT_EQ(gMgTest.Probes.size(), c.Probes);
    EXPECT_EQ(gMgTest.CurProbe, -1);
  }
  o.CurMgTest = 0;
  gMgTest.BuildProbeTable();
  const TMgProbe& osc = gMgTest.Probes[0];
  EXPECT_EQ(osc.fa_cmd, MG_MODE_FA);
  EXPECT_EQ(osc.f, o.AMax_F);
  EXPECT_EQ(osc.a, o.AMax_A);
  EXPECT_EQ(osc.t_imp, 80);
  EXPECT_EQ(osc.RunMs, -1);
  EXPECT_EQ(osc.TextId, 210);

  o.CurMgTest = 1;
  gMgTest.BuildProbeTable();
  const TMgProbe& prep = gMgTest.Probes[0];
  EXPECT_EQ(prep.fa_cmd, MG_MODE_NOPULSE);
  EXPECT_EQ(prep.f, 800);
  EXPECT_EQ(prep.t_imp, 20);
  EXPECT_EQ(prep.RunMs, 1300);
  EXPECT_EQ(prep.TextId, 212);
  EXPECT_EQ(gMgTest.Probes[1].a, 2000);
  EXPECT_EQ(gMgTest.Probes[81].a, 10000);
  EXPECT_EQ(gMgTest.Probes[81].f, o.ATrans_F);
  EXPECT_EQ(gMgTest.Probes[81].RunMs, 1500);

  o.CurMgTest = 2;
  gMgTest.BuildProbeTable();
  EXPECT_EQ(gMgTest.Probes[1].f, 500);
  EXPECT_EQ(gMgTest.Probes[701].f, 4000);
  EXPECT_EQ(gMgTest.Probes[701].a, o.FTrans_A);

  // A step of 0 or one against the span gives the first value alone, never a division by 0.
  o.CurMgTest = 1;
  // Two probes remain: the preparation and the first amplitude.
  o.ATrans_Da = 0;
  gMgTest.BuildProbeTable();
  EXPECT_EQ(gMgTest.Probes.size(), 2u);
  o.ATrans_Da = -100;
  gMgTest.BuildProbeTable();
  EXPECT_EQ(gMgTest.Probes.size(), 2u);
}

TEST_F(MgProbesTest, ASweepSendsEachProbeAndRepeatsOneThatMeasuredNothing) {
  XOptions.MgTestOpt.CurMgTest = 1;
  XOptions.MgTestOpt.ATrans_A1 = 2200;  // preparation and three amplitudes
  XOptions.MgTestOpt.MgTreq = 250;
  XOptions.MgTestOpt.IsMgUp = 1;
  gMgTest.BuildProbeTable();
  ASSERT_EQ(gMgTest.Probes.size(), 4u);
  // True starts the sequence at probe 0. Each later call with false judges the probe just
  // measured, stores its amplitude and sends the next one.
  ASSERT_TRUE(DoProbes(true));
  ASSERT_EQ(Sent.size(), 1u);
  EXPECT_EQ(Sent[0].fa_cmd, MG_MODE_NOPULSE);
  EXPECT_EQ(Sent[0].t_req, 250u);
  EXPECT_EQ(Sent[0].is_mg_up, 1);
  EXPECT_EQ(Runs, (std::vector<uint32_t>{1300}));
  EXPECT_EQ(Sink.Value, "Preparing test...");

  Measured(100, 140);
  ASSERT_TRUE(DoProbes(false));
  ASSERT_EQ(Sent.size(), 2u);
  EXPECT_EQ(Sent[1].a, 2000);
  EXPECT_EQ(gMgTest.Probes[0].Amp, 40) << "TSensorPrec 4096: raw units are sensor units";
  // The preparation is not counted, hence 1/3 for index 1. F is shown in tenths (800 as 80.0) and
  // A in thousandths (2000 as 2.000).
  EXPECT_EQ(Sink.Value, "Test (1/3): F = 80.0, A = 2.000...\nRange: 2.000..2.200, delta = 0.100");

  // Both values 0: nothing measured, the same probe again.
  Measured(0, 0);
  ASSERT_TRUE(DoProbes(false));
  ASSERT_EQ(Sent.size(), 3u);
  EXPECT_EQ(Sent[2].a, 2000);
  EXPECT_EQ(gMgTest.CurProbe, 1);

  Measured(100, 150);
  // The raw amplitude is scaled by 4096 / TSensorPrec when the probe is stored: 50 * 4096 / 8192 =
  // 25.
  gWorkThread.Blocks.TSensorPrec = 8192;
  ASSERT_TRUE(DoProbes(false));
  EXPECT_EQ(gMgTest.Probes[1].Amp, 25) << "halved by a TSensorPrec of 8192";
  EXPECT_EQ(Sent.back().a, 2100);
  Measured(100, 150);
  ASSERT_TRUE(DoProbes(false));
  Measured(100, 150);
  ASSERT_TRUE(DoProbes(false));
  EXPECT_EQ(gMgTest.CurProbe, 4) << "every probe done";
  // Five commands for four probes: the preparation, 2000 twice because of the repeat, 2100 and
  // 2200.
  EXPECT_EQ(Sent.size(), 5u);
  ASSERT_TRUE(DoProbes(false));
  EXPECT_EQ(Sent.size(), 5u) << "nothing more is sent";
}

TEST_F(MgProbesTest, AProbeWithoutASampleRateFailsAndStaysTheCurrentOne) {
  XOptions.MgTestOpt.CurMgTest = 2;
  XOptions.MgTestOpt.FTrans_F1 = 510;
  gMgTest.BuildProbeTable();
  ASSERT_TRUE(DoProbes(true));
  // The last byte comes at tick 799, so the silent polls from 2000 on are past the 800 ms after
  // which the rate drops to 0.
  Measured(100, 140);
  // Settled, yet slower than 5 ms a sample: no data.
  for (uint32_t t = 2000; t < 4000; t += 40) gMgTest.TakeByte(false, 0, t);
  EXPECT_FALSE(DoProbes(false));
  EXPECT_TRUE(gMgTest.IsNoData());
  EXPECT_EQ(gMgTest.CurProbe, 0);
  EXPECT_FALSE(DoProbes(false)) << "checked again, not passed";
  // Only the preparation was ever sent: a failed check neither moves on nor repeats the command.
  EXPECT_EQ(Sent.size(), 1u);
}

TEST_F(MgProbesTest, ACommandThatFailsMarksTheStartUnlessItEndedDone) {
  XOptions.MgTestOpt.CurMgTest = 0;
  gMgTest.BuildProbeTable();
  CmdExit = EXIT_ERROR;
  EXPECT_FALSE(DoProbes(true));
  EXPECT_TRUE(gMgTest.IsCmdFailed);
  // The acquisition must not start for parameters the controller did not take.
  EXPECT_TRUE(Runs.empty());
}

TEST_F(MgProbesTest, TheStatusTextChangesOnlyWhenItDiffers) {
  XOptions.MgTestOpt.CurMgTest = 0;
  gMgTest.BuildProbeTable();
  gMgTest.ShowProbeStatus(212);
  gMgTest.ShowProbeStatus(212);
  EXPECT_EQ(Sink.Changes, 1);
  gMgTest.StatusWindow = nullptr;
  gMgTest.ShowProbeStatus(225);  // no window: nothing to do
  // The sink still holds the first text, as it was detached before 225 was asked for.
  EXPECT_EQ(Sink.Value, LoadStr(212));
}

}  // namespace
