/*
 * Answers the program's commands from a worker thread: it reads a command byte with its CRC, sends
 * the state byte, plays the rest of that command's exchange and records it. The model is shared
 * with the test under Lock; a command is served from a copy, and its results are written back at
 * the end. Answers collect in Outgoing and reach the line only on a flush, which has to come
 * before every wait for the program's data. While the model's stream flag is set, magnet samples
 * take the place of the command loop.
 */
#include "sim/sim_controller.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "common/frame/clock.h"
#include "common/math/checksums.h"
#include "common/files/le_bytes.h"
#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/exchange/mx_protocol.h"

namespace {

// How long one look for a command byte waits (clock ms) before the controller checks whether
// it is ending.
constexpr uint32_t kCommandPollMs = 20;
constexpr uint8_t kBadCrcAnswer = 0x25;
// On USB, outgoing data is filled up to a multiple of this, and the fill behind incoming data is
// read and dropped.
constexpr size_t kSimUsbPayload = 64;
constexpr uint8_t kMgExitByte = 0x5C;
// One record of the magnet-test stream as the COM line carries it.
constexpr size_t kMgRecordBytes = 8;
// How long a lone exit byte on COM is given for a CRC behind it (clock ms).
constexpr uint32_t kMgLoneByteMs = 50;
// The last four of the 16 request bytes that ServeTest receives.
constexpr size_t kFACtlTReqOffset = 12;

// Offsets in the INFO coordinate record: the zero point, then a state record.
constexpr size_t kWpzOffset = 0;
// Three coordinates of four bytes each come before it.
constexpr size_t kStateOffset = 12;

std::vector<uint8_t> StateBytes(const TMxState& s) {
  std::vector<uint8_t> out(MX_STATE_SIZE);
  EncodeMxState(s, out.data());
  return out;
}

// A range test, so it relies on the numeric order of the state constants.
bool IsWorkingState(int state) { return state >= HS_BUSY && state <= HS_WORK; }

// The tone tables an engraving's block is followed by: bit n for table n.
int TablesFor(const TMCmdBytes& block, const TSimModel& m) {
  const uint32_t flags = GetLeU32(block.data());
  if (GetLe32(block.data() + 4) != MCMD_ENGRAVE || (flags & MC_MILLSCAN)) return 0;
  // A mask of 0 or more is the test's own choice, 0 meaning no table at all; a negative one leaves
  // the choice to the held setup.
  if (m.TableMask >= 0) return m.TableMask;
  const TSetupState s = m.SetupState();
  if (!(s.Flags & M_LASER)) return 0x1;
  return s.LaserType == 1 ? 0x2 : 0x3;
}

}  // namespace

void PrintTo(const TSimWireItem& item, std::ostream* os) {
  static const char kHex[] = "0123456789ABCDEF";
  *os << (item.FromPc ? "PC>" : "MX>");
  for (uint8_t b : item.Data) *os << ' ' << kHex[b >> 4] << kHex[b & 0xF];
  if (item.Bare) *os << " (bare)";
  if (!item.Complete) *os << " (short)";
  if (!item.CrcOk) *os << " (bad CRC)";
}

// Only the board and drive choose the bits in byte 2: board 0 with drive 2 gives 0x8 | 0x4 = 0xC,
// board 1 with drive 0 gives 0. Byte 3 stays 0.
std::array<uint8_t, MX_HEADER_SIZE> MakeSimHeader(int board, int drive) {
  std::array<uint8_t, MX_HEADER_SIZE> h{};
  h[0] = MX_PROTOCOL_VERSION;
  h[1] = 'A';
  uint16_t bits = board == 0 ? 0x8 : 0;
  if (drive == 1) bits |= 0x2;
  if (drive == 2) bits |= 0x4;
  h[2] = static_cast<uint8_t>(bits);
  h[4] = static_cast<uint8_t>(SETUP_STATE_SIZE & 0xFF);
  h[5] = static_cast<uint8_t>(SETUP_STATE_SIZE >> 8);
  h[6] = 24;
  h[7] = MX_STATE_SIZE;
  h[8] = 36;
  h[9] = MCMD_BLOCK_SIZE;
  h[10] = 44;
  h[11] = 1;
  return h;
}

