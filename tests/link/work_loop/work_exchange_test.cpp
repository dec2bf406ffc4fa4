// The working-state exchange (GET answered with HS_WORK) byte for byte through the COM link to
// a scripted controller: the changed values of vector, milling and raster jobs both ways, the
// spindle load, and what a failed exchange leaves behind (nothing).

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "document/seams/null/core/null_relief_flag_services.h"
#include "document/seams/null/core/null_spindle_load_services.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "link/exchange/get_exchange.h"
#include "link/exchange/mx_protocol.h"
#include "link/wire/tone_tables.h"
#include "link/work_loop/work_state_steps.h"
#include "link/work_loop_fixture.h"
#include "support/installed_seam.h"
#include "trace/scan_timer_period.h"
#include "trace/trace_kinds.h"

namespace {

// Drives ProcessCmdPcGet(HS_WORK) through whole exchanges with a scripted controller. Each
// exchange runs in a fixed order: the machine's state record, the PC's control word, any values
// the PC announced in it, then the machine's mask and the values that mask announces. A test
// prepares the global worker, queues the controller's side, calls Run and compares the blocks
// sent, the log text and the worker's fields. Since the worker is shared by all cases, NewCase
// resets it and Restart separates one exchange from the next. Failure tests take a snapshot with
// Kept and demand that it is unchanged afterwards.
const TMxState kState{1000, -2000, 300, 150, 55, 0x2000, 0, 0};

TBytes WorkingStateBytes(const TMxState& s) {
  TBytes b(MX_STATE_SIZE);
  EncodeMxState(s, b.data());
  return b;
}
TBytes Words(std::initializer_list<uint32_t> words) {
  TBytes out;
  for (uint32_t w : words) {
    const TBytes b = Le32Bytes(w);
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}
// The controller's side up to the PC's control word: the state record, and the word taken.
void StateAndWord(TScriptedController& s) {
  s.SendBlock(WorkingStateBytes(kState));
  s.ExpectBlock(4);
  s.SendAck();
}
TBytes Halves(std::initializer_list<uint16_t> halves) {
  TBytes out;
  for (uint16_t h : halves) {
    out.push_back(static_cast<uint8_t>(h));
    out.push_back(static_cast<uint8_t>(h >> 8));
  }
  return out;
}

class TSpindleLoadRecorder final : public TNullSpindleLoadServices {
 public:
  // The return value is deliberately different from the argument, while Bases keeps the percentage
  // as it was passed: 150 is recorded as 150 and answered with 300.
  int SetSpindleLoadBase(int percent) override {
    Bases.push_back(percent);
    return percent * 2;
  }
  void AddSpindleLoadSample(const TSpindleLoadState& s) override { Samples.push_back(s); }
  std::vector<int> Bases;
  std::vector<TSpindleLoadState> Samples;
};

class TReliefFlag final : public TNullReliefFlagServices {
 public:
  void SetReliefDetail61() override { ++Count; }
  int Count = 0;
};

class WorkExchangeTest : public TWorkLoopFixture {
 public:
  void SetUp() override {
    TWorkLoopFixture::SetUp();
    NewCase();
  }
  // The worker as every case starts: a vector command with its work layer.
  void NewCase() {
    TWorkThread& w = gWorkThread;
    w.Reset();
    w.Command.MCmd = MCMD_VECTOR;
    // Reset comes first, then a fresh layer is put in place, so material values from an earlier
    // case cannot leak in. The tests write through w.WorkLyr without checking it and rely on this.
    w.WorkLyr.emplace();
  }
  // The GET's exchange after the state byte; the controller first sends the state record.
  void Run() { ProcessCmdPcGet(HS_WORK); }
  void SendState(const TMxState& s = kState) { Sim.SendBlock(WorkingStateBytes(s)); }
  // The PC's word and the controller's ack.
  void TakeWord() {
    Sim.ExpectBlock(4);
    Sim.SendAck();
  }
  // A whole exchange in which the machine, having taken the PC's word, reports the mask of its
  // changed values and then the values (none when empty).
  void MachineReports(uint32_t mask, const TBytes& values = {}, const TMxState& state = kState) {
    // The whole script is queued before Run, in the order the worker consumes it. The values are a
    // block of their own behind the mask; with an empty list the worker must finish, or refuse the
    // mask, without waiting for them.
    SendState(state);
    TakeWord();
    Sim.SendBlock(Le32Bytes(mask));
    if (!values.empty()) Sim.SendBlock(values);
    Run();
    Settle();
  }
  void VectorLayer() {
    TWorkThread& w = gWorkThread;
    w.Command.TaskTraceId = TR_VEC;
    w.Command.IsVecWork = true;
    w.Command.IsVecLyrWork = true;
  }
  void Milling() {
    TWorkThread& w = gWorkThread;
    w.Opt.Mode = MD_MILL;
    w.Command.TaskTraceId = TR_VEC;
    w.Command.IsVecWork = true;
  }
  void Raster(bool laser) {
    TWorkThread& w = gWorkThread;
    w.Command.MCmd = MCMD_ENGRAVE;
    w.Command.TaskTraceId = TR_BMP;
    w.Opt.IsLaserEngrave = laser ? 1 : 0;
  }

 protected:
  // What the worker keeps of an exchange, to compare before and after a failure.
  struct TKept {
    TWorkStatus Status;
    TPauseBlock Pause;
    TMCmdBlock Block;
    int PcMask;
    int MxMask;
    int32_t Ovr;
    int32_t Power;
    int32_t A1;
    bool operator==(const TKept&) const = default;
  };
  TKept Kept() {
    const TWorkThread& w = gWorkThread;
    // The braces fill TKept by position. Without a work layer the amplitude counts as 0, so a
    // snapshot can be taken for any command.
    return {w.WorkStatus,         w.PauseBlock,
            w.CmdBlock,           w.Loop.MThPcMask,
            w.Loop.MxChangeMask,  w.Loop.ReportedOvr,
            w.Loop.ReportedPower, w.WorkLyr ? w.WorkLyr->Material.AC_A.SetP_A1 : 0};
  }

  TNullToolpathServices Toolpath;
  TInstalledSeam<IToolpathServices> ToolpathInstalled{gToolpathServices, &Toolpath};
  TSpindleLoadRecorder SpindleLoad;
  TInstalledSeam<ISpindleLoadServices> SpindleLoadInstalled{gSpindleLoadServices, &SpindleLoad};
  TReliefFlag Relief;
  TInstalledSeam<IReliefFlagServices> ReliefInstalled{gReliefFlagServices, &Relief};
};

}  // namespace

// MTH_SPEED pending in MThPcMask makes the PC send its values, and what it sends depends on the
// job. The control word is 0x804 in each case: 4 for MTH_SPEED and 0x800 for the pause request.
// After the acknowledgement the values stand in the command block, and both the pending mask and
// the pause request are cleared.
TEST_F(WorkExchangeTest, ThePcSendsItsNewValuesToAVectorJob) {
  struct {
    const char* What;
    void (WorkExchangeTest::*Setup)();
    bool Contour;
    TBytes Values;
    int32_t Ovr, F, AP;
  } cases[] = {
      // A vector layer: the material's override and power, whole.
      {"vector layer", &WorkExchangeTest::VectorLayer, false, Words({80, 300, 5000}), 80, 300,
       5000},
      // Milling: the override of the options alone.
      {"milling", &WorkExchangeTest::Milling, false, Words({70}), 70, 300, 7},
      // A contour: the command block's override alone.
      {"contour", nullptr, true, Words({100}), 100, 300, 7},
  };
  for (const auto& c : cases) {
    TWorkThread& w = gWorkThread;
    NewCase();
    w.WorkLyr->Material.VecOverride = 80;
    // VecP and VecA differ so that the choice shows: with IsLaserEngrave set, the third value of
    // the vector layer is the power 5000 and not 2000.
    w.WorkLyr->Material.VecP = 5000;
    w.WorkLyr->Material.VecA = 2000;
    w.Command.IsLaserEngrave = true;
    w.Opt.MillVOvrPercent = 70;
    if (c.Setup) (this->*c.Setup)();
    if (c.Contour) w.Command.TaskTraceId = TR_CONT;
    // The block starts with values unlike the material's and the options'. Milling therefore ends
    // with override 70 but keeps F 300 and AP 7, as it sends the override alone, and a contour
    // sends back the 100 already here.
    w.CmdBlock.Ovr = 100;
    w.CmdBlock.F = 300;
    w.CmdBlock.AP = 7;
    w.Loop.MThPcMask = MTH_SPEED;
    w.PauseBlock.IsPauseReq = 1;
    SendState();
    TakeWord();
    Sim.ExpectBlock(c.Values.size());
    Sim.SendAck();
    Run();
    EXPECT_EQ(Blocks(), (std::vector<TBytes>{Le32Bytes(0x804), c.Values})) << c.What;
    EXPECT_TRUE(IsMxLinkSound()) << c.What;
    EXPECT_EQ(w.CmdBlock.Ovr, c.Ovr) << c.What;
    EXPECT_EQ(w.CmdBlock.F, c.F) << c.What;
    EXPECT_EQ(w.CmdBlock.AP, c.AP) << c.What;
    EXPECT_EQ(w.Loop.MThPcMask, 0) << c.What;
    EXPECT_EQ(w.PauseBlock.IsPauseReq, 0) << c.What;
    EXPECT_EQ(w.WorkStatus.State, kState) << c.What;
    // The log names all three values of the command block even when only the override was sent.
    EXPECT_EQ(w.Loop.CmdLog.Extra, ", MThPcMask=0x0004, MillFA.ovr=" + std::to_string(c.Ovr) +
                                       ", MillFA.f=300, MillFA.a_p=" + std::to_string(c.AP) + "\n")
        << c.What;
    Restart();
  }
}

TEST_F(WorkExchangeTest, TheMachineReportsItsChangedValues) {
  // Milling: the override, and the spindle code and speed go into the command block.
  TWorkThread& w = gWorkThread;
  Milling();
  w.CmdBlock.Ovr = 100;
  w.CmdBlock.F = 9000;
  // The upper half holds the delay and the lower half the spindle code: 0x01F4 is 500 and 0x43
  // stands for M03.
  w.CmdBlock.AP = 0x01F40043;  // M03, 500 ms
  MachineReports(MTH_SPEED, Words({120, 15000, 0x00C80044}));  // M04, 200 ms
  EXPECT_EQ(Blocks(), std::vector<TBytes>{Le32Bytes(0)});
  EXPECT_TRUE(IsMxLinkSound());
  EXPECT_EQ(w.CmdBlock.Ovr, 120);
  EXPECT_EQ(w.Loop.ReportedOvr, 120);
  EXPECT_EQ(w.CmdBlock.F, 15000);
  // Only the low part of the reported 0x00C80044 is taken over. The upper half stays 0x01F4, so
  // the block keeps 500 ms although the log shows the 200 ms the machine sent.
  EXPECT_EQ(w.CmdBlock.AP, 0x01F40044);  // the spindle code; the block keeps its delay
  // In milling the third value is a spindle word and no power, so INT_MAX is left here instead of
  // a number that could pass for one.
  EXPECT_EQ(w.Loop.ReportedPower, INT_MAX);
  EXPECT_EQ(w.Loop.MxChangeMask, MTH_SPEED);
  EXPECT_EQ(w.Loop.CmdLog.Extra,
            ", TmpMThMxMask=0x04, MillFA: ovr=120, { f=15000, a_p=13107268}; "
            "{ spnd_m=M04, spnd_s=15000, tdelay_ms=200 }\n");
  Restart();

  // A vector layer: a changed power is reported; an unchanged override is not.
  NewCase();
  VectorLayer();
  w.Command.IsLaserEngrave = true;
  // The reported 600 has to stay within this limit, otherwise the exchange would end as a protocol
  // error before the power is looked at.
  w.Opt.MillMarkFMax = 8000;
  w.CmdBlock.Ovr = 100;
  w.CmdBlock.F = 500;
  w.CmdBlock.AP = 4000;
  MachineReports(MTH_SPEED, Words({100, 600, 4500}));
  EXPECT_TRUE(IsMxLinkSound());
  EXPECT_EQ(w.CmdBlock.AP, 4500);
  EXPECT_EQ(w.Loop.ReportedPower, 4500);
  // The reported override 100 equals the block's, so ReportedOvr keeps the 0 it had after the
  // reset.
  EXPECT_EQ(w.Loop.ReportedOvr, 0);
  // The machine's 600 is accepted but not stored; for a vector layer the block keeps its own F.
  EXPECT_EQ(w.CmdBlock.F, 500);
  Restart();

  // Nothing changed at the machine: only the mask comes.
  NewCase();
  Milling();
  MachineReports(0);
  EXPECT_TRUE(IsMxLinkSound());
  EXPECT_EQ(w.Loop.MxChangeMask, 0);
  EXPECT_EQ(w.WorkStatus.State, kState);
}

// Two tables are pending, yet one exchange carries only one. The first control word is 3 and names
// both, but only table 0 follows and only its bit is cleared; the second word is 2 and table 1
// follows. The loop does not call NewCase, because the second pass lives on the bit the first one
// left in MThPcMask.
TEST_F(WorkExchangeTest, ARasterJobSendsOneToneTableAtATime) {
  TWorkThread& w = gWorkThread;
  Raster(true);
  TMaterial& m = w.WorkLyr->Material;
  TAmpTable& a = m.AC_A.MakeTable();
  TAmpTable& p = m.AC_P.MakeTable();
  for (int i = 0; i < AMP_TABLE_LEN; ++i) {
    // The two ramps run in opposite directions with different steps, 10000, 9990, 9980 against 0,
    // 30, 60, so a table built from the wrong curve would not match.
    a[static_cast<size_t>(i)] = 10000 - i * 10;
    p[static_cast<size_t>(i)] = i * 30;
  }
  TBytes tables[2];
  for (int n = 0; n < 2; ++n) {
    tables[n].resize(TONE_TABLE_BYTES);
    BuildToneTable(&m, true, n, tables[n].data());
  }
  w.Loop.MThPcMask = MTH_TONES0 | MTH_TONES1;
  // Both changed: table 0 now, table 1 in the next exchange.
  for (int n = 0; n < 2; ++n) {
    SendState();
    TakeWord();
    Sim.ExpectBlock(TONE_TABLE_BYTES);
    Sim.SendAck();
    Run();
    const uint32_t control = n == 0 ? 3 : 2;
    EXPECT_EQ(Blocks(), (std::vector<TBytes>{Le32Bytes(control), tables[n]})) << n;
    EXPECT_TRUE(IsMxLinkSound()) << n;
    EXPECT_EQ(w.Loop.MThPcMask, n == 0 ? static_cast<int>(MTH_TONES1) : 0) << n;
    // The worker's buffer holds the tables one behind the other, table n at n * TONE_TABLE_BYTES,
    // so sending the second must not overwrite the first.
    EXPECT_TRUE(std::equal(tables[n].begin(), tables[n].end(),
                           w.Blocks.ToneTables.begin() + n * TONE_TABLE_BYTES))
        << n;
    EXPECT_EQ(w.Loop.CmdLog.Extra, n == 0 ? ", MThPcMask=0x03, TmpMThPcMask=0x0003, Tix=0\n"
                                          : ", MThPcMask=0x02, TmpMThPcMask=0x0002, Tix=0\n");
    Restart();
  }
}

TEST_F(WorkExchangeTest, ARasterJobSendsANewScanTimerPeriod) {
  TWorkThread& w = gWorkThread;
  Raster(false);
  w.WorkLyr->Material.F = 5000;
  w.WorkLyr->Material.CpStep = 1600;
  const int tix = GetScanTimerPeriod(&w.WorkLyr->Material, TR_BMP, w.Opt);
  ASSERT_GT(tix, 0);
  // One more than the computed period makes it count as changed. With an equal value there would
  // be nothing to send, as the surface scan below shows.
  w.CmdBlock.Kind[0] = tix + 1;
  w.Loop.MThPcMask = MTH_SPEED;
  w.PauseBlock.IsPauseReq = 1;
  SendState();
  TakeWord();
  // The second word taken is the period itself, which is a four-byte block like the control word
  // before it.
  TakeWord();
  Run();
  EXPECT_EQ(Blocks(), (std::vector<TBytes>{Le32Bytes(0x804), Le32Bytes(tix)}));
  EXPECT_EQ(w.CmdBlock.Kind[0], tix);
  EXPECT_EQ(w.Loop.MThPcMask, 0);
  EXPECT_EQ(w.PauseBlock.IsPauseReq, 0);
  Restart();

  // A surface scan sends no period that did not change; the request is dropped.
  w.Command.MCmd = MCMD_SURF;
  w.CmdBlock.Kind[0] = tix;
  w.Loop.MThPcMask = MTH_SPEED;
  MachineReports(0);
  // The control word is 0 although MTH_SPEED was pending: the bit is dropped before the word is
  // made, so the controller does not wait for a period that never comes.
  EXPECT_EQ(Blocks(), std::vector<TBytes>{Le32Bytes(0)});
  EXPECT_TRUE(IsMxLinkSound());
  EXPECT_EQ(w.Loop.MThPcMask, 0);
}

// The machine always sends four 16-bit limits, and the mask decides which of them reach the
// material. For a laser, bit 0 stands for the energy pair and bit 1 for the power pair: mask 2
// with {200, 9000, 300, 8000} stores 300 and 8000 but leaves the energy at 0. For impact the first
// pair is the amplitude, and frequency and color are looked for in the log only. The log shows all
// four numbers whatever the mask.
TEST_F(WorkExchangeTest, TheMachinesIntensityLimitsGoIntoTheMaterial) {
  struct {
    const char* What;
    bool Laser;
    bool Diode;
    uint32_t Mask;
    TBytes DspFA;
    int32_t A1, AMax, P1, PMax;
    std::string Log;
  } cases[] = {
      {"laser energy and power", true, false, 3, Halves({200, 9000, 300, 8000}), 200, 9000, 300,
       8000, ", TmpMThMxMask=0x03, DspFA = { e1=200, emax=9000, p1=300, pmax=8000 }\n"},
      {"laser power only", true, false, 2, Halves({200, 9000, 300, 8000}), 0, 0, 300, 8000,
       ", TmpMThMxMask=0x02, DspFA = { e1=200, emax=9000, p1=300, pmax=8000 }\n"},
      {"diode laser: no energy check", true, true, 2, Halves({0, 0, 300, 8000}), 0, 0, 300, 8000,
       ", TmpMThMxMask=0x02, DspFA = { e1=0, emax=0, p1=300, pmax=8000 }\n"},
      {"impact", false, false, 5, Halves({1500, 9000, 100, 7}), 1500, 9000, 0, 0,
       ", TmpMThMxMask=0x05, DspFA = { f=100, a1=1500, amax=9000, color=7 }\n"},
  };
  for (const auto& c : cases) {
    TWorkThread& w = gWorkThread;
    NewCase();
    Raster(c.Laser);
    // Type 1 is the diode laser. Its energy pair may be 0 and 0 without the exchange being
    // refused.
    w.Opt.LaserType = c.Diode ? 1 : 0;
    // This is the upper limit for impact amplitudes; the 9000 of the impact case lies below it,
    // and the error test uses 11501 to step just over it.
    w.Opt.ZCtl.Val[ZCTL_AMP_MAX_FIELD] = 11500;
    MachineReports(c.Mask, c.DspFA);
    EXPECT_TRUE(IsMxLinkSound()) << c.What;
    const TMaterial& m = w.WorkLyr->Material;
    EXPECT_EQ(m.AC_A.SetP_A1, c.A1) << c.What;
    EXPECT_EQ(m.AC_A.SetP_Amax, c.AMax) << c.What;
    EXPECT_EQ(m.AC_P.SetP_A1, c.P1) << c.What;
    EXPECT_EQ(m.AC_P.SetP_Amax, c.PMax) << c.What;
    EXPECT_EQ(w.Loop.MxChangeMask, static_cast<int>(c.Mask)) << c.What;
    EXPECT_EQ(w.Loop.CmdLog.Extra, c.Log) << c.What;
    Restart();
  }
}

// A reply can arrive undamaged and still be refused, either for a mask bit that does not belong to
// the job or for a value outside its range. In the mask cases no values are scripted, so the
// refusal has to come from the mask alone; a worker that went on reading would report a time-out
// instead. Most values sit one step beyond their limit, such as 11501 against 11500, 999 against
// 1000 and 101 against 100.
TEST_F(WorkExchangeTest, ForeignMasksAndValuesOutOfRangeAreProtocolError13) {
  struct {
    const char* What;
    std::function<void(WorkExchangeTest&)> Setup;
    uint32_t Mask;
    TBytes Values;
  } cases[] = {
      {"vector mask with a table bit", [](WorkExchangeTest& t) { t.Milling(); }, 5, {}},
      {"vector mask with a high bit", [](WorkExchangeTest& t) { t.Milling(); }, 0x804, {}},
      {"override out of range", [](WorkExchangeTest& t) { t.Milling(); }, 4,
       Words({401, 15000, 0x43})},
      {"unknown spindle letter", [](WorkExchangeTest& t) { t.Milling(); }, 4,
       Words({100, 15000, 0x47})},
      {"marking frequency above the limit",
       [](WorkExchangeTest& t) {
         t.VectorLayer();
         gWorkThread.Opt.MillMarkFMax = 100;
       },
       4, Words({100, 101, 2000})},
      {"laser mask bit 3", [](WorkExchangeTest& t) { t.Raster(true); }, 8, {}},
      {"impact mask bit 1", [](WorkExchangeTest& t) { t.Raster(false); }, 2, {}},
      {"CO2 laser emax below e1",
       [](WorkExchangeTest& t) {
         t.Raster(true);
         gWorkThread.Opt.LaserType = 0;
       },
       1, Halves({500, 400, 300, 8000})},
      {"laser power below 100", [](WorkExchangeTest& t) { t.Raster(true); }, 2,
       Halves({200, 9000, 99, 8000})},
      {"impact amplitude above the magnet's", [](WorkExchangeTest& t) { t.Raster(false); }, 1,
       Halves({1500, 11501, 100, 0})},
      {"impact amplitude below 1000", [](WorkExchangeTest& t) { t.Raster(false); }, 1,
       Halves({999, 9000, 100, 0})},
  };
  for (const auto& c : cases) {
    TWorkThread& w = gWorkThread;
    NewCase();
    w.Opt.ZCtl.Val[ZCTL_AMP_MAX_FIELD] = 11500;
    c.Setup(*this);
    // The control word has already carried this request to the controller when the reply is
    // refused. It must still be 1 afterwards, so that the next exchange asks again.
    w.PauseBlock.IsPauseReq = 1;
    // 77 occurs nowhere in kState, so a state record stored too early shows up in the comparison.
    w.WorkStatus.State.W5 = 77;
    const TKept before = Kept();
    MachineReports(c.Mask, c.Values);
    EXPECT_EQ(Cfg.ErrWord, static_cast<uint32_t>(RS_WRONG_BYTE)) << c.What;
    EXPECT_EQ(Kept(), before) << c.What;
    Restart();
  }
}

// Each script breaks off at a later point of the exchange, from the state record to the last block
// of values. In the later cases a sound state record has already arrived, and it still must not
// reach WorkStatus: the worker takes over nothing until the whole exchange has succeeded.
// SendBytes puts raw bytes on the line, which allows short and damaged blocks.
TEST_F(WorkExchangeTest, BrokenRepliesLeaveTheWorkerAsItWas) {
  struct {
    const char* What;
    bool Raster;
    std::function<void(TScriptedController&)> Script;
    uint32_t Error;
  } cases[] = {
      {"state cut short", false, [](TScriptedController& s) { s.SendBytes(TBytes(10, 1)); },
       RS_TIMEOUT},
      {"state damaged", false,
       [](TScriptedController& s) { s.SendBytes(WithBadCrc(WorkingStateBytes(kState))); }, RS_BADCRC},
      {"control word not acknowledged", false,
       [](TScriptedController& s) {
         s.SendBlock(WorkingStateBytes(kState));
         s.ExpectBlock(4);
       },
       RS_TIMEOUT},
      {"mask damaged", false,
       [](TScriptedController& s) {
         StateAndWord(s);
         s.SendBytes(WithBadCrc(Le32Bytes(4)));
       },
       RS_BADCRC},
      {"values cut short", false,
       [](TScriptedController& s) {
         StateAndWord(s);
         s.SendBlock(Le32Bytes(4));
         // Seven bytes are too few for the three words (12 bytes) that mask 4 announces, so the
         // worker waits for the rest until it times out.
         s.SendBytes(TBytes(7, 0));
       },
       RS_TIMEOUT},
      {"values damaged", false,
       [](TScriptedController& s) {
         StateAndWord(s);
         s.SendBlock(Le32Bytes(4));
         s.SendBytes(WithBadCrc(Words({120, 15000, 0x43})));
       },
       RS_BADCRC},
      {"limits cut short", true,
       [](TScriptedController& s) {
         StateAndWord(s);
         s.SendBlock(Le32Bytes(1));
         s.SendBytes(Halves({200, 9000}));
       },
       RS_TIMEOUT},
      {"limits damaged", true,
       [](TScriptedController& s) {
         StateAndWord(s);
         s.SendBlock(Le32Bytes(1));
         s.SendBytes(WithBadCrc(Halves({200, 9000, 300, 8000})));
       },
       RS_BADCRC},
  };
  for (const auto& c : cases) {
    TWorkThread& w = gWorkThread;
    NewCase();
    if (c.Raster)
      Raster(true);
    else
      Milling();
    w.PauseBlock.IsPauseReq = 0;
    w.WorkStatus.State.W5 = 77;
    const TKept before = Kept();
    c.Script(Sim);
    Run();
    Settle();
    // The expected bit is tested with a mask, because other error bits may be set along with it.
    EXPECT_NE(Cfg.ErrWord & c.Error, 0u) << c.What;
    EXPECT_EQ(Kept(), before) << c.What;
    Restart();
  }
}

// The load arrives in W4 of the state record and is used in two ways. With MXS_SPND_LOAD_BASE set
// it is passed on as the base, 150 here, in each of the cases. It becomes a sample only when
// milling, spindle control and the inverter's current control come together; each later case takes
// away one of these three.
TEST_F(WorkExchangeTest, SpindleLoadIsSampledWithTheLogOff) {
  struct {
    const char* What;
    int Mode;
    int SpndCtl;
    uint16_t CurrentCtl;
    bool Sampled;
  } cases[] = {{"current control on", MD_MILL, 1, 1, true},
               {"inverter without current control", MD_MILL, 1, 0, false},
               {"spindle control off", MD_MILL, 0, 1, false},
               {"engraving", MD_ENGRAVE, 1, 1, false}};
  for (const auto& c : cases) {
    TWorkThread& w = gWorkThread;
    NewCase();
    w.Command.TaskTraceId = TR_VEC;
    w.Opt.Mode = c.Mode;
    w.Opt.IsSpndCtl = c.SpndCtl;
    w.Opt.InvModel.Word(16) = c.CurrentCtl;
    // The recorder lives as long as the test, so its lists are emptied for each case; otherwise
    // the counts would add up.
    SpindleLoad.Bases.clear();
    SpindleLoad.Samples.clear();
    TMxState s = kState;
    s.Flags |= MXS_SPND_LOAD_BASE;
    MachineReports(0, {}, s);
    EXPECT_TRUE(IsMxLinkSound()) << c.What;
    // The base comes whatever the mode: the controller sends it only when it has one.
    EXPECT_EQ(SpindleLoad.Bases, std::vector<int>{150}) << c.What;
    ASSERT_EQ(SpindleLoad.Samples.size(), c.Sampled ? 1u : 0u) << c.What;
    if (c.Sampled) {
      const TSpindleLoadState& got = SpindleLoad.Samples[0];
      EXPECT_EQ(got.X, s.X);
      EXPECT_EQ(got.Y, s.Y);
      EXPECT_EQ(got.Z, s.Z);
      EXPECT_EQ(got.Load, s.W4);
      EXPECT_EQ(got.Index, s.W5);
    }
    Restart();
  }
}

// The relief is flagged according to the Detail kept from the exchange before, not the one
// arriving now. Both passes receive the same kState, and only the pass that starts with 61 counts
// one call.
TEST_F(WorkExchangeTest, ASurfaceScanReportingDetail61FlagsTheRelief) {
  TWorkThread& w = gWorkThread;
  w.Command.MCmd = MCMD_SURF;
  w.Command.TaskTraceId = TR_SGRID;
  for (uint16_t previous : {0, 61}) {
    Relief.Count = 0;
    // This is set anew in each pass, since a successful exchange replaces the whole state record.
    w.WorkStatus.State.Detail = previous;
    MachineReports(0);
    EXPECT_TRUE(IsMxLinkSound());
    EXPECT_EQ(Relief.Count, previous == 61 ? 1 : 0);
    Restart();
  }
}
