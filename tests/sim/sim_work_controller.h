#pragma once
// The simulated controller with the work loop: while it waits for data (HS_WAIT) every GET
// gets its request (the last frame it took, the request word and its state) and takes the
// PC's action (the code, ActData, the row bytes of a raster row, the prescan values, a vector
// block, the x positions of a scan row), acknowledging each block; while it works (HS_WORK) it
// reports its state and takes the PC's control word.
//
// Without a raster run the work plan of the model decides the states, one request per GET in
// HS_WAIT. A raster run asks for frame after frame until it has taken the end frame (ACT_STOP)
// and then stops with the end word, as the plan's end does. It can be told to pause after a
// frame (pause event 0x10 with its reasons, then ACT_NULL is what it expects until the PC
// resumes), to stop with any error word, fall silent, be reset, ask for a frame again, lag
// behind or lose its cable there. Every action it took is recorded for the test.
//
// As one machine (StartMachine) it runs every command a task sends, one after the other, and
// keeps its position, its reference point and its workpiece zero point between them: a
// positioning move (MCMD_MOVEPOS) asks for the frames of the move trace and moves its tool by
// each move (sim_motion.h), a touch (MCMD_TOUCH) takes the PC's stop step, lowers Z to the
// surface and reports where it touched, an engraving (MCMD_ENGRAVE) asks for the raster frames
// and moves over the rows, a vector job (MCMD_VECTOR) asks for vector block after vector block
// until it has taken the one marked last (its tool stays where it is), an input contour
// (MCMD_ICONT) works at once and reports the operator's add, delete and clear keys with the head
// where it stands, one per work state, until it is stopped, and with the edge-scan flag it runs
// the model's edge scan instead; a magnet check (MCMD_MGCHECK) takes the PC's stop step and
// reports the magnet sensor's delta; each ends with the end word. Every command is recorded with its
// block, the actions it took and the positions it began and ended at.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "document/seams/edge_scan_services.h"
#include "link/wire/work_loop_data.h"
#include "sim/sim_controller.h"

// One action the controller took, with the request it answered.
struct TSimAction {
  int32_t WFrameCur = 0;
  int32_t RequestWord = 0;
  uint8_t Act = 0;
  TActData Data;
  std::vector<uint8_t> Row;
  std::vector<uint8_t> Prescan;
  std::vector<uint8_t> Vec;
  std::vector<uint8_t> ScanX;
  // Steady-clock nanoseconds from the request going out to the last byte of the answer.
  int64_t AnswerNs = 0;
};

// One command the machine ran.
struct TSimCommandRun {
  int Kind = 0;  // MCMD_*
  TMCmdBytes Block{};
  TMxState Start;  // the state when the block was taken
  TMxState End;    // the state it ended with (the end word with it), once Ended
  bool Ended = false;
  std::vector<TSimAction> Actions;

  // The row bytes of its raster rows (ACT_LINE), in order.
  std::vector<std::vector<uint8_t>> Rows() const;
};

// Things the controller does once it has taken a frame (-1: never).
struct TSimFrameFaults {
  int32_t PauseAfter = -1;      // reports its pause (event 0x10) in the next request
  int32_t RepeatAfter = -1;     // does not count the frame: the next request asks for it again
  int32_t LagAfter = -1;        // the next request is LagFrames frames behind
  int32_t LagFrames = 2;
  int32_t StopAfter = -1;       // stops with the model's end word (EndErr, EndDetail)
  int32_t SilentAfter = -1;     // falls silent (TSimModel::Silent) before its next request
  int32_t ResetAfter = -1;      // is reset (the next GET is answered HS_READY)
  int32_t PullCableAfter = -1;  // pulls its cable at the next GET, after its state byte
  // The reasons its pause event gives beside the pause (0x10): 0x40 cooling (laser overheated
  // or water pump failed), 0x80 the PC may resume at once, 0x100 laser distance sensor out of
  // range.
  int32_t PauseReasons = 0;
};

// An edge scan (MCMD_ICONT with the edge-scan flag): with every GET while it works the
// controller reports its state and, while points are left, one point record; it takes the PC's
// control word and, after a point, its confirmation. It ends with the end word when the PC asks
// it to end (control bit 2), or with a user break and its code once BreakAfter points went out.
struct TSimEScan {
  std::vector<TEScanPoint> Points;
  int BreakAfter = -1;
  uint16_t BreakCode = 0;
  // GETs answered idle (DETAIL_ESCAN_IDLE: nothing exchanged) before the first point.
  int IdleFirst = 0;
  // What went on.
  int PointsSent = 0;
  std::vector<uint32_t> ControlWords;
};

