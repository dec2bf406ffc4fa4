// The body of the remote-keyboard thread: its start and end, the exchange loop and the listening
// for the magnet-test stream.

#include <ctime>
#include <mutex>

#include "common/frame/clock.h"
#include "common/log/log.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_names.h"
#include "link/worker/rkbd_thread.h"
#include "link/worker/work_log.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_proc.h"

namespace {

constexpr uint32_t RKBD_LISTEN_TIMEOUT_MS = 20;
constexpr int RKBD_LISTEN_READS = 4;
constexpr int RKBD_STREAM_READS = 3;
constexpr uint32_t RKBD_STREAM_WAIT_MS = 500;
constexpr uint32_t RKBD_EXCHANGE_PERIOD_MS = 20;
constexpr uint8_t RKBD_EXIT_BYTE = 0x5C;

bool StopAsked() { return gWorkThread.RKbd.RKbdStopFlag; }

void LogRKbdStart() {
  if (!IsLogOn()) return;
  TWorkThread& w = gWorkThread;
  w.Log("\n", false);
  WorkLogF("\nStart thread, mode=%s, mcmd=%s (0x%02X)...\n", GetWorkModeName(w.Opt.Mode),
           GetMCmdName(MCMD_RKBD), static_cast<unsigned>(MCMD_RKBD));
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  WorkLogF(", StartTime = %d:%d:%d of %d.%d.%d\n", t.tm_hour, t.tm_min, t.tm_sec, t.tm_mday,
           t.tm_mon + 1, t.tm_year + 1900);
}

void RecoverLink() {
  RecoverRsError(false);
  gWorkThread.Handshake.RsErrStopFlag = false;
}

void SetShared(TCopyableAtomic<bool>& flag, bool value) {
  std::lock_guard lock(gWorkThread.WorkLock);
  flag = value;
}

}  // namespace

int RKbdPollKey() {
  TWorkThread& w = gWorkThread;
  const uint32_t keptTimeout = gMxUsb.TimeoutMs;
  gMxUsb.TimeoutMs = RKBD_LISTEN_TIMEOUT_MS;
  int got = 0;
  for (int read = 0; read < RKBD_LISTEN_READS && got < RKBD_STREAM_READS && !StopAsked(); ++read)
    got += MxListenStream();
  const int present = got >= RKBD_STREAM_READS ? 1 : 0;
  if (present && w.RKbd.RKbdExitReq) {
    SetShared(w.RKbd.RKbdExitReq, false);
    uint8_t exitByte = RKBD_EXIT_BYTE;
    MxXmitBlock(1, &exitByte, true, false, false);
  }
  gMxUsb.TimeoutMs = keptTimeout;
  RecoverRsError(false);
  return present;
}

void RKbdLoop() {
  TWorkThread& w = gWorkThread;
  for (;;) {
    RecoverLink();
    bool stream = true;
    while (stream) {
      if (StopAsked()) return;
      stream = RKbdPollKey() != 0;
      SetShared(w.RKbd.IsRKbdMgStream, stream);
      if (stream) Clock().SleepMs(RKBD_STREAM_WAIT_MS);
    }
    RecoverLink();
    if (MxCmd(CMD_PC_VIEW)) {
      SetShared(w.RKbd.IsRKbdLinked, true);
      while (!StopAsked() && MxCmd(CMD_PC_EXT)) {
        if (StopAsked()) break;
        Clock().SleepMs(RKBD_EXCHANGE_PERIOD_MS);
      }
      if (StopAsked()) return;
      SetShared(w.RKbd.IsRKbdLinked, false);
    }
    if (StopAsked()) return;
  }
}

int RKbdThreadProc() {
  TWorkThread& w = gWorkThread;
  const TThreadLogOptions logOptions(w.Opt);
  w.SetThreadStartMs(Clock().TickMs());
  LogRKbdStart();
  if (InitWork()) RKbdLoop();
  StopThreadWork();
  std::lock_guard lock(w.WorkLock);
  w.Command.MCmd = 0;
  w.RKbd.RKbdExitReq = false;
  w.RKbd.IsRKbdMgStream = false;
  w.RKbd.IsRKbdLinked = false;
  w.RKbd.IsRKbdThread = false;
  return 0;
}