TSimModel::TSimModel() {
  HubState = HS_READY;
  Header = MakeSimHeader(0, 0);
  TSetupState s;
  LoadSetupFromOptions(s, TOptions());
  Setup = SerializeSetupState(s);
  InfoBlock.assign(36, 0);
  // Each byte equals its index, so a shifted or swapped byte shows up in a comparison.
  for (size_t i = 0; i < InfoBlock.size(); ++i) InfoBlock[i] = static_cast<uint8_t>(i);
  // After a command block the next GET is answered HS_WAIT, the one after it HS_WORK, and the
  // third HS_ERROR with a state record that carries OE_END.
  WorkPlan = {{HS_WAIT, 1}, {HS_WORK, 1}};
  EndErr = OE_END;
}

// Replaces only the two board bytes, so changes a test made elsewhere in the header survive.
void TSimModel::SetBoard(int board, int drive) {
  const auto h = MakeSimHeader(board, drive);
  Header[2] = h[2];
  Header[3] = h[3];
}

void TSimModel::HoldSetupOf(const TOptions& o) {
  SetBoard(o.BoardIC, o.DriveIC);
  TSetupState s;
  LoadSetupFromOptions(s, o);
  SetSetup(s);
}

// Searches from the newest exchange back. The pointer leads into Exchanges, so it is good only
// while that model lives and records nothing more; null when the command never came.
const TSimExchange* TSimModel::Last(int cmd) const {
  for (auto it = Exchanges.rbegin(); it != Exchanges.rend(); ++it)
    if (it->Cmd == cmd) return &*it;
  return nullptr;
}

std::vector<int> TSimModel::Commands() const {
  std::vector<int> out;
  for (const TSimExchange& ex : Exchanges) out.push_back(ex.Cmd);
  return out;
}

TSimController::TSimController() : Worker([this] { Run(); }) {}

TSimController::~TSimController() { Shutdown(); }

// Can be called more than once: after the first call has joined the worker, later ones return at
// once. Ending is set under the lock so that a waiting worker cannot miss the notification.
void TSimController::Shutdown() {
  {
    std::lock_guard lock(Lock);
    if (Ending && !Worker.joinable()) return;
    Ending = true;
  }
  Changed.notify_all();
  Wire.Stop();
  if (Worker.joinable()) Worker.join();
}

TSimModel TSimController::Snapshot() const {
  std::lock_guard lock(Lock);
  return Model;
}

// Idle means that the worker is looking for a command, and the exchange before it is already
// recorded by then. A pulled cable also ends the wait, since no further command may ever arrive.
bool TSimController::WaitIdle(uint32_t realTimeoutMs) {
  std::unique_lock lock(Lock);
  return Changed.wait_for(lock, std::chrono::milliseconds(realTimeoutMs),
                          [this] { return Idle || Model.CableOut; });
}

bool TSimController::WaitPluggedBack(uint32_t realTimeoutMs) {
  std::unique_lock lock(Lock);
  return Changed.wait_for(lock, std::chrono::milliseconds(realTimeoutMs),
                          [this] { return PlugCount > 0 && !Model.Exchanges.empty(); });
}