// The ten edge-scan values a command block carries.
std::array<int16_t, 10> SimEScanValues(const TMCmdBytes& block);

// A key the operator presses at the machine in the input-contour mode (C_IPT_ADD, C_IPT_DEL,
// C_IPT_CLR, or any other code), with the head moved to X, Y (steps) first.
struct TSimIContEvent {
  int32_t Code = 0;
  int32_t X = 0, Y = 0;
};

// The PC's answer to one work state of an input contour: the event the state carried (0 none),
// the point count it published and whether it took the event (67).
struct TSimIContReply {
  int32_t Code = 0;
  int32_t Points = 0;
  bool Taken = false;
  bool operator==(const TSimIContReply&) const = default;
};

struct TSimWorkModel {
  // A raster run: HS_WAIT until the end frame was taken, a work-state answer after every
  // WorkEvery requests (0 never).
  bool RasterRun = false;
  int WorkEvery = 0;
  // A raster run that has gone to its work state stays there, reporting its state to every GET,
  // until the PC's control word asks for its pause (a controller busy with a long row): the
  // test knows that the next exchange after a pause request is the one that carries it.
  bool WorkUntilPauseReq = false;
  // The PC answers the work state (HS_WORK) with its control word; else the controller sends
  // nothing after its state byte there.
  bool WorkStateExchange = true;
  // Bytes of the PC's feed values behind a vector job's control word 4 (12 or 4).
  int MillFaBytes = 4;
  // The feed override the operator turned to at the machine (percent), 0 none: once a vector
  // job's block that is not its last was taken, the controller answers work states (HS_WORK)
  // and reports it at the first in which the PC sends nothing; it waits for data again at the
  // next GET after that, or, with HoldWork, once the test clears HoldWork.
  int32_t MachineOvr = 0;
  bool HoldWork = false;
  bool OvrWorkRaised = false;
  // A spindle with current control: the loads the controller reads, one a vector block taken
  // that is not the job's last, each reported in one work state (HS_WORK) with the block's last
  // entry as the command; the first such state reports the base load instead (flag 0x40000),
  // unless the base is 0. Loads left over stay for the next job.
  int32_t SpindleLoadBase = 0;
  std::deque<int32_t> SpindleLoads;
  bool LoadWorkRaised = false;
  // The request word while no pause event is due: no vector block wanted, no event. One
  // machine sets it with every command: the next vector block's first entry in a vector job.
  int32_t RequestWord = static_cast<int32_t>(0xFFFF0000u);
  TSimFrameFaults Faults;
  // The next request: cut to this many bytes (no CRC), or its CRC spoilt. Once each.
  int TruncateRequestTo = -1;
  bool SpoilRequestCrc = false;

  // The last frame taken, sent as wframe_cur.
  int32_t WFrameCur = 0;
  bool Paused = false;
  bool PauseEventDue = false;
  // The reasons the next pause event gives (a pause the PC asked for gives none).
  int32_t PauseReasonsDue = 0;
  bool SilentDue = false;
  int RequestsSinceWork = 0;

  // What the PC sent.
  std::vector<TSimAction> Actions;
  std::vector<uint32_t> ControlWords;

  // ---- One machine across commands (StartMachine) ----
  bool Machine = false;
  // Where a touch meets the surface (Z steps).
  int32_t SurfaceZ = -800;
  // The magnet check (MCMD_MGCHECK) takes the PC's stop step and ends, reporting this
  // magnet-sensor delta.
  int32_t MgSensorDelta = 1200;
  // The kind of command the frame faults strike in; 0 any.
  int FaultKind = 0;
  // The switches met in the command that runs (sim_motion.h).
  uint32_t SwitchesMet = 0;
  // The commands run, in order.
  std::vector<TSimCommandRun> Runs;
  // The edge scan of an input-contour command with the edge-scan flag.
  TSimEScan EScan;
  // The kinds of the commands run, in order.
  std::vector<int> RunKinds() const;

