// The working-state exchange of raster jobs: a rebuilt tone table and the scan timer period from
// the PC, or the intensity limits changed at the machine, which go into the work layer's
// material.

#include <array>
#include <mutex>

#include "common/files/le_bytes.h"
#include "common/setup/setup_state.h"
#include "common/texts/append_format.h"
#include "link/exchange/mx_confirm.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/wire/tone_tables.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"
#include "trace/scan_timer_period.h"

namespace {

// Four 16-bit words, low byte first.
constexpr int DSP_FA_SIZE = 8;
// Laser energy and power limits; the lowest impact amplitude.
constexpr int LASER_VALUE_MIN = 100, LASER_VALUE_MAX = 10000;
constexpr int IMPACT_AMP_MIN = 1000;
constexpr int DIODE_LASER = 1;

using TToneTable = std::array<uint8_t, TONE_TABLE_BYTES>;

// What the PC sends: the mask b, the table picked (-1 none) and the scan timer period.
struct TPcChange {
  int PcMask = 0;
  uint32_t B = 0;
  int Table = -1;
  TToneTable Tones{};
  int32_t Tix = 0;
  bool TixSame = false;  // the period did not change: nothing to send for it
  bool Laser = false;
  int LaserType = 0;
  int AmpMax = 0;
};

// Gathers all of it under one lock, so that the table, the period and the limits belong together
// and the sending can run with the lock released.
TPcChange PlanChange() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  TPcChange c;
  c.PcMask = w.Loop.MThPcMask;
  c.Laser = w.Opt.IsLaserEngrave != 0;
  c.LaserType = w.Opt.LaserType;
  c.AmpMax = w.Opt.ZCtl.Val[ZCTL_AMP_MAX_FIELD];
  const int mcmd = w.Command.MCmd;
  // A surface or vector command starts from an empty mask; a changed period or a picked table
  // still adds its bit below.
  c.B = (mcmd == MCMD_SURF || mcmd == MCMD_VECTOR)
            ? 0
            : static_cast<uint32_t>(c.PcMask) & (MTH_TONES0 | MTH_TONES1 | MTH_SPEED);
  const TMaterial* material = w.WorkLyr ? &w.WorkLyr->Material : nullptr;
  if (c.PcMask & MTH_SPEED) {
    c.Tix = GetScanTimerPeriod(material, w.Command.TaskTraceId, w.Opt);
    // Kind[0] is the period in force: SendChange replaces it only after the controller has
    // acknowledged the new one.
    c.TixSame = c.Tix == w.CmdBlock.Kind[0];
    if (!c.TixSame) c.B |= MTH_SPEED;
  }
  // One table a time: table 1 waits for the next exchange when both changed.
  c.Table = (c.PcMask & MTH_TONES0) ? 0 : (c.PcMask & MTH_TONES1) ? 1 : -1;
  if (c.Table >= 0) {
    // Built in the worker's own tables and then copied, because the sending happens outside the
    // lock. Table 1 starts TONE_TABLE_BYTES into the store.
    uint8_t* table = w.Blocks.ToneTables.data() + c.Table * TONE_TABLE_BYTES;
    BuildToneTable(material, c.Laser, c.Table, table);
    std::copy(table, table + TONE_TABLE_BYTES, c.Tones.begin());
    // Relies on MTH_TONES0 and MTH_TONES1 being bits 0 and 1; SendChange clears them by the same
    // shift.
    c.B |= 1u << c.Table;
  }
  return c;
}