// Each pass serves one command at most, or one step of the magnet stream. The answer is flushed
// before the exchange is recorded, so a recorded exchange has already had its answer written to
// the line.
void TSimController::Run() {
  for (;;) {
    {
      std::lock_guard lock(Lock);
      if (Ending) return;
    }
    if (With([](TSimModel& m) { return m.MgStream; })) {
      ServeMgStream();
      continue;
    }
    Wire.SetUnasked(false);
    TSimExchange ex;
    uint8_t cmd = 0;
    if (!ReadCommand(cmd, ex)) {
      // With the cable out for good there is nothing left to read, so the thread sleeps until
      // shutdown instead of polling a dead line.
      if (Wire.IsHungUp() && !PlugBack()) {
        std::unique_lock lock(Lock);
        Changed.wait(lock, [this] { return Ending; });
        return;
      }
      continue;
    }
    // Such commands do not appear in Exchanges either.
    if (With([](TSimModel& m) { return m.Silent; })) continue;  // heard, never answered
    if (!ex.Items.back().CrcOk || !ex.Items.back().Complete) {
      Record(std::move(ex));  // a garbled command gets no answer
      continue;
    }
    Serve(cmd, ex);
    Flush();
    Record(std::move(ex));
  }
}

// One sine period over 40 samples around 128: sample 0 is 128, sample 10 is 158 and sample 30 is
// 98.
std::vector<uint8_t> TSimModel::DefaultMgSamples() {
  std::vector<uint8_t> out(40);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<uint8_t>(std::lround(128 + 30 * std::sin(6.283185307 * i / out.size())));
  return out;
}

// Does one short step and returns to Run, which calls again while the stream flag is set: send a
// record if the line holds nothing unread, then look once for a byte from the program. After a
// magnet test command the model's samples are streamed; when only the flag was set, a constant
// filler is sent. A byte other than a valid exit byte is recorded, and the stream goes on.
void TSimController::ServeMgStream() {
  Wire.SetUnasked(true);
  if (!MgScripted && !Wire.HasUnread()) {
    Outgoing.assign(Usb.load() ? kSimUsbPayload : kMgRecordBytes, 0xA5);
    Flush();
  } else if (MgScripted) {
    const std::vector<uint8_t> samples = With([](TSimModel& m) { return m.MgSamples; });
    // The samples come at their own pace: between two records the controller owes nothing,
    // and one without samples never does.
    Wire.SetUnasked(false);
    if (!samples.empty() && !Wire.HasUnread()) {
      // Ten milliseconds of samples a record on COM; a whole report on USB.
      const uint32_t tReq = std::max<uint32_t>(MgTReqUs, 1);
      // With 250 us a sample, COM gets 10000 / 250 = 40 samples and a pause of 10 ms. At 20000 us
      // the division gives 0, which the clamp raises to one sample, followed by 20 ms.
      const size_t n = Usb.load() ? kSimUsbPayload : std::clamp<size_t>(10000 / tReq, 1, 1024);
      Outgoing.clear();
      for (size_t i = 0; i < n; ++i) {
        Outgoing.push_back(samples[MgSamplePos]);
        MgSamplePos = (MgSamplePos + 1) % samples.size();
      }
      Flush();
      Wire.Pause(std::max<uint32_t>(1, static_cast<uint32_t>(n * tReq / 1000)));
    }
  }
  {
    std::lock_guard lock(Lock);
    Idle = true;
  }
  Changed.notify_all();
  uint8_t byte = 0;
  if (!Wire.Poll(byte, 0)) {
    // A look at the line again soon (real time: the clock stands while a record is owed).
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return;
  }
  TSimExchange ex;
  ex.Cmd = byte;
  TSimWireItem item;
  item.FromPc = true;
  item.Data = {byte};
  uint8_t crc = 0;
  size_t got = 0;
  // Only on COM can the exit byte stand alone. On USB it must have its CRC, and the full read
  // time-out applies.
  const bool lone = !Usb.load() && byte == kMgExitByte;
  item.Complete = Wire.Read(&crc, 1, lone ? kMgLoneByteMs : READ_TIMEOUT_MS, got);
  item.CrcOk = item.Complete && crc == GetCrc8(&byte, 1);
  if (lone && got == 0) {
    // On COM the exit byte may come alone, as the magnet test sends it.
    item.Bare = true;
    item.Complete = true;
    item.CrcOk = true;
  }
  DropPayloadRest(2);
  ex.Items.push_back(item);
  // Both flags go off so that Run returns to commands, and samples still unread are dropped so
  // that they cannot be taken for the next answer.
  if (byte == kMgExitByte && item.CrcOk) {
    MgScripted = false;
    With([](TSimModel& m) { m.MgStream = false; });
    Wire.DropUnread();
    Wire.SetUnasked(false);
  }
  Record(std::move(ex));
}