  // ---- Scan rows (ACT_SCAN) ----
  // The surface the scanner meets: the raw reading (Z steps, or SCAN_RAW_NONE where it cannot
  // measure) at a machine position in steps. Each scan row is measured at the row's start
  // position plus its x positions; its readings go back, in the order of travel, with the next
  // scan row (a row without positions included). Without a surface no heights go back.
  std::function<int32_t(int32_t x, int32_t y)> ScanSurface;
  // How far the Z base moved over a surface scan (Z steps): the fifth state word of the end of
  // a scan command (MCMD_ENGRAVE with MC_MILLSCAN).
  int32_t ScanBaseDeltaSteps = 0;
  // The signed count and readings of the row measured last, not yet sent.
  int32_t PendingScanCount = 0;
  std::vector<int32_t> PendingScanZ;

  // ---- Relief scan (MCMD_SURF) ----
  // The relief the laser sensor meets: the raw reading (or 32767 where it reads nothing) at a
  // cell counted from where the scan began. Each ACT_SCAN measures every cell it passes, the one
  // it starts on too, at the pitch of the command block's scan step over the motor steps below;
  // the readings go back, their count signed by the direction, after the ACT_MOVE or ACT_STOP
  // that follows. Without a relief no readings go back.
  std::function<int16_t(int32_t col, int32_t row)> ReliefSurface;
  // The motor steps of X and Y (1/16000 mm) the scan step is counted in.
  int32_t ReliefMotorStepX = 100;
  int32_t ReliefMotorStepY = 100;
  // Faults of the answer to the scan with this index (from 0; -1 never): its count claimed as
  // 10001 with nothing behind it, or as the scan's and ReliefOverrunBy cells more, all sent.
  // Either way the controller takes no confirmation and goes on with its move or stop.
  int ReliefOversizeAt = -1;
  int ReliefOverrunAt = -1;
  int ReliefOverrunBy = 3;
  // The scans taken, the readings not yet sent with their signed count, and where the scan
  // began (steps).
  int ReliefScans = 0;
  int32_t PendingReliefCount = 0;
  std::vector<int16_t> PendingRelief;
  int32_t ReliefStartX = 0, ReliefStartY = 0;

  // ---- Input contour (MCMD_ICONT) ----
  // The keys still to report, the first first: each goes out once, in the next work state;
  // the states between carry none. The controller does not repeat an event the PC refused.
  std::deque<TSimIContEvent> IContEvents;
  // Once every key was reported the command ends with the end word; else it runs until stopped.
  bool IContEndWhenDone = false;
  std::vector<TSimIContReply> IContReplies;
};

class TSimWorkController : public TSimController {
 public:
  ~TSimWorkController() override;

  // Runs f on the work model under its lock; returns what f returns.
  template <typename F>
  auto WithWork(F f) {
    std::lock_guard lock(WorkLock);
    return f(Work);
  }
  TSimWorkModel WorkSnapshot() const;

  // Sets up a raster run: the model's plan keeps the controller waiting for data, the work
  // model starts afresh with the faults given.
  void StartRasterRun(const TSimFrameFaults& faults = {});
  // Makes it one machine that runs every command it is sent, from the state the model holds
  // (position, flags, zero point); the faults strike in commands of faultKind alone (0 any).
  void StartMachine(const TSimFrameFaults& faults = {}, int faultKind = 0);

 protected:
  void ServeWorkGet(int hubState, TSimExchange& ex) override;
  void CommandTaken(const TMCmdBytes& block) override;

 private:
  void ServeWait(TSimExchange& ex);
  void ServeWorkState(TSimExchange& ex);
  void ServeEScan(TSimExchange& ex);
  // A work state of an input contour: the next key, the PC's 8-byte answer and the ack.
  void ServeIContState(TSimExchange& ex);
  // The exchange of the action after its code; false when the PC stopped sending.
  bool TakeAction(TSimExchange& ex, int mcmd, TSimAction& a);
  // A scan row's x positions taken: its readings measured and kept, those of the row before
  // sent back and confirmed.
  bool AnswerScanRow(TSimExchange& ex, const TSimAction& a);
  // A relief scan's ACT_SCAN taken: the cells it passes measured and kept.
  void MeasureReliefRun(const TSimAction& a);
  // After a relief scan's move or stop: the readings of the scan before, and the PC's
  // confirmation.
  bool AnswerReliefRun(TSimExchange& ex);
  // After an action was taken: the frame counts, the faults and the run's end.
  void AfterAction(const TSimAction& a, int mcmd);
  // The command kind of the last command block; 0 none.
  int LastCommandKind();
  // The flags word of the last command block; 0 none.
  uint32_t LastCommandFlags();
  // The last command block is an edge scan.
  bool IsEScanCommand();

  mutable std::mutex WorkLock;
  TSimWorkModel Work;
};
