// MoveMachinePos: a move request becomes MovePos, its move trace and the MCMD_MOVEPOS command.

#include "work/moves/move_machine.h"

#include <cstdint>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/log/log.h"
#include "common/math/rounding.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/units/step_units.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_names.h"
#include "link/worker/max_axis_speeds.h"
#include "link/modal/modal_mcmd.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_work.h"
#include "work/frame/work_frame.h"
#include "work/moves/coord_query.h"
#include "work/moves/move_trace.h"
#include "work/moves/start_work.h"
#include "work/start/process_start.h"

namespace {

constexpr int STR_MOVE_ASK_GO_REF = 110;
constexpr int STR_MOVE_END_SW_OFF = 601;

// The move's start: the machine state and the zero point its work coordinates count from.
struct TMoveFrom {
  TMxState S;
  TWpz W;
};

// With LOCKENDCOORDS the zero point is left out, and a missing caller state becomes position zero.
// The status flags of the last command are kept in that case, because Move reads them to decide on
// the reference sequence.
TMoveFrom GetMoveFrom(uint32_t flags, const TMxState* state) {
  TMxState end;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    end = gWorkThread.Results.MCmdEndCoords.State;
  }
  if (!(flags & LOCKENDCOORDS)) return {end, WorkFrame().GetWZero()};
  if (state) return {*state, TWpz{}};
  TMxState zero;
  zero.Flags = end.Flags;
  return {zero, TWpz{}};
}

// Callers form their sums in 64 bits and narrow them here, so a sum cannot overflow before it is
// limited.
int32_t Clamp(int64_t v) { return ClampToInt(v); }

// The target Z of a ZWPZ move (work coordinates); may add LOCKZ to flags or set zsafe.
int32_t ZwpzTarget(int32_t z, uint32_t& flags, const TMoveFrom& from, int32_t& zsafe) {
  const TMxState& s = from.S;
  const TWpz& w = from.W;
  // The order decides: ZVAL wins over DZVAL, and both win over the height rules below.
  if (flags & ZVAL) return z;
  // Current Z -500, z 100 and zero point Z -800 give the work coordinate 400.
  if (flags & DZVAL) return Clamp(int64_t{s.Z} + z - w.Z);
  // Engraving without DZEND keeps the height; LOCKZ makes Move clear the Z distance later.
  if (!(flags & DZEND) && IsEngraveMode()) {
    flags |= LOCKZ;
    return 0;
  }
  const int traceId = gWorkThread.Command.TaskTraceId;
  const int32_t zPosStart = gWorkExec.WorkTB.ZPosStart;
  int64_t dz = 0;
  if (traceId == TR_CONT) {
    dz = int64_t{zPosStart} - s.Z;
  } else if (traceId == TR_SGRID) {
    dz = GetZFinishUpSteps();
  } else if (IsEngraveMode()) {
    dz = GetZFinishUpSteps();
  } else if (IsSurfMode()) {
    dz = int64_t{zPosStart} - s.Z;
  } else {
    // Back to the height of the zero point; the safe Z set here is what lets the move trace lift
    // the tool over the workpiece.
    dz = int64_t{w.Z} - s.Z;
    zsafe = GetZFinishUpSteps();
  }
  // Outside mill mode these rules do not lower the tool: from Z -500 to a start height of -700, dz
  // is -200 and becomes 0.
  if (dz < 0 && !IsMillMode()) dz = 0;
  return Clamp(int64_t{s.Z} - w.Z + dz);
}

// Z moves at the milling plunge speed: MillVZDown (micrometres per second) in mm/min.
void SetSlowZ(TMovePos& m) {
  // 5000 gives 300 mm/min. A feed that rounds below 1 is stored as period 0 and not converted.
  const int feed = RoundToInt(XOptions.MillVZDown * 60 / 1000.0);
  std::lock_guard lock(gWorkThread.WorkLock);
  m.MoveVelTi[2] = feed < 1 ? 0 : FeedToTimerPeriod(feed, GetAxisStepLen(2));
}

// A move that is not needed ends at once as a done MCMD_MOVEPOS, so that the chain goes on.
void FinishWithoutMove(int32_t nextAction) {
  // The next action has to be in place before ProcessFinishWork handles the end of the command.
  if (nextAction != NEXTACTION_NONE) SetNextAction(nextAction);
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Command.MCmd = MCMD_MOVEPOS;
    gWorkThread.Results.MCmdExitCode = EXIT_DONE;
    gWorkThread.Results.HubErr = 0;
    gWorkThread.Results.HubErrDetail = 0;
  }
  ProcessFinishWork();
}