// Called after each block, so the next one starts on a payload boundary: four bytes and their CRC
// make 5, and 59 zeros follow. A full payload gets none, and COM is never padded.
void TSimController::PadToPayload() {
  if (!Usb.load()) return;
  const size_t rest = Outgoing.size() % kSimUsbPayload;
  if (rest) Outgoing.insert(Outgoing.end(), kSimUsbPayload - rest, 0);
}

// The counterpart for incoming data: after 2 used bytes the other 62 are read and thrown away.
// Without this they would be taken for the next command or block.
void TSimController::DropPayloadRest(size_t used) {
  if (!Usb.load() || used % kSimUsbPayload == 0) return;
  uint8_t filler[kSimUsbPayload];
  size_t got = 0;
  Wire.Read(filler, kSimUsbPayload - used % kSimUsbPayload, READ_TIMEOUT_MS, got);
}

// Drops the answer collected so far and makes Run ignore later commands. Outgoing has no lock of
// its own, so this belongs on the worker thread.
void TSimController::FallSilent() {
  Outgoing.clear();
  std::lock_guard lock(Lock);
  Model.Silent = true;
}

// Returns false when the cable stays out: no delay set, shutdown during the wait, or a line that
// cannot be plugged. The wait is cut into sleeps of at most 20 ms so that shutdown is noticed
// soon.
bool TSimController::PlugBack() {
  uint32_t afterMs = 0;
  {
    std::lock_guard lock(Lock);
    afterMs = Model.PlugBackAfterMs;
  }
  if (afterMs == 0) return false;
  IClock& clock = Clock();
  const uint32_t start = clock.TickMs();
  while (clock.TickMs() - start < afterMs) {
    {
      std::lock_guard lock(Lock);
      if (Ending) return false;
    }
    clock.SleepMs(std::min<uint32_t>(kCommandPollMs, afterMs - (clock.TickMs() - start)));
  }
  if (!Wire.Plug()) return false;
  {
    std::lock_guard lock(Lock);
    Model.CableOut = false;
    ++PlugCount;
    // Lets the test change the model as the cable returns. It runs with Lock held, so it must not
    // call anything that takes the lock, such as Snapshot.
    if (Model.PlugBackAs) Model.PlugBackAs(Model);
  }
  Changed.notify_all();
  return true;
}

// False means only that no byte came within the poll time. A command with a missing or wrong CRC
// still returns true, and Run judges it by the recorded item.
bool TSimController::ReadCommand(uint8_t& cmd, TSimExchange& ex) {
  {
    std::lock_guard lock(Lock);
    Idle = true;
  }
  Changed.notify_all();
  if (!Wire.Poll(cmd, kCommandPollMs)) return false;
  {
    std::lock_guard lock(Lock);
    Idle = false;
  }
  ex.Cmd = cmd;
  TSimWireItem item;
  item.FromPc = true;
  item.Data = {cmd};
  uint8_t crc = 0;
  size_t got = 0;
  item.Complete = Wire.Read(&crc, 1, READ_TIMEOUT_MS, got);
  item.CrcOk = item.Complete && crc == GetCrc8(&cmd, 1);
  if (item.Complete) DropPayloadRest(2);
  ex.Items.push_back(item);
  return true;
}

void TSimController::Record(TSimExchange ex) {
  {
    std::lock_guard lock(Lock);
    Model.Exchanges.push_back(std::move(ex));
  }
  Changed.notify_all();
}

