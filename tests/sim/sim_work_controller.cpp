/*
 * Plays the controller's side of the work loop: one GET becomes either a request for data, with
 * the action that answers it, or a report of the working state. A request is built from the work
 * model, the answer is taken block by block with an acknowledgement each, and its effects then
 * decide the hub state the next GET finds. Two stores are involved: the work model behind
 * WorkLock, and the base class's model reached through With. WorkLock is a plain mutex that the
 * same thread must not take twice, so helpers that lock it run before a function takes it itself.
 * Values are copied out under the lock and sent after it is released, so a slow exchange does not
 * hold up a test that inspects the work model.
 */
#include "sim/sim_work_controller.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/files/le_bytes.h"
#include "common/math/checksums.h"
#include "link/wire/mx_codes.h"
#include "link/exchange/mx_protocol.h"
#include "sim/sim_motion.h"

namespace {

// The low half carries the event bits, so the reasons can be OR-ed in: reason 0x40 makes the
// request word 0xFFFF0050.
constexpr int32_t kPauseEventWord = static_cast<int32_t>(0xFFFF0010u);
// Negative as a signed word (-65536), so it cannot be mistaken for a vector entry's index, which
// counts from 0.
constexpr int32_t kNoVectorRequest = static_cast<int32_t>(0xFFFF0000u);
constexpr uint32_t kPcPauseRequest = 0x800;
constexpr uint32_t kWorkVecNewValues = 0x4;
// Either bit announces the tone table block; with both set still only one block of kToneTableBytes
// is read.
constexpr uint32_t kWorkBmpTables = 0x3;
constexpr uint32_t kWorkBmpTix = 0x4;
constexpr size_t kToneTableBytes = 512;
constexpr size_t kTixBytes = 4;
// The state flag of a fourth word that holds the spindle's base load.
constexpr uint32_t kSpindleLoadBaseFlag = 0x40000;

std::vector<uint8_t> Le32Bytes(int32_t v) {
  std::vector<uint8_t> out(4);
  PutLe32(out.data(), v);
  return out;
}

// The actions that count as a raster frame and so move WFrameCur on. ACT_NULL and ACT_VEC are left
// out: the first leaves the count alone, the second counts by its entries.
bool IsFrameAction(uint8_t act) {
  return act == ACT_LINE || act == ACT_MOVE || act == ACT_STOP || act == ACT_SCAN;
}

}  // namespace

std::vector<std::vector<uint8_t>> TSimCommandRun::Rows() const {
  std::vector<std::vector<uint8_t>> out;
  // A row without bytes still gives an empty entry, so the indexes match the order of the ACT_LINE
  // actions.
  for (const TSimAction& a : Actions)
    if (a.Act == ACT_LINE) out.push_back(a.Row);
  return out;
}

std::vector<int> TSimWorkModel::RunKinds() const {
  std::vector<int> out;
  for (const TSimCommandRun& r : Runs) out.push_back(r.Kind);
  return out;
}

// Shuts down here, while Work, WorkLock and this class's overrides still exist; they are gone by
// the time the base destructor runs.
TSimWorkController::~TSimWorkController() { Shutdown(); }

TSimWorkModel TSimWorkController::WorkSnapshot() const {
  std::lock_guard lock(WorkLock);
  return Work;
}

void TSimWorkController::StartRasterRun(const TSimFrameFaults& faults) {
  // With a practically endless waiting entry the plan does not end the run; AfterAction does, by
  // setting the hub state.
  With([](TSimModel& m) { m.WorkPlan = {{HS_WAIT, INT_MAX}}; });
  std::lock_guard lock(WorkLock);
  // The only setting that survives the fresh start. Anything else a test wants in the work model
  // has to be set after this call, or it is lost.
  const bool exchange = Work.WorkStateExchange;
  Work = TSimWorkModel{};
  Work.WorkStateExchange = exchange;
  Work.RasterRun = true;
  Work.Faults = faults;
}

void TSimWorkController::StartMachine(const TSimFrameFaults& faults, int faultKind) {
  // Has to come before the lock below, since it takes WorkLock itself.
  StartRasterRun(faults);
  std::lock_guard lock(WorkLock);
  Work.Machine = true;
  Work.FaultKind = faultKind;
}

