// The HID transport on hidapi's hidraw backend.
//
// hidapi's calls are blocking, so a transfer has ended when the call returns and nothing is
// left pending behind it. Reads honour the link's time-out. hidraw writes carry no time-out of
// their own: a write that the device does not take ends with the kernel's USB time-out, which
// arrives as ETIMEDOUT and so as the link's time-out code.

#include <hidapi.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/link_error_text.h"
#include "link/usb/hid_transport.h"
#include "link/usb/hidraw_descriptor.h"

namespace {

// hidapi keeps its error text of enumeration and opening in one global; one caller at a time.
std::mutex gHidapiLock;

// The link's code for a failed hidapi call; hidraw reports a vanished device without errno.
unsigned FailureCode(int err) { return err ? Win32CodeFromErrno(err) : LINK_ERR_NO_DEVICE; }

// hidapi's hidraw backend opens only hidraw devices safely: a path that opens but is none
// (a stale path now naming another device) can crash it. 0 when the path is a hidraw device.
unsigned CheckHidrawPath(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return Win32CodeFromErrno(errno);
  const std::string name = HidrawNodeName(path);
  std::string classPath = HIDRAW_CLASS_FOLDER;
  classPath += '/';
  classPath += name;
  struct stat sys {};
  if (!S_ISCHR(st.st_mode) || name.empty() || stat(classPath.c_str(), &sys) != 0)
    return LINK_ERR_FILE_NOT_FOUND;
  return 0;
}

std::wstring WideOrEmpty(const wchar_t* s) { return s ? std::wstring(s) : std::wstring(); }

class THidapiDevice final : public IHidDevice {
 public:
  THidapiDevice(hid_device* dev, std::string path) : Dev(dev), Path(std::move(path)) {}
  ~THidapiDevice() override { hid_close(Dev); }
  THidapiDevice(const THidapiDevice&) = delete;
  THidapiDevice& operator=(const THidapiDevice&) = delete;

  unsigned WriteReport(const uint8_t* report, uint32_t) override {
    errno = 0;
    const int sent = hid_write(Dev, report, HID_REPORT_SIZE);
    if (sent < 0) return FailureCode(errno);
    return sent == HID_REPORT_SIZE ? 0 : LINK_ERR_GEN_FAILURE;
  }

  unsigned ReadReport(uint8_t* report, uint32_t timeoutMs) override {
    using SteadyClock = std::chrono::steady_clock;
    const SteadyClock::time_point end = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    // One byte more than a report holds, so that an overlong report shows as one.
    uint8_t data[HID_REPORT_SIZE];
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now()).count();
      const int ms = static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
      errno = 0;
      const int got = hid_read_timeout(Dev, data, sizeof data, ms);
      if (got >= 0) return NormaliseInputReport(data, got, report);
      if (errno != EINTR) return FailureCode(errno);
    }
  }

  bool FlushInput() override {
    // The kernel queues at most 64 reports; the bound keeps a device that never stops
    // sending from holding the link here.
    constexpr int MAX_DROPPED = 256;
    uint8_t data[HID_REPORT_SIZE];
    for (int i = 0; i < MAX_DROPPED; ++i) {
      const int got = hid_read_timeout(Dev, data, sizeof data, 0);
      if (got <= 0) return got == 0;
    }
    return true;
  }

  unsigned ReadReportDescriptor(std::vector<uint8_t>& desc) override {
    return ReadHidrawReportDescriptor(Path, desc);
  }

 private:
  hid_device* Dev;
  const std::string Path;
};

class THidapiTransport final : public IHidTransport {
 public:
  std::vector<THidDeviceInfo> Enumerate() override {
    std::vector<THidDeviceInfo> found;
    std::lock_guard lock(gHidapiLock);
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* d = list; d; d = d->next) {
      THidDeviceInfo info;
      info.Path = d->path ? d->path : "";
      info.Manufacturer = WideOrEmpty(d->manufacturer_string);
      info.Product = WideOrEmpty(d->product_string);
      info.Serial = WideOrEmpty(d->serial_number);
      info.ReleaseNumber = d->release_number;
      found.push_back(std::move(info));
    }
    hid_free_enumeration(list);
    return found;
  }

  std::unique_ptr<IHidDevice> Open(const std::string& path, unsigned& error) override {
    error = CheckHidrawPath(path);
    if (error) return nullptr;
    std::lock_guard lock(gHidapiLock);
    errno = 0;
    hid_device* dev = hid_open_path(path.c_str());
    if (!dev) {
      error = FailureCode(errno);
      return nullptr;
    }
    error = 0;
    return std::make_unique<THidapiDevice>(dev, path);
  }
};

}  // namespace

IHidTransport& HidapiTransport() {
  static THidapiTransport transport;
  return transport;
}