bool TSimController::Flush() {
  if (Outgoing.empty()) return true;
  const bool ok = Wire.Write(Outgoing.data(), Outgoing.size());
  // Cleared even when the write failed, so that a stale answer never precedes a later one.
  Outgoing.clear();
  return ok;
}

// True means that the block is queued and the line still up, not that the program has it; the
// bytes leave with the next flush.
bool TSimController::Send(TSimExchange& ex, const std::vector<uint8_t>& data) {
  if (data.empty()) return true;  // an empty block has no CRC either
  TSimWireItem item;
  item.Data = data;
  ex.Items.push_back(item);
  Outgoing.insert(Outgoing.end(), data.begin(), data.end());
  Outgoing.push_back(GetCrc8(data.data(), data.size()));
  PadToPayload();
  return !Wire.Stopping() && !Wire.IsHungUp();
}

bool TSimController::SendAck(TSimExchange& ex) {
  TSimWireItem item;
  item.Bare = true;
  item.Data = {SIM_ACK};
  ex.Items.push_back(item);
  // On USB no acknowledge byte is sent, yet the item above is recorded, so exchanges list the same
  // items on both links.
  if (!Usb.load()) Outgoing.push_back(SIM_ACK);
  return !Wire.Stopping() && !Wire.IsHungUp();
}

bool TSimController::SendRaw(TSimExchange& ex, const std::vector<uint8_t>& bytes) {
  TSimWireItem item;
  item.Bare = true;
  item.Data = bytes;
  ex.Items.push_back(item);
  Outgoing.insert(Outgoing.end(), bytes.begin(), bytes.end());
  PadToPayload();
  return !Wire.Stopping() && !Wire.IsHungUp();
}

bool TSimController::Receive(TSimExchange& ex, size_t n, std::vector<uint8_t>& data) {
  // The program may wait for the queued answer before it sends its data; without the flush both
  // sides would wait until the time-out.
  if (!Flush()) return false;
  const TSimRead r = SimReadBlock(Wire, n, data, READ_TIMEOUT_MS);
  if (r != TSimRead::Timeout) DropPayloadRest(n + 1);
  TSimWireItem item;
  item.FromPc = true;
  item.Data = data;
  item.Complete = r != TSimRead::Timeout;
  item.CrcOk = r == TSimRead::Ok;
  ex.Items.push_back(item);
  return r == TSimRead::Ok;
}

std::vector<uint8_t> TSimController::SetupOnWire(const TSimModel& m) const {
  std::vector<uint8_t> out(m.Setup.begin(), m.Setup.end());
  // The machine's own id overrides the first four bytes on the wire only. Whatever a setup write
  // put there stays in the stored block.
  PutLe32(out.data(), m.MachineId);
  return out;
}

// The state answered to the command, and the change the command makes before the answer.
int TSimController::AnswerState(uint8_t cmd) {
  std::lock_guard lock(Lock);
  TSimModel& m = Model;
  // STOP, RESET and GET answer the state from before their own change, START the one after it.
  const int before = m.HubState;
  switch (cmd) {
    case CMD_PC_START:
      // For this many STARTs the answer is HS_WAIT and nothing changes.
      if (m.KeypadAwayStarts > 0) {
        --m.KeypadAwayStarts;
        return HS_WAIT;
      }
      if ((m.HubState == HS_READY || m.HubState == HS_SETUP) && m.RemoteInMenu) {
        m.HubState = HS_SETUP;
        m.State.Err = 0;
        m.State.Detail = 0;
      }
      return m.HubState;
    case CMD_PC_STOP:
      // Only a working state is ended; an error state stays until RESET, or until the test changes
      // it.
      if (IsWorkingState(m.HubState)) m.HubState = HS_READY;
      InPlan = false;
      return before;
    case CMD_PC_RESET:
      InPlan = false;
      m.HubState = m.RemoteInMenu ? HS_READY : HS_DISABLE;
      m.State.Err = 0;
      m.State.Detail = 0;
      return before;
    case CMD_PC_GET:
      // The work plan moves on with every GET, unless the test changed the state meanwhile.
      if (InPlan && PlanStep < m.WorkPlan.size() && m.HubState == m.WorkPlan[PlanStep].HubState) {
        // An entry answers Count GETs: with {HS_WAIT, 2} the second GET still gets HS_WAIT, and
        // the plan moves on behind that answer.
        if (++PlanCount >= m.WorkPlan[PlanStep].Count) {
          ++PlanStep;
          PlanCount = 0;
          if (PlanStep < m.WorkPlan.size()) {
            m.HubState = m.WorkPlan[PlanStep].HubState;
          } else {
            EndWork(m);
          }
        }
      }
      return before;
    default: return before;
  }
}

