#include "link/exchange/mx_link.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/math/checksums.h"
#include "common/frame/clock.h"
#include "common/log/log_sink.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_thread.h"

namespace {

constexpr uint8_t ACK_BYTE = '$';
constexpr uint32_t RECOVER_SLEEP_MS = 300;
// A reply never pauses between its bytes for as long as the serial read interval (80 ms); a
// line quiet for well over that has nothing more of it to come. A line that never goes quiet
// (noise, another device) is left after the longest drain.
constexpr uint32_t DRAIN_QUIET_MS = 200;
constexpr uint32_t DRAIN_MAX_MS = 2000;

bool IsUsb(bool magnet) { return magnet ? gMxUsb.IsMagnetUsbOn : gMxUsb.IsUsbOn; }

bool IsLinkSound(bool usb) {
  if (usb) return gMxUsb.LastError == 0;
  const TRsCfg* cfg = RsCurrentCfg();
  return cfg && RsOk(cfg);
}

void SetUsbError(unsigned code, int dir) {
  gMxUsb.LastError = code;
  gMxUsb.ErrorDir = dir;
}

// One report through the link's buffer. A failure is recorded with its direction and leaves
// no report held, so nothing of the buffer is used after it.
bool UsbTransferReport(bool write) {
  TMxUsb& usb = gMxUsb;
  const unsigned code = write ? usb.Device->WriteReport(usb.Report, usb.TimeoutMs)
                              : usb.Device->ReadReport(usb.Report, usb.TimeoutMs);
  if (code == 0) return true;
  SetUsbError(code, write ? 1 : 0);
  usb.ReadPos = USB_NO_REPORT;
  return false;
}

int UsbXmitBlock(size_t n, uint8_t* data, bool write, bool crcOnRead) {
  TMxUsb& usb = gMxUsb;
  if (!usb.Device) {
    SetUsbError(LINK_ERR_NO_DEVICE, write ? 1 : 0);
    return 0;
  }
  usb.ReadPos = USB_NO_REPORT;
  if (!write && !data) return UsbTransferReport(false) ? 1 : 0;
  const bool withCrc = write || crcOnRead;
  const size_t total = n + (withCrc ? 1 : 0);
  uint8_t crc = write ? GetCrc8(data, n) : 0;
  for (size_t off = 0; off < total; off += HID_PAYLOAD_SIZE) {
    const size_t chunk = std::min<size_t>(HID_PAYLOAD_SIZE, total - off);
    uint8_t* payload = usb.Report + 1;
    if (write) {
      usb.Report[0] = 0;
      for (size_t i = 0; i < chunk; ++i) payload[i] = off + i < n ? data[off + i] : crc;
      std::memset(payload + chunk, 0, HID_PAYLOAD_SIZE - chunk);
      if (!UsbTransferReport(true)) return 0;
    } else {
      if (!UsbTransferReport(false)) return 0;
      for (size_t i = 0; i < chunk; ++i) {
        if (off + i < n)
          data[off + i] = payload[i];
        else
          crc = payload[i];
      }
    }
  }
  if (!write && withCrc && GetCrc8(data, n) != crc) {
    SetUsbError(LINK_ERR_CRC, 0);
    return 0;
  }
  return 1;
}

void LogWrongCrc(const uint8_t* data, size_t n, uint8_t received, uint8_t computed) {
  const TLogSinkProc sink = gLogSink.load();
  if (!sink) return;
  std::string bytes;
  char hex[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(hex, sizeof hex, "%02X ", data[i]);
    bytes += hex;
  }
  std::string line(bytes.size() + 80, '\0');
  const int len = std::snprintf(line.data(), line.size(),
                                "*Wrong CRC: buf=%s, sz=%d, crc8=0x%02X, GetCrc8()==0x%02X\n",
                                bytes.c_str(), static_cast<int>(n), received, computed);
  line.resize(static_cast<size_t>(std::max(len, 0)));
  sink(line.c_str(), false, true);
}

// A serial read of n bytes; with no buffer they are read and dropped.
bool ComRead(size_t n, uint8_t* data) {
  if (data) return XmitData(static_cast<int>(n), data, 0) != 0;
  uint8_t scratch[HID_PAYLOAD_SIZE];
  for (size_t off = 0; off < n; off += sizeof scratch) {
    const size_t chunk = std::min(sizeof scratch, n - off);
    if (!XmitData(static_cast<int>(chunk), scratch, 0)) return false;
  }
  return true;
}

int ComXmitBlock(size_t n, uint8_t* data, bool write, bool crcOnRead) {
  if (write) {
    // The block and its CRC go to the port in one write: each write makes the kernel hand the
    // bytes on separately, and a CRC written apart can keep the controller waiting for it
    // behind the scheduler.
    thread_local std::vector<uint8_t> out;
    out.assign(data, data + n);
    out.push_back(GetCrc8(data, n));
    return XmitData(static_cast<int>(out.size()), out.data(), 1);
  }
  if (!ComRead(n, data)) return 0;
  if (!crcOnRead) return 1;
  uint8_t crc = 0;
  if (!XmitData(1, &crc, 0)) return 0;
  if (!data) return 1;
  const uint8_t computed = GetCrc8(data, n);
  if (computed == crc) return 1;
  LogWrongCrc(data, n, crc, computed);
  RsSetErrorBits(RS_BADCRC);
  return 0;
}

// Reads and drops the reports the device still sends until none has come for the quiet time.
void UsbDrain() {
  TMxUsb& usb = gMxUsb;
  usb.ReadPos = USB_NO_REPORT;
  if (!usb.Device) return;
  uint8_t scratch[HID_REPORT_SIZE];
  const uint32_t start = Clock().TickMs();
  while (Clock().TickMs() - start < DRAIN_MAX_MS &&
         usb.Device->ReadReport(scratch, DRAIN_QUIET_MS) == 0) {
  }
  usb.Device->FlushInput();
}

// COM: the pause is spent draining, so it ends once the line has been quiet that long and no
// tail of a reply is left for the next try; a port whose device has gone (the drain returns at
// once) waits the pause for it to come back and is opened again by its path, since the old one
// never works again.
int RecoverCom() {
  IClock& clock = Clock();
  const uint32_t start = clock.TickMs();
  RsDrainLine(RECOVER_SLEEP_MS, DRAIN_MAX_MS);
  const uint32_t spent = clock.TickMs() - start;
  if (spent < RECOVER_SLEEP_MS) clock.SleepMs(RECOVER_SLEEP_MS - spent);
  const int open = RsReopenIfGone();
  ResetRsInterrupts();
  return open;
}

// A link opened again may lead to another controller: it is asked who it is before the
// command goes on (mx_identity.h).
void MarkReopened(bool magnet) {
  if (!magnet) gWorkThread.Link.IsReopened = true;
}

}  // namespace