// Fills the shared MovePos step by step: query, target Z, reference decision, conversion to
// distances, trace, start. A return of 0 on the way leaves the record as far as it was filled.
int Move(int32_t x, int32_t y, int32_t z, uint32_t flags, int32_t nextAction, int32_t minfCmd,
         const TMxState* state) {
  TMovePos& m = gWorkExec.MovePos;
  m = TMovePos{flags, x, y, z, NO_ZSAFE, {}};
  GetMaxAxisSpeeds(m.MoveVelTi);
  const bool noRun = (flags & NORUN) != 0;
  // The query comes before GetMoveFrom, which reads the end state that the query renews. A
  // negative minfCmd moves from the state already known.
  if (minfCmd >= 0 && !noRun) {
    if (!QueryMachineCoords(minfCmd, MODAL_SHOW_ERROR) || !CheckWpzKept()) return 0;
  }
  const TMoveFrom from = GetMoveFrom(flags, state);
  if (flags & ZWPZ) {
    flags |= POS;
    m.z = ZwpzTarget(z, flags, from, m.zsafe);
  }
  // A pure reference run ignores the coordinates passed in. Overwriting the record also clears the
  // speeds, so they are fetched again.
  if ((flags & (POS | REF)) == REF) {
    m = TMovePos{flags, 0, 0, 0, NO_ZSAFE, {}};
    GetMaxAxisSpeeds(m.MoveVelTi);
  } else if (IsAbsCoordsOn()) {
    // Without a known reference point the user must agree, unless SKIPASKGOREF is set. NORUN
    // neither asks nor adds REF.
    if (!(from.S.Flags & MXS_REF_KNOWN)) {
      if (!noRun && !(flags & SKIPASKGOREF) &&
          YesNoDialogId(STR_MOVE_ASK_GO_REF, STR_CAPTION_WARNING, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return 0;
      if (!noRun) flags |= REF;
    } else if (from.S.Flags & MXS_NEEDS_REF) {
      flags |= REF;
    }
  }
  // Stored this late because the Z rules and the reference decision above may have added flags.
  m.Flags = flags;
  if (!(flags & (POS | REF))) return 0;
  if (flags & POS) {
    if (!noRun) {
      // From work to machine coordinates. With NORUN the values are used without the zero point.
      m.x = Clamp(int64_t{m.x} + from.W.X);
      m.y = Clamp(int64_t{m.y} + from.W.Y);
      m.z = Clamp(int64_t{m.z} + from.W.Z);
    }
    // x 100 with zero point 1000 and the machine at 700 leaves a distance of 400. With REF the
    // target 1100 stays whole, as the current position is lost by the reference run.
    if (!(flags & REF)) {
      m.x = Clamp(int64_t{m.x} - from.S.X);
      m.y = Clamp(int64_t{m.y} - from.S.Y);
      m.z = Clamp(int64_t{m.z} - from.S.Z);
    }
    // Cleared after the subtraction, which would otherwise bring a Z distance back.
    if (flags & LOCKZ) m.z = 0;
    // Nothing to move counts as success, and the chain goes on as if a move had ended.
    if (m.x == 0 && m.y == 0 && m.z == 0 && !(flags & REF)) {
      if (!noRun) FinishWithoutMove(nextAction);
      return 1;
    }
  }
  // Replaces just the Z entry of the speeds fetched above, so it must follow them.
  if (flags & ZSLOW) SetSlowZ(m);
  // The trace must exist before StartWork, whose thread runs it. NORUN ends right after it, with
  // the trace as its result.
  BuildMoveTrace(m, from.S, from.W, gWorkThread.Command.TaskTraceId);
  if (noRun) return 1;
  if ((flags & REF) && !XOptions.IsEndSwOn) {
    ErrorWinId(STR_MOVE_END_SW_OFF, STR_CAPTION_ERROR);
    return 0;
  }
  if (!StartWork(MCMD_MOVEPOS)) return 0;
  // Set only once the thread has started, so a refused start leaves no action behind.
  if (nextAction != NEXTACTION_NONE) SetNextAction(nextAction);
  return 1;
}

// Logs the request beside the resolved MovePos, since coordinates and flags can differ between the
// two.
void LogMove(int result, int32_t x, int32_t y, int32_t z, uint32_t flags, int32_t nextAction,
             int32_t minfCmd) {
  if (!IsLogOn()) return;
  const TMovePos& m = gWorkExec.MovePos;
  const std::string line =
      FormatF("MoveMachinePos()=%d: x=%d, y=%d, z=%d, Flags=%s, NEXTACTION_%s (%d), MInfCmd=%d\n",
              result, x, y, z, FormatMovePosFlags(flags).c_str(), GetNextActionName(nextAction),
              nextAction, minfCmd) +
      FormatF("MovePos: x=%d, y=%d, z=%d, zsafe=%d, Flags=%s\n", m.x, m.y, m.z, m.zsafe,
              FormatMovePosFlags(m.Flags).c_str());
  gWorkThread.LogUi(line.c_str());
}

}  // namespace

int MoveMachinePos(int32_t x, int32_t y, int32_t z, uint32_t flags, int32_t nextAction,
                   int32_t minfCmd, const TMxState* state) {
  const int result = Move(x, y, z, flags, nextAction, minfCmd, state);
  LogMove(result, x, y, z, flags, nextAction, minfCmd);
  return result;
}