// Resets what belongs to a single command and opens its record in Runs, to which AfterAction then
// adds. The position and flags in the model stay, so a command starts where the one before it
// ended.
void TSimWorkController::CommandTaken(const TMCmdBytes& block) {
  const bool machine = WithWork([](TSimWorkModel& w) { return w.Machine; });
  // An input contour works from its start: it waits for the operator's keys, not for data.
  const TMxState state = With([&](TSimModel& m) {
    if (machine && GetLe32(block.data() + 4) == MCMD_ICONT) m.HubState = HS_WORK;
    return m.State;
  });
  std::lock_guard lock(WorkLock);
  // Without a machine the counters run on across commands and no run is recorded.
  if (!Work.Machine) return;
  // Every command asks for its frames from its first on.
  Work.WFrameCur = 0;
  Work.Paused = false;
  Work.PauseEventDue = false;
  Work.RequestsSinceWork = 0;
  Work.SwitchesMet = 0;
  // A vector job is asked for its blocks from its first entry on; other commands want none.
  Work.RequestWord = GetLe32(block.data() + 4) == MCMD_VECTOR ? 0 : kNoVectorRequest;
  TSimCommandRun run;
  run.Kind = GetLe32(block.data() + 4);
  run.Block = block;
  run.Start = state;
  if (run.Kind == MCMD_SURF) {
    // The relief's cell (0, 0) is where the scan begins.
    Work.ReliefStartX = state.X;
    Work.ReliefStartY = state.Y;
    // The fault indexes ReliefOversizeAt and ReliefOverrunAt therefore count from 0 again in each
    // relief command.
    Work.ReliefScans = 0;
    Work.PendingReliefCount = 0;
    Work.PendingRelief.clear();
  }
  Work.Runs.push_back(std::move(run));
}

// The command block holds its flags word at byte 0 and its kind at byte 4, both little-endian.
bool TSimWorkController::IsEScanCommand() {
  return With([](TSimModel& m) {
    return !m.CmdBlocks.empty() && GetLe32(m.CmdBlocks.back().data() + 4) == MCMD_ICONT &&
           (GetLeU32(m.CmdBlocks.back().data()) & MC_ESCAN) != 0;
  });
}

uint32_t TSimWorkController::LastCommandFlags() {
  return With([](TSimModel& m) {
    return m.CmdBlocks.empty() ? 0u : GetLeU32(m.CmdBlocks.back().data());
  });
}

int TSimWorkController::LastCommandKind() {
  return With([](TSimModel& m) {
    return m.CmdBlocks.empty() ? 0 : GetLe32(m.CmdBlocks.back().data() + 4);
  });
}

void TSimWorkController::ServeWorkGet(int hubState, TSimExchange& ex) {
  if (hubState == HS_WAIT)
    ServeWait(ex);
  else
    ServeWorkState(ex);
}

// Sends one request and carries out the action that answers it. The one-shot settings are read and
// cleared together under the lock, so each affects a single request even if that request is then
// spoilt.
void TSimWorkController::ServeWait(TSimExchange& ex) {
  TSimAction a;
  int truncate = -1;
  bool spoil = false;
  {
    std::lock_guard lock(WorkLock);
    // The GET that finds this set gets no request at all.
    if (Work.SilentDue) {
      Work.SilentDue = false;
      FallSilent();
      return;
    }
    a.WFrameCur = Work.WFrameCur;
    // A pause event takes the place of the stored request word for one request only. RequestWord
    // itself is kept, so a vector job asks for the same entry again with the next request.
    a.RequestWord = Work.PauseEventDue ? kPauseEventWord | Work.PauseReasonsDue : Work.RequestWord;
    Work.PauseEventDue = false;
    Work.PauseReasonsDue = 0;
    truncate = Work.TruncateRequestTo;
    spoil = Work.SpoilRequestCrc;
    Work.TruncateRequestTo = -1;
    Work.SpoilRequestCrc = false;
  }
  TMxState state = With([](TSimModel& m) { return m.State; });
  // Set on the copy that goes out, not in the model, so the flag disappears by itself once Paused
  // is cleared.
  if (WithWork([](TSimWorkModel& w) { return w.Paused; })) state.Flags |= MXS_PAUSED;
  TWaitRequest request;
  request.WFrameCur = a.WFrameCur;
  request.Request = a.RequestWord;
  request.State = state;
  std::vector<uint8_t> bytes(WAIT_REQUEST_SIZE);
  EncodeWaitRequest(request, bytes.data());
  if (truncate >= 0) {
    bytes.resize(static_cast<size_t>(truncate));
    SendRaw(ex, bytes);
    return;
  }
  if (spoil) {
    std::vector<uint8_t> raw = bytes;
    // The complement differs from the right CRC in every bit, so the check is bound to fail.
    raw.push_back(static_cast<uint8_t>(~GetCrc8(bytes.data(), bytes.size())));
    SendRaw(ex, raw);
    return;
  }
  if (!Send(ex, bytes)) return;
  const int mcmd = LastCommandKind();
  // The request goes out with the first read of the answer.
  const auto asked = std::chrono::steady_clock::now();
  // An action that breaks off is neither recorded nor applied: position and frame count stay as
  // they were.
  if (!TakeAction(ex, mcmd, a)) return;
  a.AnswerNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now() - asked)
                   .count();
  AfterAction(a, mcmd);
}

