#pragma once
// A simulated controller that speaks the command side of the protocol, on the pseudo-terminal
// line (sim_line.h) with the framing of sim_frames.h. It answers each PC command with its state
// byte and the command's exchange, keeps its own model (state, header, setup block, position,
// error word, extended information, display text) and changes it as a controller does: START
// leads to the setup state, the command block to the work plan, a setup write is kept and read
// back. Every exchange is recorded byte for byte for the test to check.
//
// The data exchange of the work loop (GET while the controller waits for data or works) is an
// extension point: ServeWorkGet answers nothing after the state byte here; a controller that
// feeds on raster rows, moves or vectors overrides it.
//
// The test changes the model through With(); the controller reads it at the start of each
// exchange and writes back only what the exchange itself changes.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "common/setup/setup_state.h"
#include "link/wire/mx_cmd_block.h"
#include "link/exchange/mx_header.h"
#include "link/wire/mx_state.h"
#include "sim/sim_frames.h"
#include "sim/sim_line.h"

// One block on the wire as the controller saw it. Blocks carry their CRC-8 unless Bare (the
// lone '$' acknowledgement); Data is without it.
struct TSimWireItem {
  bool FromPc = false;
  bool Bare = false;
  std::vector<uint8_t> Data;
  bool Complete = true;  // received items: every byte came in time
  bool CrcOk = true;     // received items: the CRC-8 matched

  bool operator==(const TSimWireItem&) const = default;
};
// "PC>" or "MX>", the bytes in hexadecimal, and the marks of a bare, short or bad block.
void PrintTo(const TSimWireItem& item, std::ostream* os);

// One exchange: the command byte, then everything that followed it.
struct TSimExchange {
  uint8_t Cmd = 0;
  std::vector<TSimWireItem> Items;  // Items[0] is the command byte as received
};

// A step of the work plan: the state the controller answers GET with, for Count GETs.
struct TSimWorkStep {
  int HubState = 0;
  int Count = 1;
};

struct TSimModel {
  using TQueue = std::array<uint8_t, 288>;
  using THistory = std::array<uint8_t, 260>;
  using TDisplay = std::array<char, 32>;

  TSimModel();
  // An oscillation of the magnet sensor: 40 samples of a sine around 128, 60 high.
  static std::vector<uint8_t> DefaultMgSamples();

  // The state answered to the next command. HS_READY is the main menu of an idle controller.
  int HubState = 6;
  // The remote shows its main menu; else RESET leaves the controller in HS_DISABLE and START
  // cannot begin a command.
  bool RemoteInMenu = true;
  // The operator has the keypad out of its main menu for this many more STARTs: each is
  // answered HS_WAIT and begins nothing; then the keypad is back and START works again.
  int KeypadAwayStarts = 0;
  std::array<uint8_t, MX_HEADER_SIZE> Header{};
  uint32_t MachineId = 0x00123456;
  // Its setup block; word 0 is always the machine id on the wire.
  TSetupBytes Setup{};
  // A setup write is acknowledged but not kept (the controller is busy).
  bool IgnoreSetupWrites = false;
  // The blocks sent behind the setup block by RDSETUP and WRSETUP: a count byte each, then
  // the bytes (whatever the count says).
  uint8_t InfoCount = 36;
  std::vector<uint8_t> InfoBlock;
  uint8_t TextCount = 0;
  std::vector<uint8_t> TextBlock;
  // The state record it reports: position, words, flags, detail and error word.
  TMxState State;
  std::array<int32_t, 3> Wpz{};
  uint32_t TSensorPrec = 4096;
  TQueue VecQueue{};
  // Error history: the count sent and the entries; the block's size follows from the count.
  uint8_t ErrHistoryCount = 0;
  THistory ErrHistory{};
  TDisplay Display{};
  // The byte that answers the command block: '$' takes it, anything else refuses it.
  uint8_t BlockAnswer = '$';
  // Tone tables expected behind an engraving's block: bit n for table n; -1 by its setup
  // (impact table 0, CO2 laser both, diode laser table 1).
  int TableMask = -1;
  // After the command block: the states GET is answered with, then HS_ERROR with EndErr.
  std::vector<TSimWorkStep> WorkPlan = {{3, 1}, {4, 1}};
  uint16_t EndErr = 254;
  uint16_t EndDetail = 0;
  // Pulls the cable when this command comes, right after answering its state byte; 0 never.
  // A cable is pulled once: the value goes back to 0.
  int PullCableOnCmd = 0;
  // Falls silent once it has answered this command: the line stalls, so whatever the PC sends
  // later is neither read nor answered; 0 never.
  int SilentAfterCmd = 0;
  // Plugs the pulled cable in again after this many clock ms, on the same path; 0 never. The
  // controller keeps its state meanwhile.
  uint32_t PlugBackAfterMs = 0;
  // What the cable plugged in again leads to: applied to the model as it goes in, so that
  // another controller (another machine id, board or version) answers on the same path; none,
  // the same controller.
  std::function<void(TSimModel&)> PlugBackAs;
  // Silent: every command is heard and dropped unanswered, with whatever follows it; cleared,
  // the controller answers the next command again with the state it kept, as one that hung for
  // a while and came back.
  bool Silent = false;
  bool CableOut = false;
  // The magnet-test mode: the controller sends records unasked, the next as soon as the last
  // has been read, and answers no command; the exit byte (0x5C as a one-byte block, or alone on
  // COM) ends the mode. Every byte the PC sends meanwhile is recorded as an exchange of its own
  // (Cmd the byte). Set by hand, its records are filler bytes.
  bool MgStream = false;
  // A TEST exchange whose parameters were taken ("$") begins the mode with these samples, over
  // and over, one per t_req microseconds of the parameters (clock time); empty: the stream
  // brings nothing (a magnet sensor that sends nothing), and only the exit byte is awaited.
  std::vector<uint8_t> MgSamples = DefaultMgSamples();
  // The TEST parameter blocks taken, in order (16 bytes each).
  std::vector<std::vector<uint8_t>> MgParams;

