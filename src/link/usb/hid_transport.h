#pragma once
// The USB HID devices as the machine link sees them: a list of the present devices with their
// strings, and an open device that moves whole reports. Every report here is HID_REPORT_SIZE
// bytes, the report id (always 0: the machine's reports are not numbered) first and the 64
// payload bytes after it, in both directions. The real transport runs on hidapi; tests install
// a fake one.
//
// Failures are told by the link's error codes, the Win32 numbers that the log and the error
// texts use (LINK_ERR_*, and Win32CodeFromErrno for system errors).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int HID_REPORT_SIZE = 65;
inline constexpr int HID_PAYLOAD_SIZE = 64;

inline constexpr unsigned LINK_ERR_FILE_NOT_FOUND = 2;
inline constexpr unsigned LINK_ERR_INVALID_DATA = 13;
inline constexpr unsigned LINK_ERR_CRC = 23;
inline constexpr unsigned LINK_ERR_GEN_FAILURE = 31;
inline constexpr unsigned LINK_ERR_INVALID_PARAMETER = 87;
inline constexpr unsigned LINK_ERR_TIMEOUT = 258;
inline constexpr unsigned LINK_ERR_NO_DEVICE = 1167;

struct THidDeviceInfo {
  std::string Path;
  std::wstring Manufacturer;
  std::wstring Product;
  std::wstring Serial;
  uint16_t ReleaseNumber = 0;  // the device's version number (bcdDevice)
};

class IHidDevice {
 public:
  virtual ~IHidDevice() = default;
  // Sends one output report. 0 when it went out, LINK_ERR_TIMEOUT when it did not within
  // timeoutMs, else the code of the failure.
  virtual unsigned WriteReport(const uint8_t* report, uint32_t timeoutMs) = 0;
  // Takes the next input report into report. 0 when one came, LINK_ERR_TIMEOUT when none came
  // within timeoutMs, else the code of the failure (LINK_ERR_INVALID_DATA for a report of
  // another size). report holds a received report only after a 0.
  virtual unsigned ReadReport(uint8_t* report, uint32_t timeoutMs) = 0;
  // Drops the input reports already queued. False when the device fails.
  virtual bool FlushInput() = 0;
  // Reads the device's HID report descriptor into desc. 0 when it was read, else the code of
  // the failure.
  virtual unsigned ReadReportDescriptor(std::vector<uint8_t>& desc) = 0;
};

class IHidTransport {
 public:
  virtual ~IHidTransport() = default;
  // The HID devices present now, in enumeration order.
  virtual std::vector<THidDeviceInfo> Enumerate() = 0;
  // Opens a device for reading and writing; null with the error code when it does not open.
  virtual std::unique_ptr<IHidDevice> Open(const std::string& path, unsigned& error) = 0;
};

// The installed transport (never null: the hidapi transport stands in).
IHidTransport& HidTransport();
// Installs a transport for a test; null restores the hidapi transport.
void SetHidTransport(IHidTransport* transport);

// The hidapi transport.
IHidTransport& HidapiTransport();

// Puts one input report as the system delivers it (the payload of an unnumbered report,
// without the report id; got is the byte count read, or 0 when none came) into report in the
// form above. 0, LINK_ERR_TIMEOUT for got == 0, LINK_ERR_INVALID_DATA when got is not
// HID_PAYLOAD_SIZE (report is then left alone).
unsigned NormaliseInputReport(const uint8_t* data, int got, uint8_t* report);