void TSimController::Serve(uint8_t cmd, TSimExchange& ex) {
  // Must come before the copy below, so that the copy already holds the command's change.
  const int state = AnswerState(cmd);
  // The record of earlier exchanges grows with every command and serving one never reads it:
  // copying it along would make every command of a long job slower than the one before.
  const TSimModel m = With([](TSimModel& model) {
    std::vector<TSimExchange> past = std::move(model.Exchanges);
    TSimModel copy = model;
    model.Exchanges = std::move(past);
    return copy;
  });
  if (!SendByte(ex, static_cast<uint8_t>(state))) return;
  if (m.PullCableOnCmd == cmd) {
    // The state byte has to go out before the line drops; the rest of the exchange never follows.
    // Clearing the trigger afterwards makes this happen once.
    Flush();
    Wire.Hangup();
    std::lock_guard lock(Lock);
    Model.PullCableOnCmd = 0;
    Model.CableOut = true;
    return;
  }
  switch (cmd) {
    // Takes the answered state, because the copy's HubState may already be the plan's next entry.
    case CMD_PC_GET: ServeGet(state, m, ex); break;
    case CMD_PC_VIEW:
      if (state != HS_BUSY) ServeView(m, ex);
      break;
    case CMD_PC_START: ServeStart(ex); break;
    case CMD_PC_INFO: ServeInfo(m, ex); break;
    case CMD_PC_WRSETUP:
    case CMD_PC_RDSETUP: ServeSetup(cmd, m, ex); break;
    case CMD_PC_TEST:
      if (state != HS_DISABLE) ServeTest(m, ex);
      break;
    case CMD_PC_EXINFO: ServeExInfo(m, ex); break;
    case CMD_PC_EXT: ServeExt(m, ex); break;
    default: break;  // STOP, RESET, UPDDINFO and unknown commands: the state byte alone
  }
  if (m.SilentAfterCmd == cmd) {
    Flush();  // the answer goes out whole before the line stalls
    Wire.Stall(true);
  }
}

void TSimController::ServeView(const TSimModel& m, TSimExchange& ex) {
  std::vector<uint8_t> id(4);
  PutLe32(id.data(), m.MachineId);
  if (Send(ex, {m.Header.begin(), m.Header.end()}) && Send(ex, id)) Send(ex, StateBytes(m.State));
}

void TSimController::ServeStart(TSimExchange& ex) {
  std::vector<uint8_t> request;
  if (!Receive(ex, MX_START_REQUEST_SIZE, request)) return;
  // Reads the state afresh, since the test may have changed it while the request was awaited.
  Send(ex, StateBytes(With([](TSimModel& m) { return m.State; })));
}

void TSimController::ServeGet(int hubState, const TSimModel& m, TSimExchange& ex) {
  switch (hubState) {
    case HS_SETUP: ServeCommandBlock(m, ex); break;
    case HS_WAIT:
    case HS_WORK: ServeWorkGet(hubState, ex); break;
    case HS_ERROR: Send(ex, StateBytes(m.State)); break;
    default: break;  // busy, or reset: nothing follows
  }
}

void TSimController::ServeWorkGet(int, TSimExchange&) {}

