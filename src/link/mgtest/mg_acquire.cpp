#include "link/mgtest/mg_acquire.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstdio>

#include "common/frame/clock.h"
#include "common/ports/port_ids.h"
#include "link/exchange/mx_link.h"
#include "link/mgtest/mg_test_engine.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int MG_QUEUE_SIZE = 1024;
// A stream read waits for its first byte as long as a serial poll does.
constexpr uint32_t MG_USB_POLL_MS = 40;
// The process is raised for the loop where the system lets it be.
constexpr int MG_RAISED_NICE = -10;
// After the exit byte the stream ends; the line is quiet well within this.
constexpr uint32_t EXIT_QUIET_MS = 100;
constexpr uint32_t EXIT_DRAIN_MAX_MS = 1000;

TRsCfg gMgRsCfg{};

void LogLine(const char* line) { gWorkThread.Log(line, true); }

// The link of the engine's thread, opened by the machine port.
class TMgLink {
 public:
  bool Open(uint32_t port) {
    if (IsUsbPortId(port)) {
      Usb = true;
      gMxUsb.IsMagnetUsbOn = true;
      gMxUsb.TimeoutMs = MG_USB_POLL_MS;
      const TMxInfo machine(port);
      return OpenMxUsb(gMxUsb, &machine) != 0;
    }
    if (!IsComPortId(port)) return false;
    Com = true;
    RsSetDefaultCfg(&gMgRsCfg, RS_CPU_KR, static_cast<int>(port));
    gMgRsCfg.QueueSize = MG_QUEUE_SIZE;
    gMgRsCfg.PollMode = 1;
    RsAssignCfg(&gMgRsCfg);
    return ExInitRsChannel() != 0;
  }

  // One byte of the stream: 1 with came telling whether one arrived; 0 on a link error.
  int Read(uint8_t& byte, bool& came) {
    came = false;
    if (Usb) {
      if (MxReadStream(1, &byte, true)) {
        came = true;
        return 1;
      }
      // A report that did not come in time is silence, not a fault of the link.
      if (gMxUsb.LastError != LINK_ERR_TIMEOUT) return 0;
      gMxUsb.LastError = 0;
      gMxUsb.ErrorDir = -1;
      return 1;
    }
    // A poll that waited its time without a byte fails without an error bit: that is the
    // controller's pace between its records, not a fault of the line; taken for one, it would
    // count a link error and drain the stream away.
    const uint32_t before = gMgRsCfg.RxCount;
    const bool read = MxReadStream(1, &byte, true) != 0;
    came = gMgRsCfg.RxCount != before;
    return read || gMgRsCfg.ErrWord == 0 ? 1 : 0;
  }

  // The link's error state: the USB error code on USB, the channel's error word on COM.
  uint32_t ErrorWord() const { return Usb ? gMxUsb.LastError : gMgRsCfg.ErrWord; }

  // The exit byte: alone on COM (never while the channel has error flags; a failed write
  // leaves its flags in the channel), as a one-byte block with its CRC on USB.
  void SendExit() {
    uint8_t exitByte = MG_EXIT_BYTE;
    if (Usb) {
      MxXmitBlock(1, &exitByte, true, false, true);
      return;
    }
    // The byte must leave before the link is purged; what the controller still sent before
    // it took the byte is read and dropped meanwhile.
    if (Com && XmitData(1, &exitByte, 1)) RsDrainLine(EXIT_QUIET_MS, EXIT_DRAIN_MAX_MS);
  }

  void Close() {
    if (Usb) {
      CloseMxUsb();
      gMxUsb.IsMagnetUsbOn = false;
      gMxUsb.TimeoutMs = USB_DEFAULT_TIMEOUT_MS;
      gMxUsb.LastError = 0;
      gMxUsb.ErrorDir = -1;
    } else if (Com) {
      ResetRsInterrupts();
      DoneRsChannel();
    }
    Usb = Com = false;
  }

 private:
  bool Usb = false;
  bool Com = false;
};

void SendExitByte(TMgTest& t, TMgLink& link) {
  if (t.TakeFinish()) link.SendExit();
}

}  // namespace

void AcquireLoop(TMgTest& t) {
  t.ClearReceived();
  const uint32_t port = t.Port();
  TMgLink link;
  if (!link.Open(port)) {
    LogLine("MgTest: the link did not open\n");
    link.Close();
    return;
  }
  t.SetState(MG_STATE_READING);
  IClock& clock = Clock();
  const uint32_t start = clock.TickMs();
  t.BeginLoop(start);
  for (;;) {
    uint8_t byte = 0;
    bool came = false;
    const int ok = link.Read(byte, came);
    const uint32_t now = clock.TickMs();
    if (ok) {
      t.TakeByte(came, byte, now);
    } else {
      t.TakeLinkError(link.ErrorWord());
      RecoverRsError(true);
    }
    if (t.IsLoopOver(now, start)) break;
  }
  SendExitByte(t, link);
  t.ClearReceived();
  link.Close();
}

void MgTestThreadProc(TMgTest& t) {
  errno = 0;
  const int before = getpriority(PRIO_PROCESS, 0);
  const bool known = errno == 0;
  const bool raised = known && setpriority(PRIO_PROCESS, 0, MG_RAISED_NICE) == 0;
  if (!raised) LogLine("MgTest: the thread's priority could not be raised\n");
  AcquireLoop(t);
  if (raised) setpriority(PRIO_PROCESS, 0, before);
  t.SetState(MG_STATE_IDLE);
}