int MxXmitBlock(int count, void* buf, bool write, bool crcOnRead, bool magnet) {
  if (write && !buf) return 0;
  const bool usb = IsUsb(magnet);
  if (!IsLinkSound(usb)) return 0;
  if (count <= 0) return 1;
  auto* data = static_cast<uint8_t*>(buf);
  const size_t n = static_cast<size_t>(count);
  return usb ? UsbXmitBlock(n, data, write, crcOnRead) : ComXmitBlock(n, data, write, crcOnRead);
}

int MxSendByte(uint8_t byte) { return MxXmitBlock(1, &byte, true, false, false); }

int MxReadStream(int count, void* buf, bool magnet) {
  const bool usb = IsUsb(magnet);
  if (!IsLinkSound(usb)) return 0;
  if (count <= 0) return 1;
  auto* data = static_cast<uint8_t*>(buf);
  if (!usb) return ComRead(static_cast<size_t>(count), data) ? 1 : 0;
  TMxUsb& link = gMxUsb;
  if (count > HID_PAYLOAD_SIZE) {
    SetUsbError(LINK_ERR_INVALID_PARAMETER, 0);
    return 0;
  }
  const uint32_t n = static_cast<uint32_t>(count);
  if (link.ReadPos + n > HID_PAYLOAD_SIZE) {
    if (!link.Device) {
      SetUsbError(LINK_ERR_NO_DEVICE, 0);
      return 0;
    }
    if (!UsbTransferReport(false)) return 0;
    link.ReadPos = 0;
  }
  if (data) std::memcpy(data, link.Report + 1 + link.ReadPos, n);
  link.ReadPos += n;
  return 1;
}