// Reads the action code and then the blocks that code calls for. Each block is acknowledged before
// the next is read, so the order here is the order on the wire; a failure at any step ends the
// exchange.
bool TSimWorkController::TakeAction(TSimExchange& ex, int mcmd, TSimAction& a) {
  std::vector<uint8_t> data;
  if (!Receive(ex, 1, data) || !SendAck(ex)) return false;
  a.Act = data[0];
  // These two codes are not followed by ActData, so a.Data keeps its defaults for them.
  if (a.Act != ACT_NULL && a.Act != ACT_VEC) {
    if (!Receive(ex, ACT_DATA_SIZE, data) || !SendAck(ex)) return false;
    a.Data = DecodeActData(data.data());
  }
  // Two bytes a value and four more behind them: a count of 10 makes a block of 24 bytes. Without
  // the flag or with a count of 0 no block is expected, which is a success.
  const auto prescan = [&]() {
    const uint16_t c = a.Data.PrescanCount();
    if (!(a.Data.Flags & AF_ZPRESCAN) || c == 0) return true;
    return Receive(ex, size_t{c} * 2 + 4, a.Prescan) && SendAck(ex);
  };
  switch (a.Act) {
    case ACT_LINE:
      // A row of 0 bytes has no block and so no acknowledgement; waiting for one would stall the
      // exchange.
      if (a.Data.RowBytes() != 0 && (!Receive(ex, a.Data.RowBytes(), a.Row) || !SendAck(ex)))
        return false;
      if (!prescan()) return false;
      break;
    case ACT_MOVE:
      if (!prescan()) return false;
      break;
    case ACT_VEC:
      if (!Receive(ex, ACT_VEC_SIZE, a.Vec) || !SendAck(ex)) return false;
      break;
    case ACT_SCAN: {
      // A relief scan sends no position list and gets no answer yet. The readings wait for the
      // move or stop that follows.
      if (mcmd == MCMD_SURF) {
        MeasureReliefRun(a);
        break;
      }
      // Z is a signed count here, not a distance: -5 means five positions, 20 bytes. The row is
      // answered even when the count is 0, which lets the PC collect the readings of the row
      // before.
      const size_t n = static_cast<size_t>(std::abs(a.Data.Z));
      if (n != 0 && (!Receive(ex, n * 4, a.ScanX) || !SendAck(ex))) return false;
      if (!AnswerScanRow(ex, a)) return false;
      break;
    }
    default: break;
  }
  if (mcmd == MCMD_SURF && (a.Act == ACT_MOVE || a.Act == ACT_STOP)) return AnswerReliefRun(ex);
  return true;
}