// Called on the worker thread once the block and its tables are stored, with Lock released.
void TSimController::CommandTaken(const TMCmdBytes&) {}

// Nothing is stored until the block and all its tables have arrived, so a broken transfer leaves
// the hub in HS_SETUP and the next GET asks for a block again. A block that came short gets no
// answer, one with a wrong CRC gets the bad-CRC answer, and any answer but the acknowledge ends
// the exchange.
void TSimController::ServeCommandBlock(const TSimModel& m, TSimExchange& ex) {
  if (!Send(ex, StateBytes(m.State))) return;
  std::vector<uint8_t> data;
  const bool ok = Receive(ex, MCMD_BLOCK_SIZE, data);
  if (!ex.Items.back().Complete) return;
  const uint8_t answer = ok ? m.BlockAnswer : kBadCrcAnswer;
  if (!SendByte(ex, answer) || answer != SIM_ACK) return;
  TMCmdBytes block{};
  std::copy(data.begin(), data.end(), block.begin());
  const int tables = TablesFor(block, m);
  std::vector<std::vector<uint8_t>> got;
  for (int n = 0; n < 2; ++n) {
    // Tables come in ascending order, each acknowledged on its own; mask 0x2 skips table 0 and
    // receives only table 1.
    if (!(tables & (1 << n))) continue;
    std::vector<uint8_t> table;
    if (!Receive(ex, 512, table) || !SendAck(ex)) return;
    got.push_back(table);
  }
  {
    std::lock_guard lock(Lock);
    Model.CmdBlocks.push_back(block);
    for (auto& t : got) Model.Tables.push_back(std::move(t));
    PlanStep = 0;
    PlanCount = 0;
    InPlan = !Model.WorkPlan.empty();
    if (InPlan)
      Model.HubState = Model.WorkPlan[0].HubState;
    else
      EndWork(Model);
  }
  CommandTaken(block);
}

// A normal end passes through HS_ERROR too; EndErr tells it from a failure. The caller holds Lock.
void TSimController::EndWork(TSimModel& m) {
  InPlan = false;
  m.HubState = HS_ERROR;
  m.State.Err = m.EndErr;
  m.State.Detail = m.EndDetail;
}

// Works on local copies of zero point and state and stores them at the end, so an exchange that
// breaks off changes nothing. A zero point set here already shows in the record sent; a written
// one arrives in a second record from the program.
void TSimController::ServeInfo(const TSimModel& m, TSimExchange& ex) {
  if (!Send(ex, {m.Header.begin(), m.Header.end()}) || !Send(ex, SetupOnWire(m))) return;
  std::vector<uint8_t> request;
  if (!Receive(ex, 1, request)) return;
  const int minf = request[0] & 0x0F;
  std::array<int32_t, 3> wpz = m.Wpz;
  TMxState state = m.State;
  // A zero point set here is held by the controller from now on, and its status says so.
  if (minf == MINF_SETWPZ) {
    wpz = {m.State.X, m.State.Y, m.State.Z};
    state.Flags |= MXS_WPZ_WRITTEN;
  }
  std::vector<uint8_t> record(MX_COORD_RECORD_SIZE);
  for (size_t i = 0; i < 3; ++i) PutLe32(record.data() + kWpzOffset + 4 * i, wpz[i]);
  EncodeMxState(state, record.data() + kStateOffset);
  if (!Send(ex, record)) return;
  if (minf == MINF_WRWPZ || minf == MINF_WRWPZPOS) {
    std::vector<uint8_t> back;
    if (!Receive(ex, MX_COORD_RECORD_SIZE, back) || !SendAck(ex)) return;
    for (size_t i = 0; i < 3; ++i) wpz[i] = GetLe32(back.data() + kWpzOffset + 4 * i);
    if (minf == MINF_WRWPZPOS) {
      const TMxState written = DecodeMxState(back.data() + kStateOffset);
      state.X = written.X;
      state.Y = written.Y;
      state.Z = written.Z;
      // Only the absolute-mode bit is taken from the program; the controller's other flags stay as
      // they were.
      state.Flags = (state.Flags & ~MXS_ABS_MODE) | (written.Flags & MXS_ABS_MODE);
    }
    state.Flags |= MXS_WPZ_WRITTEN;
  }
  std::lock_guard lock(Lock);
  Model.Wpz = wpz;
  Model.State.X = state.X;
  Model.State.Y = state.Y;
  Model.State.Z = state.Z;
  Model.State.Flags = state.Flags;
}

