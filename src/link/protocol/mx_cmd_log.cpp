/*
 * Builds one log line from the command code, the link's hub state and, in HS_ERROR, the error word
 * of the work status. That status is copied under WorkLock and formatted after the lock is
 * released, which keeps the locked step short.
 */
#include "link/protocol/mx_cmd_log.h"

#include <cstdio>
#include <string>

#include "common/log/log.h"
#include "link/protocol/mx_names.h"
#include "link/worker/work_thread.h"

namespace {

// "/%02d" of the low four bits of a sensor fault's detail, 0 when they are above 9.
std::string FormatSubCode(int code) {
  // For example, 0x13 gives "/03", while 0x1A has 10 in its low bits and gives "/00".
  int low = code & 0xF;
  if (low > 9) low = 0;
  char text[8];
  std::snprintf(text, sizeof text, "/%02d", low);
  return text;
}

std::string ErrorDetailText(int err, int detail) {
  // Zero-filled, so an error word without a detail format returns an empty string.
  char text[24] = {};
  switch (err) {
    case OE_RSENSOR:
    case OE_TSENSOR: return FormatSubCode(detail);
    case OE_SPINDLE_ALIM: std::snprintf(text, sizeof text, ", A = %d", detail); break;
    case OE_RVERR:
    case OE_LASERDIST: std::snprintf(text, sizeof text, "/%02d", detail); break;
    case OE_SPINDLE: std::snprintf(text, sizeof text, "/%03d", detail); break;
    default: break;
  }
  return text;
}

}  // namespace

void LogMxCmdState(int pcCmd) {
  if (!IsLogOn()) return;
  TWorkThread& w = gWorkThread;
  const int hub = w.Link.HubState;
  char text[160];
  std::snprintf(text, sizeof text, "CMD_PC_%s (0x%02X), HS_%s (0x%02X)", GetPcCmdName(pcCmd),
                pcCmd, GetHubStateName(hub), hub);
  // Copied out here because the error part below reuses the buffer.
  std::string line = text;
  if (hub == HS_ERROR) {
    TMxState s;
    {
      std::lock_guard lock(w.WorkLock);
      s = w.WorkStatus.State;
    }
    std::snprintf(text, sizeof text, ", OE_%s%s (0x%02X)", GetOeName(s.Err),
                  ErrorDetailText(s.Err, s.Detail).c_str(), s.Err);
    line += text;
  }
  line += "\n";
  w.Log(line.c_str(), true);
}