// Runs before AfterAction moves the tool, so the model's position is still the start of the scan.
// The surface function is called with WorkLock held and must not use WithWork or WorkSnapshot.
void TSimWorkController::MeasureReliefRun(const TSimAction& a) {
  const TMxState at = With([](TSimModel& m) { return m.State; });
  const TMCmdBlock block = With([](TSimModel& m) {
    return m.CmdBlocks.empty() ? TMCmdBlock{} : DeserializeMCmdBlock(m.CmdBlocks.back());
  });
  std::lock_guard lock(WorkLock);
  // Readings of an earlier scan that were not fetched are dropped.
  Work.PendingRelief.clear();
  Work.PendingReliefCount = 0;
  if (!Work.ReliefSurface || Work.ReliefMotorStepX <= 0 || Work.ReliefMotorStepY <= 0) return;
  // The cell's pitch in motor steps: a scan step of 1600 at a motor step of 100 gives 16. At least
  // 1, since it is divided by below.
  const int32_t pitchX = std::max(1, block.Kind[2] / Work.ReliefMotorStepX);
  const int32_t pitchY = std::max(1, block.Kind[2] / Work.ReliefMotorStepY);
  const int32_t col = (at.X - Work.ReliefStartX) / pitchX;
  const int32_t row = (at.Y - Work.ReliefStartY) / pitchY;
  const int32_t cells = a.Data.X / pitchX;
  const int32_t step = cells < 0 ? -1 : 1;
  // Both ends are measured: a drive of -160 at pitch 16 is -10 cells and gives 11 readings, sent
  // with the count -11. A drive shorter than one cell gives a single reading with the count 1.
  for (int32_t i = 0; i <= std::abs(cells); ++i)
    Work.PendingRelief.push_back(Work.ReliefSurface(col + i * step, row));
  Work.PendingReliefCount = static_cast<int32_t>(Work.PendingRelief.size()) * step;
}

bool TSimWorkController::AnswerReliefRun(TSimExchange& ex) {
  int32_t count = 0;
  std::vector<int16_t> readings;
  bool oversize = false, overrun = false;
  {
    std::lock_guard lock(WorkLock);
    // Counts every move or stop answered, also one with no readings behind it.
    const int index = Work.ReliefScans++;
    // Emptied as they are taken, so a second move without a scan between them reports 0 cells.
    count = std::exchange(Work.PendingReliefCount, 0);
    readings = std::exchange(Work.PendingRelief, {});
    oversize = index == Work.ReliefOversizeAt;
    // A count other than 0 means there is at least one reading, which the loop below needs for
    // back().
    overrun = index == Work.ReliefOverrunAt && count != 0;
    if (overrun) {
      const int32_t step = count < 0 ? -1 : 1;
      for (int i = 0; i < Work.ReliefOverrunBy; ++i) readings.push_back(readings.back());
      // Lengthened in the direction of the scan: -11 with 3 cells more becomes -14.
      count += step * Work.ReliefOverrunBy;
    }
  }
  // More than the controller's buffer holds: the PC refuses it before any reading, and the
  // controller goes on with its move without the confirmation.
  if (oversize) return Send(ex, Le32Bytes(10001));
  std::vector<uint8_t> bytes;
  for (int16_t z : readings) {
    bytes.push_back(static_cast<uint8_t>(z & 0xFF));
    bytes.push_back(static_cast<uint8_t>((static_cast<uint16_t>(z) >> 8) & 0xFF));
  }
  std::vector<uint8_t> confirm;
  // The count goes out even when it is 0, and the PC's confirmation is still awaited; only the
  // block of readings is left out.
  if (!Send(ex, Le32Bytes(count))) return false;
  if (!bytes.empty() && !Send(ex, bytes)) return false;
  // The PC refuses an answer past the row's end after reading it, without a confirmation.
  if (overrun) return true;
  return Receive(ex, 4, confirm) && SendAck(ex);
}