// Both commands send the same blocks, and a read ends there. A write goes on with the new setup
// and a command block, which is received and acknowledged but not kept.
void TSimController::ServeSetup(uint8_t cmd, const TSimModel& m, TSimExchange& ex) {
  if (!Send(ex, {m.Header.begin(), m.Header.end()}) || !Send(ex, SetupOnWire(m))) return;
  if (!SendByte(ex, m.InfoCount) || !Send(ex, m.InfoBlock)) return;
  if (!SendByte(ex, m.TextCount) || !Send(ex, m.TextBlock)) return;
  if (cmd != CMD_PC_WRSETUP) return;
  std::vector<uint8_t> setup;
  if (!Receive(ex, SETUP_STATE_SIZE, setup) || !SendAck(ex)) return;
  std::vector<uint8_t> block;
  if (!Receive(ex, MCMD_BLOCK_SIZE, block) || !SendAck(ex)) return;
  TSetupBytes written{};
  std::copy(setup.begin(), setup.end(), written.begin());
  std::lock_guard lock(Lock);
  Model.SetupWrites.push_back(written);
  // An ignored write is still listed in SetupWrites, but the next read returns the old setup.
  if (!m.IgnoreSetupWrites) Model.Setup = written;
}

void TSimController::ServeTest(const TSimModel& m, TSimExchange& ex) {
  std::vector<uint8_t> value(4);
  PutLe32(value.data(), m.TSensorPrec);
  if (!Send(ex, value)) return;
  std::vector<uint8_t> request;
  if (!Receive(ex, 16, request) || !SendAck(ex)) return;
  // The parameters taken, the controller streams the magnet sensor's samples.
  MgTReqUs = GetLeU32(request.data() + kFACtlTReqOffset);
  MgSamplePos = 0;
  MgScripted = true;
  std::lock_guard lock(Lock);
  Model.MgParams.push_back(request);
  // The stream starts on Run's next pass, after the acknowledge has been flushed and this exchange
  // recorded.
  Model.MgStream = true;
}

// A selector other than these two is acknowledged, and nothing follows.
void TSimController::ServeExInfo(const TSimModel& m, TSimExchange& ex) {
  std::vector<uint8_t> selector;
  if (!Receive(ex, 1, selector) || !SendAck(ex)) return;
  if (selector[0] == EXINFO_VECQUEUE) {
    Send(ex, {m.VecQueue.begin(), m.VecQueue.end()});
  } else if (selector[0] == EXINFO_ERR_HISTORY) {
    // Two bytes an entry plus four, rounded up to a multiple of 4 and capped at the array: 0
    // entries give 4 bytes, 1 gives 8, 3 give 12.
    const size_t size = std::min<size_t>((2u * m.ErrHistoryCount + 7) & ~3u, m.ErrHistory.size());
    if (SendByte(ex, m.ErrHistoryCount))
      Send(ex, {m.ErrHistory.begin(), m.ErrHistory.begin() + static_cast<std::ptrdiff_t>(size)});
  }
}

void TSimController::ServeExt(const TSimModel& m, TSimExchange& ex) {
  std::vector<uint8_t> key;
  if (!Receive(ex, 1, key)) return;
  // The display goes out whatever the key was; only its CRC matters here.
  Send(ex, {m.Display.begin(), m.Display.end()});
}
