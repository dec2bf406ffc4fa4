/*
 * Runs a magnet test as a sequence of probes from a table built out of the options. DoProbes is a
 * step function: a call that finds the engine idle and probes left stores the finished probe's
 * measurement, moves CurProbe on, sends the next parameters with MCMD_TEST and starts the
 * acquisition. BuildProbeTable has to fill the table first, since its size decides where the
 * sequence ends. Position, results and flags live in gMgTest, where the status text finds them
 * too.
 */
#include "link/mgtest/mg_probes.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/log/log.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/texts/string_table.h"
#include "common/units/units.h"
#include "link/mgtest/mg_test_engine.h"
#include "link/modal/modal_mcmd.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int TEXT_TEST = 205;
constexpr int TEXT_TURN_KNOB = 210;
constexpr int TEXT_PREPARING = 212;
constexpr int TEXT_NO_DATA = 225;
constexpr int TEXT_WEAK = 227;
constexpr int T_IMP_PREPARE = 20;
constexpr int T_IMP_PROBE = 80;
constexpr int PREPARE_RUN_MS = 1300;
constexpr int PROBE_RUN_MS = 1500;
constexpr int PREPARE_F = 800;
constexpr uint32_t CHECK_MIN_RUN_MS = 500;
constexpr double ZERO_EPS = 1e-4;

// Divides raw amplitudes for display; 1000 takes over when the scale is zero or negative, so the
// divisor is always positive.
double AmpUnit() { return gAmpScale.Scale > 0 ? gAmpScale.Scale : 1000.0; }

std::string Format(const char* format, auto... args) {
  char text[512];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// For the test text the loaded string is itself the format, so its placeholders must match two
// integers, two doubles and a string in this order. A sweep's first entry only prepares, so a
// table of 4 shows 3 as its last number. CurProbe must be a valid index here; ShowProbeStatus
// checks that.
std::string ProbeText(const TMgTest& t, int id) {
  if (id != TEXT_TEST) return LoadStr(id);
  const TMgTestOpt& o = XOptions.MgTestOpt;
  std::string range;
  if (o.CurMgTest == 1)
    range = Format("%.3lf..%.3lf, delta = %.3lf", o.ATrans_A0 / AmpUnit(), o.ATrans_A1 / AmpUnit(),
                   o.ATrans_Da / AmpUnit());
  else if (o.CurMgTest == 2)
    range = Format("%.1lf..%.1lf, delta = %.1lf", o.FTrans_F0 / 10.0, o.FTrans_F1 / 10.0,
                   o.FTrans_Df / 10.0);
  const TMgProbe& p = t.Probes[static_cast<size_t>(t.CurProbe)];
  const std::string format = LoadStr(TEXT_TEST);
  return Format(format.c_str(), t.CurProbe, static_cast<int>(t.Probes.size()) - 1, p.f / 10.0,
                p.a / AmpUnit(), range.c_str());
}

bool HasProbe(const TMgTest& t) {
  return t.CurProbe >= 0 && t.CurProbe < static_cast<int>(t.Probes.size());
}

}  // namespace

double MgSensorScale() {
  const uint32_t prec = static_cast<uint32_t>(gWorkThread.Blocks.TSensorPrec.load());
  return prec ? prec / 4096.0 : 1.0;
}

void TMgTest::BuildProbeTable() {
  Probes.clear();
  CurProbe = -1;
  const TMgTestOpt& o = XOptions.MgTestOpt;
  if (o.CurMgTest == 0) {
    // The single probe of test 0 has no time limit: it runs until the engine is stopped.
    Probes.push_back({MG_MODE_FA, o.AMax_F, o.AMax_A, T_IMP_PROBE, -1, TEXT_TURN_KNOB});
    return;
  }
  if (o.CurMgTest != 1 && o.CurMgTest != 2) return;
  const bool amplitudes = o.CurMgTest == 1;
  const int step = amplitudes ? o.ATrans_Da : o.FTrans_Df;
  const int span = amplitudes ? o.ATrans_A1 - o.ATrans_A0 : o.FTrans_F1 - o.FTrans_F0;
  // A step of 0 or a span against the step's direction leaves the sweep at its first value.
  const int n = step != 0 && span / step > 0 ? span / step : 0;
  // Room for the preparing probe and n + 1 sweep values. From 100 to 350 by 100, n is 250 / 100 =
  // 2, giving 100, 200 and 300; the end value is reached only when the step divides the span.
  Probes.reserve(static_cast<size_t>(n) + 2);
  Probes.push_back({MG_MODE_NOPULSE, PREPARE_F, GetDefaultAmpByPwr(XOptions.Pwr), T_IMP_PREPARE,
                    PREPARE_RUN_MS, TEXT_PREPARING});
  for (int c = 0; c <= n; ++c) {
    const int f = amplitudes ? o.ATrans_F : o.FTrans_F0 + c * o.FTrans_Df;
    const int a = amplitudes ? o.ATrans_A0 + c * o.ATrans_Da : o.FTrans_A;
    Probes.push_back({MG_MODE_FA, f, a, T_IMP_PROBE, PROBE_RUN_MS, TEXT_TEST});
  }
}