// Works one row behind: it measures this row and keeps the result, and sends what the row before
// left. The last row's readings therefore need one more scan row to fetch them.
bool TSimWorkController::AnswerScanRow(TSimExchange& ex, const TSimAction& a) {
  const TMxState at = With([](TSimModel& m) { return m.State; });
  std::function<int32_t(int32_t, int32_t)> surface;
  int32_t count = 0;
  std::vector<int32_t> before;
  {
    std::lock_guard lock(WorkLock);
    // Copied so that the surface function can be called without WorkLock held.
    surface = Work.ScanSurface;
    count = std::exchange(Work.PendingScanCount, 0);
    before = std::exchange(Work.PendingScanZ, {});
  }
  std::vector<int32_t> readings;
  const int32_t n = a.Data.Z;
  if (surface && n != 0) {
    // The positions count from the lower end of the drive, in the order of travel.
    const int64_t lo = std::min<int64_t>(at.X, int64_t{at.X} + a.Data.X);
    // The row's own Y step is added because the tool has not been moved yet. For X, a drive of
    // -200 from 1000 has its lower end at 800, so the position 50 is read at 850.
    const int32_t y = at.Y + a.Data.Y;
    for (size_t i = 0; i + 4 <= a.ScanX.size(); i += 4)
      readings.push_back(surface(static_cast<int32_t>(lo + GetLe32(a.ScanX.data() + i)), y));
  }
  {
    std::lock_guard lock(WorkLock);
    // The sign of the count is kept for the PC; without readings it has to be 0, as no block
    // follows it.
    Work.PendingScanCount = readings.empty() ? 0 : n;
    Work.PendingScanZ = std::move(readings);
  }
  std::vector<uint8_t> heights;
  for (int32_t z : before) {
    const std::vector<uint8_t> b = Le32Bytes(z);
    heights.insert(heights.end(), b.begin(), b.end());
  }
  std::vector<uint8_t> confirm;
  if (!Send(ex, Le32Bytes(count))) return false;
  if (!heights.empty() && !Send(ex, heights)) return false;
  return Receive(ex, 4, confirm) && SendAck(ex);
}

