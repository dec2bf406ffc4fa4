/*
 * Handles one row of a scan in two steps that share the wait locals: PrepareScanRow asks the grid
 * for the row's X positions and fills the action data, then ExchangeScanRow sends those positions
 * and reads heights back. The heights belong to the row before, so ScanGrid_Y0 carries that row's
 * line from one exchange to the next. Grid calls are made under WorkLock, link traffic outside it.
 */
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "common/files/le_bytes.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "link/exchange/mx_confirm.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/wait_steps.h"
#include "surface/seams/scan_grid_services.h"
#include "link/worker/work_thread.h"

namespace {

// Flags of a scan frame that the controller gets as ActData flags.
constexpr uint16_t SCAN_FRAME_ZCTL = 0x8;
constexpr uint16_t SCAN_FRAME_XFIRST = 0x200;
constexpr uint16_t SCAN_FRAME_ZBASE = 0x400;

// Negating through unsigned avoids signed overflow; INT32_MIN comes back as itself.
int32_t Negated(int32_t v) { return static_cast<int32_t>(0u - static_cast<uint32_t>(v)); }

// The sign is dropped in 64 bits, so -5 gives 5 and INT32_MIN gives 2147483648.
size_t Magnitude(int32_t n) { return static_cast<size_t>(std::llabs(static_cast<int64_t>(n))); }

bool SendScanX(const std::vector<int32_t>& xs) {
  std::vector<uint8_t> bytes(xs.size() * 4);
  for (size_t i = 0; i < xs.size(); ++i) PutLe32(bytes.data() + 4 * i, xs[i]);
  TraceEp(511);
  return MxXmitBlock(static_cast<int>(bytes.size()), bytes.data(), true, false, false) &&
         MxReadAck();
}

// The heights of the row scanned before: their signed count, bounded by the controller's
// row buffer, and the values.
bool ReadScanZ(int32_t& n, std::vector<int32_t>& z) {
  TraceEp(512);
  if (!ReadMxReplyInt32(n)) return false;
  const size_t count = Magnitude(n);
  // Checked before the buffers are allocated, so a corrupt count cannot set their size.
  if (count > static_cast<size_t>(GetMaxWorkRowBytes(gWorkThread.Opt.BoardIC))) {
    gWorkThread.Log("ACT_SCAN error: NScanZ > BUFSCAN_SZ\n", true);
    SetMxLinkError(MX_ERR_BAD_DATA);
    return false;
  }
  z.assign(count, 0);
  if (count == 0) return true;
  std::vector<uint8_t> bytes(count * 4);
  if (!MxReadReply(static_cast<int>(bytes.size()), bytes.data())) return false;
  for (size_t i = 0; i < count; ++i) z[i] = GetLe32(bytes.data() + 4 * i);
  return true;
}

}  // namespace

bool PrepareScanRow(TWaitLocals& l, const TFrame& frame, TActData& data) {
  TWorkThread& w = gWorkThread;
  TScanRowX row;
  bool ok = false;
  {
    std::lock_guard lock(w.WorkLock);
    ok = ScanGridServices().SetScanBufX(frame, row);
  }
  // The list must hold as many positions as the signed count says, 40 for a count of -40.
  if (!ok || row.Xs.size() != Magnitude(row.Count)) {
    w.Log("Mill.SetScanBufX() returned FALSE\n", true);
    SetMxLinkError(MX_ERR_BAD_DATA);
    return false;
  }
  data.X = row.X;
  data.Y = w.Opt.Mode == MD_MILL ? Negated(row.Y) : row.Y;
  data.Z = row.Count;
  if (frame.flags & SCAN_FRAME_ZCTL) data.Flags |= AF_ZCTL;
  if (frame.flags & SCAN_FRAME_XFIRST) data.Flags |= AF_MOVEXFIRST;
  if (frame.flags & SCAN_FRAME_ZBASE) data.Flags |= AF_ZBASE;
  l.ScanX = std::move(row.Xs);
  return true;
}

bool ExchangeScanRow(TWaitLocals& l, const TFrame& frame, const TActData& data) {
  TWorkThread& w = gWorkThread;
  if (data.Z != 0) {
    // The positions behind the count are those PrepareScanRow set up for this very row.
    if (l.ScanX.size() != Magnitude(data.Z)) {
      SetMxLinkError(MX_ERR_BAD_DATA);
      return false;
    }
    if (!SendScanX(l.ScanX)) return false;
  }
  int32_t n = 0;
  std::vector<int32_t> z;
  if (!ReadScanZ(n, z)) return false;
  TraceEp(513);
  if (!SendMxConfirmWord() || !MxReadAck()) return false;
  bool taken = false;
  {
    std::lock_guard lock(w.WorkLock);
    // Stored under the line kept by the previous exchange before frame.line replaces it: with 4
    // kept and 5 in the frame, these heights go to 4.
    taken = ScanGridServices().ReadScanBufZ(w.Loop.ScanGrid_Y0, z, n);
    w.Loop.NScanZ = n;
    w.Loop.ScanGrid_Y0 = frame.line;
  }
  // Heights the grid refuses mark the results as incomplete but do not fail the exchange.
  if (!taken) w.Results.IsScanIncomplete = true;
  return true;
}