bool TMgTest::CheckProbeResult(bool signal) {
  if (!IsSettling()) {
    const double period = TimePerSampleMs();
    // The engine publishes a period of 0 when bytes stop or come too slowly, which falls below
    // this range and so counts as no data.
    if (period < 0.001 || period > 5.0) {
      NoData = true;
      return false;
    }
  }
  if (XOptions.MgTestOpt.CurMgTest != 0) return true;
  IsMagnetWeak = signal && std::fabs(Amp() / MgSensorScale()) <= 1.0;
  return !IsMagnetWeak;
}

void TMgTest::ShowProbeStatus(int textId) {
  if (!StatusWindow) return;
  int id = textId;
  if (id == 0) {
    if (IsNoData())
      id = TEXT_NO_DATA;
    else if (IsMagnetWeak)
      id = TEXT_WEAK;
    else if (HasProbe(*this))
      id = Probes[static_cast<size_t>(CurProbe)].TextId;
    else
      return;
  }
  if (id == TEXT_TEST && !HasProbe(*this)) return;
  const std::string text = ProbeText(*this, id);
  if (StatusWindow->Text() != text) StatusWindow->SetText(text);
}

int StartMgTestCmd(int faCmd, int f, int a, int tImp, int tReq, int isMgUp) {
  TFACtl& c = gMgTest.FACtl;
  c.fa_cmd = static_cast<uint16_t>(faCmd);
  c.f = static_cast<uint16_t>(f);
  c.a = static_cast<uint16_t>(a);
  c.t_imp = static_cast<uint32_t>(tImp);
  c.t_req = static_cast<uint32_t>(tReq);
  c.is_mg_up = static_cast<uint16_t>(isMgUp);
  if (gMgTest.Runner.RunTestCmd) return gMgTest.Runner.RunTestCmd();
  return DoModalMCmd(MCMD_TEST, MODAL_SHOW_ERROR, MX_PORT_OF_OPTIONS, -1);
}

bool DoProbes(bool init) {
  TMgTest& t = gMgTest;
  const TMgTestOpt& o = XOptions.MgTestOpt;
  if (init) t.CurProbe = -1;
  const int count = static_cast<int>(t.Probes.size());
  if (!t.IsIdle() || t.CurProbe >= count) {
    // Test 0 is judged while it still runs: the outcome goes to the flags and the status text, and
    // the return value stays true.
    if (o.CurMgTest == 0 && t.RunTimeMs() >= CHECK_MIN_RUN_MS) {
      const bool signal = !HasProbe(t) || t.Probes[static_cast<size_t>(t.CurProbe)].fa_cmd != 1;
      t.CheckProbeResult(signal);
      t.ShowProbeStatus(0);
    }
    return true;
  }
  if (IsLogOn()) {
    char line[80];
    std::snprintf(line, sizeof line, "DoProbes(IsInit=%d): CurProbe=%d\n", init ? 1 : 0,
                  t.CurProbe);
    gWorkThread.LogUi(line);
  }
  if (!init && HasProbe(t)) {
    if (std::fabs(t.Low()) < ZERO_EPS && std::fabs(t.High()) < ZERO_EPS) {
      --t.CurProbe;  // nothing was measured: the probe runs again
    } else {
      TMgProbe& p = t.Probes[static_cast<size_t>(t.CurProbe)];
      const double s = MgSensorScale();
      p.Low = t.Low() / s;
      p.High = t.High() / s;
      p.Amp = (t.High() - t.Low()) / s;
      p.MeanAmp = t.MeanAmp() / s;
      // A failed probe returns before CurProbe moves, so the sequence stays on it and its results
      // remain in the table.
      if (!t.CheckProbeResult(p.fa_cmd != 1)) return false;
    }
  }
  ++t.CurProbe;
  if (t.CurProbe >= count) return true;
  const TMgProbe& p = t.Probes[static_cast<size_t>(t.CurProbe)];
  t.ShowProbeStatus(p.TextId);
  // The command has to end before the acquisition begins, because Start waits for the work thread
  // to be free.
  const int result = StartMgTestCmd(p.fa_cmd, p.f, p.a, p.t_imp, o.MgTreq, o.IsMgUp);
  if (result) {
    const uint32_t runMs = p.RunMs < 0 ? MG_NO_TIME_LIMIT : static_cast<uint32_t>(p.RunMs);
    if (t.Runner.StartThread)
      t.Runner.StartThread(runMs);
    else
      t.Start(runMs);
  } else if (gWorkThread.Results.MCmdExitCode != EXIT_DONE) {
    t.IsCmdFailed = true;
  }
  return result != 0;
}