int MxListenStream() {
  if (!IsLinkSound(gMxUsb.IsUsbOn)) return 0;
  if (!gMxUsb.IsUsbOn) {
    uint8_t byte = 0;
    return ComRead(1, &byte) ? 1 : 0;
  }
  TMxUsb& usb = gMxUsb;
  usb.ReadPos = USB_NO_REPORT;
  if (!usb.Device) {
    SetUsbError(LINK_ERR_NO_DEVICE, 0);
    return 0;
  }
  const unsigned code = usb.Device->ReadReport(usb.Report, usb.TimeoutMs);
  if (code == 0) return 1;
  // Silence is the answer listening expects, not a fault of the link.
  if (code != LINK_ERR_TIMEOUT) SetUsbError(code, 0);
  return 0;
}

int MxReadHubState(uint8_t* state) { return MxXmitBlock(1, state, false, true, false); }

int MxReadReply(int count, void* buf) { return MxXmitBlock(count, buf, false, true, false); }

int MxReadAck() {
  if (gMxUsb.IsUsbOn) return 1;
  uint8_t ack = 0;
  if (!XmitData(1, &ack, 0)) return 0;
  if (ack == ACK_BYTE) return 1;
  RsSetErrorBits(RS_BADCRC);
  return 0;
}

void SetMxLinkError(unsigned kind) {
  if (gMxUsb.IsUsbOn) {
    SetUsbError(kind, -1);
    return;
  }
  switch (kind) {
    case 1: RsSetErrorBits(RS_BAD_FUNC); break;
    case 13: RsSetErrorBits(RS_WRONG_BYTE); break;
    case 23: RsSetErrorBits(RS_BADCRC); break;
    default: RsSetErrorBits(RS_INTERNAL); break;
  }
}

void DrainMxLink() {
  if (gMxUsb.IsUsbOn)
    UsbDrain();
  else
    RsDrainLine(DRAIN_QUIET_MS, DRAIN_MAX_MS);
}

int PurgeMxLink() {
  if (!gMxUsb.IsUsbOn) {
    ResetRsInterrupts();
    return 1;
  }
  const TMxInfo port = gMxUsb.Port;
  return OpenMxUsb(gMxUsb, &port);
}

int RecoverRsError(bool magnet) {
  char line[64];
  std::snprintf(line, sizeof line, "RecoverRsError(): ForceMxRecUsbOn=%d\n", magnet ? 1 : 0);
  gWorkThread.Log(line, true);
  if (!IsUsb(magnet)) {
    const int open = RecoverCom();
    if (open == 2) MarkReopened(magnet);
    return open != 0 ? 1 : 0;
  }
  TMxUsb& usb = gMxUsb;
  usb.ReadPos = USB_NO_REPORT;
  bool restarted = usb.Device && usb.Device->FlushInput();
  if (!restarted) {
    const TMxInfo port = usb.Port;
    restarted = OpenMxUsb(usb, &port) != 0;
    if (restarted) MarkReopened(magnet);
  }
  Clock().SleepMs(RECOVER_SLEEP_MS);
  if (!restarted) return 0;
  SetUsbError(0, -1);
  return 1;
}
