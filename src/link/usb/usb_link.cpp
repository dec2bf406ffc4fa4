/*
 * Finds machines by their HID strings and serial numbers and opens one of them into the link
 * state. Opening first drops the old device, fills in a missing path through the search, checks
 * the declared report lengths, and only then hands the device to the state. The device, its report
 * lengths and the read position are reset together, so that the last two do not outlive the
 * device.
 */
#include "link/usb/usb_link.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/log/log_sink.h"
#include "common/ports/machine_id.h"
#include "link/usb/hid_report_descriptor.h"

TMxUsb gMxUsb;

namespace {

constexpr const char* MX_MANUFACTURER = "TARVU";
constexpr const char* MX_PRODUCT = "Morvel-Z9";
// Device strings are compared on their first 15 characters; an id comes from the serial
// number's first 7.
constexpr size_t DEVICE_STRING_CHARS = 15;
constexpr size_t SERIAL_ID_CHARS = 7;
constexpr uint32_t SERIAL_ID_MASK = 0xFFFFFF;

// The low byte of each character, cut to max characters.
std::string Narrow(const std::wstring& s, size_t max) {
  std::string out;
  for (size_t i = 0; i < s.size() && i < max; ++i)
    out += static_cast<char>(static_cast<uint32_t>(s[i]) & 0xFF);
  return out;
}

// The machine id of a serial number: its leading hexadecimal digits among the first 7
// characters. False when there are none.
bool SerialToId(const std::wstring& serial, uint32_t& id) {
  const std::string s = Narrow(serial, SERIAL_ID_CHARS);
  uint32_t number = 0;
  // Parsing stops at the first character that is no hexadecimal digit: "12G4567" gives 0x12, and a
  // leading "0x" gives just 0.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), number, 16);
  if (ec != std::errc() || end == s.data()) return false;
  // Seven digits make 28 bits, so the mask drops the first of them: "1ABCDEF" is cut to 0xABCDEF
  // before the base is set. Serial numbers that differ only there share an id.
  id = MX_USB_ID_BASE | (number & SERIAL_ID_MASK);
  return true;
}

// The cut at 15 characters lies beyond the end of both names, so a string that merely begins with
// one of them does not match.
bool IsMachine(const THidDeviceInfo& d) {
  return Narrow(d.Manufacturer, DEVICE_STRING_CHARS) == MX_MANUFACTURER &&
         Narrow(d.Product, DEVICE_STRING_CHARS) == MX_PRODUCT;
}

void ReleaseDevice(TMxUsb& usb) {
  usb.Device.reset();
  usb.InputReportLen = 0;
  usb.OutputReportLen = 0;
  usb.ReadPos = USB_NO_REPORT;
}

// The link moves 64-byte reports: a device whose report descriptor declares other lengths, or
// that cannot be read or parsed, is refused. 0 when the device fits; its lengths go into usb.
unsigned CheckReportLengths(IHidDevice& device, TMxUsb& usb) {
  std::vector<uint8_t> desc;
  const unsigned error = device.ReadReportDescriptor(desc);
  if (error) return error;
  int in = 0;
  int out = 0;
  if (!GetHidReportLengths(desc.data(), desc.size(), in, out)) return LINK_ERR_INVALID_DATA;
  // Both lengths count the report id, 65 bytes for a 64-byte payload. The lengths are stored only
  // after both fit, so a refusal leaves those in usb as they were.
  if (in != HID_REPORT_SIZE || out != HID_REPORT_SIZE) return LINK_ERR_GEN_FAILURE;
  usb.InputReportLen = in;
  usb.OutputReportLen = out;
  return 0;
}

void LogOpened(const TMxUsb& usb) {
  // The pointer is loaded once, so the test and the call below use the same sink even if it is
  // changed in between.
  const TLogSinkProc sink = gLogSink.load();
  if (!sink) return;
  std::string id;
  FormatMxVersionId(usb.Port.Id, id);
  char line[160];
  std::snprintf(line, sizeof line,
                " Open USB communication: MxPort = %s, InputReportLen = %hu, "
                "OutputReportLen = %hu\n",
                id.c_str(), static_cast<unsigned short>(usb.InputReportLen),
                static_cast<unsigned short>(usb.OutputReportLen));
  sink(line, false, true);
}

}  // namespace

void InitMxUsb() {
  ReleaseDevice(gMxUsb);
  gMxUsb.IsUsbOn = false;
  gMxUsb.IsMagnetUsbOn = false;
  gMxUsb.LastError = 0;
  gMxUsb.ErrorDir = -1;
  gMxUsb.TimeoutMs = USB_DEFAULT_TIMEOUT_MS;
  gMxUsb.Port = TMxInfo();
  std::memset(gMxUsb.Report, 0, sizeof gMxUsb.Report);
}

void CloseMxUsb() { ReleaseDevice(gMxUsb); }

int FindUsbMxDevices(TMxInfo* wanted, TArMxInfo* list) {
  int found = 0;
  for (const THidDeviceInfo& d : HidTransport().Enumerate()) {
    if (!IsMachine(d)) continue;
    TMxInfo m;
    if (!SerialToId(d.Serial, m.Id)) continue;
    m.DevicePath = d.Path;
    // Bits 4 to 11 are the version and the low four bits its letter: 0x0123 gives 18, which is 2.2
    // as 8 x major + minor, and 'D'.
    m.Version = static_cast<uint8_t>((d.ReleaseNumber >> 4) & 0xFF);
    m.VersionLetter = static_cast<char>('A' + (d.ReleaseNumber & 0xF));
    m.MachineId = m.Id;
    if (list) {
      list->push_back(m);
      found = 1;
    }
    // The list is served first, so the match that ends the search is in it too, while machines
    // further on are not.
    if (wanted && (wanted->Id == MX_USB_ID_BASE || wanted->Id == m.Id)) {
      *wanted = m;
      return 1;
    }
  }
  return found;
}

int IsUsbMachinePresent() {
  TMxInfo any(MX_USB_ID_BASE);
  return FindUsbMxDevices(&any, nullptr);
}

int OpenMxUsb(TMxUsb& usb, const TMxInfo* port) {
  ReleaseDevice(usb);
  if (!port) return 1;
  if (!IsUsbPortId(port->Id)) return 0;
  usb.Port = *port;
  if (usb.Port.DevicePath.empty()) FindUsbMxDevices(&usb.Port, nullptr);
  usb.ErrorDir = -1;
  if (usb.Port.DevicePath.empty()) {
    usb.LastError = LINK_ERR_FILE_NOT_FOUND;
    return 0;
  }
  unsigned error = 0;
  std::unique_ptr<IHidDevice> device = HidTransport().Open(usb.Port.DevicePath, error);
  if (!device) {
    usb.LastError = error ? error : LINK_ERR_GEN_FAILURE;
    return 0;
  }
  // The device stays in a local until it passes, so a refusal destroys it on return and usb.Device
  // stays empty.
  const unsigned refused = CheckReportLengths(*device, usb);
  if (refused) {
    usb.LastError = refused;
    return 0;
  }
  usb.Device = std::move(device);
  usb.LastError = 0;
  usb.Device->FlushInput();
  std::memset(usb.Report, 0, sizeof usb.Report);
  LogOpened(usb);
  return 1;
}