// Works in three stages: it records the action and decides its effects under WorkLock, applies
// them to the model, and then closes the run's record under WorkLock again. The local variables
// carry the decisions from one stage to the next.
void TSimWorkController::AfterAction(const TSimAction& a, int mcmd) {
  bool end = false, stop = false, reset = false, pull = false, work = false;
  int32_t vecIndex = -1;  // the command the controller reports working on, -1 none
  int32_t loadBase = 0;   // the spindle's base load the state reports, 0 none
  int32_t load = -1;      // the spindle's load the state reports, -1 none
  bool machine = false, touch = false, mgCheck = false;
  int32_t mgDelta = 0;
  uint32_t switchesMet = 0;
  int32_t surfaceZ = 0;
  int32_t baseDelta = 0;
  const bool scan = mcmd == MCMD_ENGRAVE && (LastCommandFlags() & MC_MILLSCAN) != 0;
  {
    std::lock_guard lock(WorkLock);
    Work.Actions.push_back(a);
    machine = Work.Machine;
    if (machine && !Work.Runs.empty()) Work.Runs.back().Actions.push_back(a);
    // Any real action resumes a paused controller. This stands before the faults, so a pause due
    // after this very frame still takes hold.
    if (Work.Paused && a.Act != ACT_NULL) Work.Paused = false;
    const bool raster = mcmd == MCMD_ENGRAVE || mcmd == MCMD_MOVEPOS;
    const bool faultsHere = Work.FaultKind == 0 || Work.FaultKind == mcmd;
    if (raster && IsFrameAction(a.Act)) {
      const int32_t f = a.Data.Frame;
      TSimFrameFaults& fl = Work.Faults;
      // Each fault strikes once: a frame taken again after it does not repeat it.
      const auto strikes = [f, faultsHere](int32_t& at) {
        if (!faultsHere || at != f) return false;
        at = -1;
        return true;
      };
      Work.WFrameCur = f;
      if (strikes(fl.RepeatAfter)) Work.WFrameCur = f - 1;
      // Frame 10 with a lag of 2 is reported as 8. Should a repeat strike at the same frame, the
      // lag overrides it.
      if (strikes(fl.LagAfter)) Work.WFrameCur = f - fl.LagFrames;
      if (strikes(fl.PauseAfter)) {
        Work.Paused = true;
        Work.PauseEventDue = true;
        Work.PauseReasonsDue = fl.PauseReasons;
      }
      if (strikes(fl.SilentAfter)) Work.SilentDue = true;
      stop = strikes(fl.StopAfter);
      reset = strikes(fl.ResetAfter);
      pull = strikes(fl.PullCableAfter);
      end = Work.RasterRun && a.Act == ACT_STOP;
    }
    // A vector block taken: the next request asks for the entry after its last, and the
    // block marked last ends the job.
    if (machine && mcmd == MCMD_VECTOR && a.Act == ACT_VEC) {
      const TActVec v = DecodeActVec(a.Vec.data());
      // A block that starts at entry 5 with 4 entries ends at 8, and the next request asks for 9.
      Work.WFrameCur = v.StartFrame + v.NVec - 1;
      Work.RequestWord = v.StartFrame + v.NVec;
      end = (v.Flags & AF_VECLAST) != 0;
      if (end) Work.RequestWord = kNoVectorRequest;
      if (!end && Work.MachineOvr != 0) {
        work = Work.OvrWorkRaised = true;
        vecIndex = Work.WFrameCur;
      }
      // An override goes first; the load then stays queued for a later block.
      if (!end && !work && (Work.SpindleLoadBase > 0 || !Work.SpindleLoads.empty())) {
        work = Work.LoadWorkRaised = true;
        vecIndex = Work.WFrameCur;
        loadBase = std::exchange(Work.SpindleLoadBase, 0);
        // A base load uses up this block's report and leaves the queue alone. With a base of 0 the
        // condition above has made sure the queue is not empty.
        if (loadBase == 0) {
          load = Work.SpindleLoads.front();
          Work.SpindleLoads.pop_front();
        }
      }
    }
    // A relief scan ends with the PC's stop.
    if (machine && mcmd == MCMD_SURF && a.Act == ACT_STOP) end = true;
    // The touch's one step is the PC's stop: the controller goes down to the surface.
    touch = machine && mcmd == MCMD_TOUCH && a.Act == ACT_STOP;
    mgCheck = machine && mcmd == MCMD_MGCHECK && a.Act == ACT_STOP;
    end = end || touch || mgCheck;
    mgDelta = Work.MgSensorDelta;
    switchesMet = Work.SwitchesMet;
    surfaceZ = Work.SurfaceZ;
    baseDelta = Work.ScanBaseDeltaSteps;
    // Counts every action taken, ACT_NULL too: with WorkEvery 3 the third, sixth and ninth lead to
    // a work state.
    if (Work.RasterRun && Work.WorkEvery > 0 && ++Work.RequestsSinceWork >= Work.WorkEvery) {
      Work.RequestsSinceWork = 0;
      work = true;
    }
  }
  TMxState after;
  With([&](TSimModel& m) {
    if (machine) {
      // Gathered over the whole command, so the three switches may be met in separate moves.
      switchesMet |= SimMoveTool(m.State, a.Act, a.Data);
      if (touch) {
        // The touch result: where the tool met the surface, and how far it went down.
        m.State.W4 = surfaceZ;
        // Has to be worked out before Z is overwritten: from -100 down to -800 it gives 700.
        m.State.W5 = m.State.Z - surfaceZ;
        m.State.Z = surfaceZ;
      }
      if (mgCheck) m.State.W4 = mgDelta;
      if (end && scan) m.State.W5 = baseDelta;
      // A reference run that met every switch ends with the machine at its reference point.
      if (end && mcmd == MCMD_MOVEPOS && switchesMet == SIM_SWITCH_ALL) {
        m.State.X = 0;
        m.State.Y = 0;
        m.State.Z = 0;
        m.State.Flags |= MXS_ABS_MODE;
      }
    }
    // The order sets the priority: an end outranks a reset, and either outranks a work state. A
    // normal end also goes through HS_ERROR, as that state carries the end word.
    if (stop || end) {
      m.HubState = HS_ERROR;
      m.State.Err = m.EndErr;
      m.State.Detail = m.EndDetail;
    } else if (reset) {
      m.HubState = HS_READY;
    } else if (work) {
      m.HubState = HS_WORK;
      if (vecIndex >= 0) {
        m.State.W5 = vecIndex;
        m.State.Flags |= MXS_INDEX_VALID;
      }
      // Cleared first in each work state, so that a plain load in W4 is not read as the base load
      // of an earlier one.
      m.State.Flags &= ~kSpindleLoadBaseFlag;
      if (loadBase > 0) {
        m.State.W4 = loadBase;
        m.State.Flags |= kSpindleLoadBaseFlag;
      } else if (load >= 0) {
        m.State.W4 = load;
      }
    }
    if (pull) m.PullCableOnCmd = CMD_PC_GET;
    // Copied last, so the run's End holds the final position together with the end word.
    after = m.State;
  });
  if (!machine) return;
  std::lock_guard lock(WorkLock);
  Work.SwitchesMet = switchesMet;
  if ((stop || end) && !Work.Runs.empty()) {
    Work.Runs.back().End = after;
    Work.Runs.back().Ended = true;
  }
}