  // What the PC sent, in order.
  std::vector<TSimExchange> Exchanges;
  std::vector<TMCmdBytes> CmdBlocks;
  std::vector<std::vector<uint8_t>> Tables;
  std::vector<TSetupBytes> SetupWrites;

  // Helpers of the test.
  TSetupState SetupState() const { return DeserializeSetupState(Setup); }
  void SetSetup(const TSetupState& s) { Setup = SerializeSetupState(s); }
  // Board family and drive variant in the header's board bits.
  void SetBoard(int board, int drive);
  // The board, drive and setup of a controller set up as the options say.
  void HoldSetupOf(const TOptions& o);
  // The last exchange of this command; null when none came.
  const TSimExchange* Last(int cmd) const;
  // The commands received, in order.
  std::vector<int> Commands() const;
};

class TSimController {
 public:
  TSimController();
  virtual ~TSimController();
  TSimController(const TSimController&) = delete;
  TSimController& operator=(const TSimController&) = delete;

  TSimLine& Line() { return Wire; }
  // USB framing, as the controller speaks through its USB port (a bridge such as
  // sim_hid_bridge.h carries the reports): every block it sends travels in whole 64-byte
  // payloads, the rest of the last one zeros; every block it reads (the command byte too) is
  // followed by the zeros of its last payload, which it drops; it sends no acknowledgements.
  // Set before the first command.
  void UseUsbFraming() { Usb.store(true); }
  const std::string& PortPath() const { return Wire.PortPath(); }

  // Runs f on the model under the controller's lock; returns what f returns.
  template <typename F>
  auto With(F f) {
    std::lock_guard lock(Lock);
    return f(Model);
  }
  TSimModel Snapshot() const;

  // Waits (real time) until the controller waits for the next command; false when it took
  // longer than realTimeoutMs. The default lies far beyond what a loaded machine takes: the
  // wait ends on the event, and only a controller that never gets there fails it.
  bool WaitIdle(uint32_t realTimeoutMs = 120000);
  // Waits (real time) until a pulled cable is in again and the controller has recorded the
  // exchange it was pulled in; false when it took longer than realTimeoutMs.
  bool WaitPluggedBack(uint32_t realTimeoutMs = 120000);

  // How long the controller waits for the rest of a block once it began (clock ms).
  static constexpr uint32_t READ_TIMEOUT_MS = 1000;

