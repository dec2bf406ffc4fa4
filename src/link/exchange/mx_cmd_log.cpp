/*
 * Composes the log entry from the records an exchange left in the worker. FormatMxCmdState writes
 * the common head, then picks an appender by the stored hub state, which MxCmd sets just before it
 * asks for the entry. Every branch ends its own line, so the GET's extra text starts on a fresh
 * one. LogMxCmdState adds the log switch, the lock and the write.
 */
#include "link/exchange/mx_cmd_log.h"

#include <mutex>

#include "common/log/log.h"
#include "common/texts/append_format.h"
#include "link/exchange/coord_text.h"
#include "link/wire/log_flag_names.h"
#include "link/wire/mx_names.h"
#include "link/wire/oe_detail_text.h"
#include "link/exchange/setup_dump.h"
#include "link/exchange/scan_log_queries.h"
#include "link/worker/work_thread.h"
#include "trace/frames/frame_list.h"

namespace {

// Other commands can also be answered with HS_SETUP, but only a GET brings the setup text, so for
// them the line is just closed.
void AppendSetupState(const TWorkThread& w, int pcCmd, std::string& out) {
  if (pcCmd != CMD_PC_GET) {
    out += "\n";
    return;
  }
  const bool ready = w.Results.IsSetupReady;
  AppendF(out, ", IsSetupReady=%d\n", ready ? 1 : 0);
  // The dump is written only once the setup is marked ready; the task and coordinate lines follow
  // either way.
  if (ready) AppendSetupDump(w, out);
  if (w.Command.IsResume_SaveExit) out += "Work resumed\n";
  if (w.Command.IsResume_Continue) out += "Work continued\n";
  const TWorkCommand& c = w.Command;
  AppendF(out, "TaskTraceId=%s (%d), WorkTraceId=%s (%d), TaskStartFrame=%d\n",
          TraceName(c.TaskTraceId), c.TaskTraceId, TraceName(c.WorkTraceId), c.WorkTraceId,
          c.TaskStartFrame);
  std::string coords;
  FormatCoordState(w, coords, w.WorkStatus.State);
  out += coords;
  out += "\n";
}

// z of a raster row or move: with level control by prescan an engraving carries two values.
void AppendActZ(const TWorkThread& w, const TCmdLogData& log, std::string& out) {
  const bool halves = w.Command.MCmd == MCMD_ENGRAVE && w.Opt.ZCtlMode == 1 &&
                      (log.Act == ACT_LINE || log.Act == ACT_MOVE);
  // Unsigned, so that the shift fills with zeros. A value of 0x00C80064 is printed as 100/200, low
  // half first; outside this case the same field is printed as one signed number.
  const uint32_t z = static_cast<uint32_t>(log.Data.Z);
  if (halves)
    AppendF(out, "%u/%u", z & 0xFFFF, z >> 16);
  else
    AppendF(out, "%d", log.Data.Z);
}

void AppendWaitState(const TWorkThread& w, std::string& out) {
  const TCmdLogData& log = w.Loop.CmdLog;
  AppendF(out, ", WFrames=%d/%d, ACT_%s (0x%02X)", log.WFrameReq, log.WFrame, GetActName(log.Act),
          log.Act);
  std::string names;
  switch (log.Act) {
    case ACT_LINE:
    case ACT_MOVE:
    case ACT_VEC:
    // Only these four actions print the data record; for any other action the line stops at its
    // name.
    case ACT_SCAN: {
      std::string z;
      AppendActZ(w, log, z);
      FormatFlagNames(names, log.Data.Flags, FLAG_NAMES_AF, AF_NAMED_BITS);
      AppendF(out, ",\n  ActData = { frm=%d, x=%d, y=%d, z=%s, flags=0x%04X (%s) }", log.Data.Frame,
              log.Data.X, log.Data.Y, z.c_str(), log.Data.Flags, names.c_str());
      break;
    }
    default: break;
  }
  // A vector action prints this second record in addition to ActData, with flags of its own.
  if (log.Act == ACT_VEC) {
    FormatFlagNames(names, log.VecFlags, FLAG_NAMES_AF, AF_NAMED_BITS);
    AppendF(out, ",\n  ActVec = { startfrm=%d, nvec=%d, flags=0x%04X (%s) }", log.VecStart,
            log.VecCount, log.VecFlags, names.c_str());
  }
  if (log.Act == ACT_SCAN)
    AppendF(out, ",\n ScanGrid_Y0=%d, NScanZ=%d ", w.Loop.ScanGrid_Y0, w.Loop.NScanZ);
  // Depends on the command and not on the action, so a surface scan logs its centres with every
  // HS_WAIT answer. They come from the query object rather than from w.
  if (w.Command.MCmd == MCMD_SURF) {
    const TSurfScanCentres c = ScanLogQueries().GetSurfScanCentres();
    AppendF(out, ", (xc0,yc0)=(%d,%d), (xc,yc)=(%d,%d)", c.X0, c.Y0, c.X, c.Y);
  }
  out += "\n";
}

// Error word, detail and coordinates are all taken from one state record, so they describe the
// same moment.
void AppendErrorState(const TWorkThread& w, std::string& out) {
  const TMxState& s = w.WorkStatus.State;
  std::string detail;
  FormatOeDetail(detail, s.Err, s.Detail);
  std::string coords;
  FormatCoordState(w, coords, s);
  AppendF(out, ", OE_%s%s (0x%02X)%s\n", GetOeName(s.Err), detail.c_str(), s.Err, coords.c_str());
}

}  // namespace

std::string FormatMxCmdState(const TWorkThread& w, int pcCmd) {
  const int hub = w.WorkStatus.HubState;
  std::string out;
  AppendF(out, "CMD_PC_%s (0x%02X), HS_%s (0x%02X)", GetPcCmdName(pcCmd), pcCmd,
          GetHubStateName(hub), hub);
  switch (hub) {
    case HS_SETUP: AppendSetupState(w, pcCmd, out); break;
    case HS_WAIT: AppendWaitState(w, out); break;
    case HS_WORK: {
      std::string coords;
      FormatCoordState(w, coords, w.WorkStatus.State);
      out += coords;
      out += "\n";
      break;
    }
    case HS_ERROR: AppendErrorState(w, out); break;
    default: out += "\n"; break;
  }
  out += w.Loop.CmdLog.Extra;
  return out;
}

void LogMxCmdState(int pcCmd) {
  // Tested first, so that with logging off neither the lock nor the formatting costs the exchange
  // anything.
  if (!IsLogOn()) return;
  TWorkThread& w = gWorkThread;
  std::string line;
  {
    // The lock covers the formatting only: the entry shows one consistent state, and the write to
    // the log holds up nobody who waits for the work lock.
    std::lock_guard lock(w.WorkLock);
    line = FormatMxCmdState(w, pcCmd);
  }
  w.Log(line.c_str(), true);
}