// Decides first whether this is the last GET spent working, then exchanges the state for the PC's
// control word. What follows the word depends on its bits: values from the PC, or, if it has none,
// a change made at the machine.
void TSimWorkController::ServeWorkState(TSimExchange& ex) {
  if (IsEScanCommand()) {
    ServeEScan(ex);
    return;
  }
  if (LastCommandKind() == MCMD_ICONT) {
    ServeIContState(ex);
    return;
  }
  bool exchange = false;
  bool rasterRun = false;
  bool ovrDone = false;
  bool loadDone = false;
  int millFa = 4;
  {
    std::lock_guard lock(WorkLock);
    exchange = Work.WorkStateExchange;
    rasterRun = Work.RasterRun && !Work.WorkUntilPauseReq;
    millFa = Work.MillFaBytes;
    // True one GET after the override was reported, since MachineOvr is cleared only by the report
    // further down.
    ovrDone = Work.OvrWorkRaised && Work.MachineOvr == 0 && !Work.HoldWork;
    if (ovrDone) Work.OvrWorkRaised = false;
    // A load is reported in one work state; the controller then waits for data again.
    loadDone = std::exchange(Work.LoadWorkRaised, false);
  }
  if (rasterRun || ovrDone || loadDone) {
    With([](TSimModel& m) {
      // Only a controller still working goes back to waiting; an end or reset set in the meantime
      // must not be overwritten.
      if (m.HubState == HS_WORK) m.HubState = HS_WAIT;
    });
  }
  if (!exchange) return;
  std::vector<uint8_t> bytes(MX_STATE_SIZE);
  EncodeMxState(With([](TSimModel& m) { return m.State; }), bytes.data());
  std::vector<uint8_t> word;
  if (!Send(ex, bytes) || !Receive(ex, 4, word) || !SendAck(ex)) return;
  const uint32_t control = GetLeU32(word.data());
  bool leaveWork = false;
  {
    std::lock_guard lock(WorkLock);
    Work.ControlWords.push_back(control);
    // A request repeated while already paused raises no second event.
    if ((control & kPcPauseRequest) && !Work.Paused) {
      Work.Paused = true;
      Work.PauseEventDue = true;
    }
    leaveWork = Work.RasterRun && Work.WorkUntilPauseReq && (control & kPcPauseRequest);
  }
  // The pause is reported with the next request for data.
  if (leaveWork) {
    With([](TSimModel& m) {
      if (m.HubState == HS_WORK) m.HubState = HS_WAIT;
    });
  }
  // The pause bit brings no data with it; the remaining bits tell which blocks follow. 0x804
  // leaves 0x4.
  const uint32_t values = control & ~kPcPauseRequest;
  std::vector<uint8_t> got;
  if (values == 0) {
    int32_t ovr = 0;
    if (LastCommandKind() == MCMD_VECTOR) {
      std::lock_guard lock(WorkLock);
      // Taken and cleared in one step, so the override is reported once, and the next GET can see
      // that it is done.
      ovr = std::exchange(Work.MachineOvr, 0);
    }
    if (ovr == 0) {
      Send(ex, Le32Bytes(0));  // nothing changed at the machine
    } else if (Send(ex, Le32Bytes(kWorkVecNewValues))) {
      // The override, the feed and the spindle word 'E' of a milling job.
      std::vector<uint8_t> fa = Le32Bytes(ovr);
      for (int32_t v : {1000, static_cast<int32_t>('E')}) {
        const std::vector<uint8_t> b = Le32Bytes(v);
        fa.insert(fa.end(), b.begin(), b.end());
      }
      Send(ex, fa);
    }
  } else if (LastCommandKind() == MCMD_VECTOR) {
    if ((values & kWorkVecNewValues) && Receive(ex, static_cast<size_t>(millFa), got)) SendAck(ex);
  } else {
    // The tone table comes before the four-byte block when both are announced; reading them the
    // other way round would split the data wrongly.
    if ((values & kWorkBmpTables) && !(Receive(ex, kToneTableBytes, got) && SendAck(ex))) return;
    if ((values & kWorkBmpTix) && Receive(ex, kTixBytes, got)) SendAck(ex);
  }
}