// Sends the table first and then the period, each with its own ack. The worker's values change
// only after both went through, so a failure leaves the change pending and it is sent again.
bool SendChange(const TPcChange& c, uint32_t control, std::string& text) {
  if (c.Table >= 0) {
    TToneTable tones = c.Tones;
    if (!MxXmitBlock(TONE_TABLE_BYTES, tones.data(), true, false, false) || !MxReadAck())
      return false;
  }
  if ((c.B & MTH_SPEED) && !SendMxWordAck(static_cast<uint32_t>(c.Tix))) return false;
  text += FormatF(", MThPcMask=0x%02X, TmpMThPcMask=0x%04X, Tix=%d\n", c.PcMask, control, c.Tix);
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  int sent = 0;
  if (c.B & MTH_SPEED) {
    w.CmdBlock.Kind[0] = c.Tix;
    sent |= MTH_SPEED;
  }
  if (c.Table >= 0) sent |= 1 << c.Table;
  // Clears no more than what went out: with both tables pending and table 0 sent, the mask ~1
  // keeps bit 1.
  w.Loop.MThPcMask.fetch_and(~sent);
  return true;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// For a laser, v[0] and v[1] are the energy limits, left unchecked for a diode laser, and v[2] and
// v[3] the power limits. For an impact tool only v[0] and v[1] are checked, against AmpMax. Equal
// limits pass; 500 with 400 fails, the upper being below the lower.
bool IsValidDspFA(const TPcChange& c, const uint16_t v[4]) {
  if (c.Laser) {
    const bool energyOk = c.LaserType == DIODE_LASER ||
                          (InRange(v[0], LASER_VALUE_MIN, LASER_VALUE_MAX) &&
                           InRange(v[1], LASER_VALUE_MIN, LASER_VALUE_MAX) && v[1] >= v[0]);
    return energyOk && InRange(v[2], LASER_VALUE_MIN, LASER_VALUE_MAX) &&
           InRange(v[3], LASER_VALUE_MIN, LASER_VALUE_MAX) && v[3] >= v[2];
  }
  return InRange(v[0], IMPACT_AMP_MIN, c.AmpMax) && InRange(v[1], IMPACT_AMP_MIN, c.AmpMax) &&
         v[1] >= v[0];
}

// The intensity limits changed at the machine, kept in the work layer's material.
bool ReadMachineLimits(const TPcChange& c, std::string& text) {
  uint32_t mask = 0;
  if (!ReadMxWord(mask)) return false;
  const uint32_t allowed =
      c.Laser ? (MTH_TONES0 | MTH_TONES1 | MTH_SPEED) : (MTH_TONES0 | MTH_SPEED);
  if (mask & ~allowed) {
    SetMxLinkError(MX_ERR_BAD_DATA);
    return false;
  }
  TWorkThread& w = gWorkThread;
  // An empty mask has no values behind it, so reading on would wait for bytes that belong to no
  // change.
  if (mask != 0) {
    uint8_t b[DSP_FA_SIZE] = {};
    if (!MxReadReply(DSP_FA_SIZE, b)) return false;
    uint16_t v[4];
    // The bytes E8 03 give 0x03E8, which is 1000.
    for (int i = 0; i < 4; ++i) v[i] = static_cast<uint16_t>(b[2 * i] | (b[2 * i + 1] << 8));
    if (!IsValidDspFA(c, v)) {
      SetMxLinkError(MX_ERR_BAD_DATA);
      return false;
    }
    if (c.Laser)
      text += FormatF(", TmpMThMxMask=0x%02X, DspFA = { e1=%d, emax=%d, p1=%d, pmax=%d }\n",
                         mask, v[0], v[1], v[2], v[3]);
    else
      text += FormatF(", TmpMThMxMask=0x%02X, DspFA = { f=%d, a1=%d, amax=%d, color=%d }\n",
                         mask, v[2], v[0], v[1], v[3]);
    // Taken only after the values are read and checked, so refused limits never touch the
    // material.
    std::lock_guard lock(w.WorkLock);
    if (w.WorkLyr) {
      TMaterial& m = w.WorkLyr->Material;
      // An impact tool's pair is stored for any non-empty mask; a laser's pairs are each stored
      // only when their own bit is set.
      if (!c.Laser || (mask & MTH_TONES0)) {
        m.AC_A.SetP_A1 = v[0];
        m.AC_A.SetP_Amax = v[1];
      }
      if (c.Laser && (mask & MTH_TONES1)) {
        m.AC_P.SetP_A1 = v[2];
        m.AC_P.SetP_Amax = v[3];
      }
    }
  }
  // Added to the bits already there, so a change noted earlier and not yet taken up is not lost.
  w.Loop.MxChangeMask.fetch_or(static_cast<int>(mask));
  return true;
}

}  // namespace

// The control word goes out first, even when it is 0, and B decides the direction: with a bit set
// the PC sends, otherwise the machine's limits are read. A pause request rides along in the
// control word but is not part of B, so on its own it still leads to the reading.
bool ProcessWorkBmp(TPauseBlock& pause, std::string& text) {
  const TPcChange c = PlanChange();
  const uint32_t control = c.B | (pause.IsPauseReq ? MTH_PAUSE_REQ : 0);
  if (!SendMxWordAck(control)) return false;
  const bool ok = c.B != 0 ? SendChange(c, control, text) : ReadMachineLimits(c, text);
  if (!ok) return false;
  // For a surface or vector command an unchanged period leaves MTH_SPEED out of B, so SendChange
  // does not clear it; without this line the bit would stay pending.
  if (c.TixSame) gWorkThread.Loop.MThPcMask.fetch_and(~static_cast<int>(MTH_SPEED));
  // Dropped only after a full exchange; the caller merges the block back, so after a failure the
  // request goes out again.
  pause.IsPauseReq = 0;
  return true;
}
