/*
 * Makes the Z profile of one prescan frame and sends it to the controller. ProcessZPrescanBuf
 * fetches the profile through the trace services, marks the action record with a flag and a sample
 * count, and leaves the profile in the worker's block. SendPrescanBuf takes the flag and count
 * from that record and the samples from the block, so it has to run afterwards with the same
 * record. The work lock covers just the copies, not the logging or the transmission.
 */
#include <array>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "common/log/log.h"
#include "document/seams/trace_services.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/wait_steps.h"
#include "link/worker/work_thread.h"
#include "trace/prescan/prescan_ctl.h"

namespace {

using TProfile = std::array<int16_t, PRESCAN_BUF_ELEMS>;

void LogPrescan(int32_t frame, const TProfile& buf, int n, int32_t base,
                int32_t curZ) {
  const int32_t start = buf[0], end = buf[1];
  char part[192];
  std::snprintf(part, sizeof part,
                "ProcessZPrescanBuf(): frame=%d, nb=%d, ZLineStart=%d/%d, ZLineEnd=%d/%d, "
                "ZScan_MxCur=%d",
                frame, n, start + base, start, end + base, end, curZ);
  std::string text = part;
  // Distance from curZ to the profile's start: start 100 on base 2000 with curZ 2090 gives 10; 0
  // is left out of the log.
  const int32_t dzStart = start + base - curZ;
  if (dzStart != 0) {
    std::snprintf(part, sizeof part, ", dz_corr_start=%d", dzStart);
    text += part;
  }
  std::snprintf(part, sizeof part, "\n  PZScanBuf->buf[%d]=", n);
  text += part;
  for (int i = 0; i < n; ++i) {
    std::snprintf(part, sizeof part, " %d", buf[2 + i]);
    text += part;
  }
  text += "\n";
  gWorkThread.Log(text.c_str(), true);
}

}  // namespace

void ProcessZPrescanBuf(TWaitLocals&, int32_t frame, TActData& data, int32_t curZ) {
  TWorkThread& w = gWorkThread;
  char line[128];
  if (data.PrescanCount() != 0) {
    std::snprintf(line, sizeof line, "ProcessZPrescanBuf(): wrong ActData.z = %d (0x%08X)\n",
                  data.Z, static_cast<uint32_t>(data.Z));
    w.Log(line, true);
    return;
  }
  // Made on the stack: the controller waits for it, and nothing is allocated.
  TProfile buf{};
  int n = TraceServices().GetPrescanFrameZ(frame, buf);
  // A count the buffer does not hold is no profile.
  if (n > PRESCAN_MAX_SAMPLES) n = -1;
  if (n < 0) {
    std::snprintf(line, sizeof line, "ProcessZPrescanBuf(): wrong nb=%d, frame=%d\n", n, frame);
    w.Log(line, true);
    return;
  }
  // Reached only with an accepted profile; a frame refused above leaves the record as it came.
  data.Flags |= AF_ZPRESCAN;
  data.SetPrescanCount(static_cast<uint16_t>(n));
  int32_t base = 0;
  {
    std::lock_guard lock(w.WorkLock);
    w.Blocks.PrescanBuf = buf;
    base = w.CmdBlock.ZTchBasePScan;
  }
  if (n > 0 && IsLogOn()) LogPrescan(frame, buf, n, base, curZ);
}

int SendPrescanBuf(const TActData& data) {
  TWorkThread& w = gWorkThread;
  const size_t n = data.PrescanCount();
  if (w.Opt.ZCtlMode != 1 || !(data.Flags & AF_ZPRESCAN) || n == 0) return 1;
  // A count beyond what a profile holds cannot have come from one.
  if (n > static_cast<size_t>(PRESCAN_MAX_SAMPLES)) {
    SetMxLinkError(MX_ERR_BAD_DATA);
    return 0;
  }
  TProfile buf{};
  {
    std::lock_guard lock(w.WorkLock);
    buf = w.Blocks.PrescanBuf;
  }
  std::array<uint8_t, PRESCAN_BUF_ELEMS * 2> bytes{};
  // The two leading words, start and end, go out with the samples, low byte first: n = 3 sends 5
  // words or 10 bytes, and -2 goes as FE FF.
  for (size_t i = 0; i < n + 2; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(buf[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(buf[i]) >> 8);
  }
  TraceEp(516);
  return MxXmitBlock(static_cast<int>((n + 2) * 2), bytes.data(), true, false, false) &&
                 MxReadAck()
             ? 1
             : 0;
}