 protected:
  // The exchange of GET while the controller waits for data (HS_WAIT) or works (HS_WORK),
  // after the state byte. Nothing here.
  virtual void ServeWorkGet(int hubState, TSimExchange& ex);
  // A command block was taken (and its tone tables): the command begins. Nothing here; a
  // controller that runs whole commands starts its own record of the command.
  virtual void CommandTaken(const TMCmdBytes& block);

  // Wire helpers for the exchanges, each recorded in ex. What is sent goes out in one piece at
  // the next Receive or at the end of the exchange: a controller sends a reply back to back, and
  // the scheduler of the test machine must not open gaps in it that no controller has. The send
  // helpers return false once the line is stopped or hung up.
  bool Send(TSimExchange& ex, const std::vector<uint8_t>& data);
  bool SendByte(TSimExchange& ex, uint8_t byte) { return Send(ex, {byte}); }
  bool SendAck(TSimExchange& ex);
  // Bytes as they are, without a CRC (recorded as a bare item): a block cut short or with a
  // CRC that does not match, as a faulty controller sends it.
  bool SendRaw(TSimExchange& ex, const std::vector<uint8_t>& bytes);
  bool Receive(TSimExchange& ex, size_t n, std::vector<uint8_t>& data);

  // Ends the controller's thread; a subclass calls it first in its destructor.
  void Shutdown();
  // Falls silent in the middle of an exchange: what it has not sent yet is never sent.
  void FallSilent();

 private:
  void Run();
  // Writes what the send helpers gathered; false when the line refused it.
  bool Flush();
  // After a hang-up: waits for the plug-back time and plugs the cable in again; false when the
  // cable stays out (the controller's thread then waits for its end).
  bool PlugBack();
  bool ReadCommand(uint8_t& cmd, TSimExchange& ex);
  void Serve(uint8_t cmd, TSimExchange& ex);
  // The magnet-test mode's turn: a record out when the last has been read, then a look for the
  // exit byte.
  void ServeMgStream();
  // USB: the zeros that fill the last payload of used bytes are sent (Pad) or dropped (Drop).
  void PadToPayload();
  void DropPayloadRest(size_t used);
  int AnswerState(uint8_t cmd);
  void ServeView(const TSimModel& m, TSimExchange& ex);
  void ServeStart(TSimExchange& ex);
  void ServeGet(int hubState, const TSimModel& m, TSimExchange& ex);
  void ServeCommandBlock(const TSimModel& m, TSimExchange& ex);
  void ServeInfo(const TSimModel& m, TSimExchange& ex);
  void ServeSetup(uint8_t cmd, const TSimModel& m, TSimExchange& ex);
  void ServeTest(const TSimModel& m, TSimExchange& ex);
  void ServeExInfo(const TSimModel& m, TSimExchange& ex);
  void ServeExt(const TSimModel& m, TSimExchange& ex);
  void Record(TSimExchange ex);
  // The plan is over: the controller stops with the end error word. Under the lock.
  void EndWork(TSimModel& m);
  std::vector<uint8_t> SetupOnWire(const TSimModel& m) const;

  // Until its thread first looks at the line, the controller owes the program its start: a
  // command sent before then must not run out of time while the thread waits for a processor.
  TSimLine Wire{TSimLine::TStart::Working};
  std::vector<uint8_t> Outgoing;  // the controller's thread only
  mutable std::mutex Lock;
  std::condition_variable Changed;
  TSimModel Model;
  // The work plan in progress: step and GETs answered in it. Under the lock.
  bool InPlan = false;
  size_t PlanStep = 0;
  int PlanCount = 0;
  bool Idle = false;
  // Times the cable went in again. Under the lock.
  int PlugCount = 0;
  bool Ending = false;
  std::atomic<bool> Usb{false};
  // The stream began by a TEST exchange: its scripted samples, the next one's place, and the
  // time per sample (µs). The controller's thread only.
  bool MgScripted = false;
  size_t MgSamplePos = 0;
  uint32_t MgTReqUs = 200;
  std::thread Worker;  // last: starts once everything above exists
};

// A header of this protocol for a board family and drive variant, version letter 'A'.
std::array<uint8_t, MX_HEADER_SIZE> MakeSimHeader(int board, int drive);
