/*
 * Lets the program's USB layer reach the simulated controller: the bridge registers itself as the
 * HID transport, lists one device, and opens the controller's pseudo-terminal path as that device.
 * A report written gives its 64 payload bytes to the line, and 64 bytes gathered from the line
 * make one report read. The controller must speak in whole payloads for this, so the bridge
 * switches on its USB framing first.
 */
#include "sim/sim_hid_bridge.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/frame/clock.h"
#include "support/fake_hid.h"

namespace {

// A real-time look at the line between two looks at the clock.
constexpr int kBridgePollMs = 1;

class TSimHidDevice final : public IHidDevice {
 public:
  explicit TSimHidDevice(int fd) : Fd(fd) {}
  ~TSimHidDevice() override { close(Fd); }
  TSimHidDevice(const TSimHidDevice&) = delete;
  TSimHidDevice& operator=(const TSimHidDevice&) = delete;

  unsigned WriteReport(const uint8_t* report, uint32_t) override {
    size_t done = 0;
    while (done < HID_PAYLOAD_SIZE) {
      // Byte 0 of a report is the report id and stays off the line, hence the + 1.
      const ssize_t n = write(Fd, report + 1 + done, HID_PAYLOAD_SIZE - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) {
        pollfd p{Fd, POLLOUT, 0};
        poll(&p, 1, kBridgePollMs);
        continue;
      }
      if (n <= 0) return LINK_ERR_GEN_FAILURE;
      done += static_cast<size_t>(n);
    }
    return 0;
  }

  unsigned ReadReport(uint8_t* report, uint32_t timeoutMs) override {
    IClock& clock = Clock();
    const uint32_t start = clock.TickMs();
    while (Pending.size() < HID_PAYLOAD_SIZE) {
      pollfd p{Fd, POLLIN, 0};
      const int ready = poll(&p, 1, kBridgePollMs);
      if (ready > 0 && (p.revents & POLLIN)) {
        uint8_t buf[HID_PAYLOAD_SIZE];
        // Asks only for what the report still lacks: with 40 bytes pending, at most 24, so bytes
        // of the next report stay on the line.
        const ssize_t n = read(Fd, buf, HID_PAYLOAD_SIZE - Pending.size());
        if (n > 0) Pending.insert(Pending.end(), buf, buf + n);
        if (n < 0 && errno != EINTR && errno != EAGAIN) return LINK_ERR_GEN_FAILURE;
        continue;
      }
      // Looked at after POLLIN, so that bytes still waiting are taken before the hang-up is
      // reported.
      if (ready > 0 && (p.revents & (POLLHUP | POLLERR))) return LINK_ERR_NO_DEVICE;
      if (clock.TickMs() - start >= timeoutMs) return LINK_ERR_TIMEOUT;
    }
    report[0] = 0;
    std::memcpy(report + 1, Pending.data(), HID_PAYLOAD_SIZE);
    Pending.clear();
    return 0;
  }

  bool FlushInput() override {
    Pending.clear();
    return tcflush(Fd, TCIFLUSH) == 0;
  }

  unsigned ReadReportDescriptor(std::vector<uint8_t>& desc) override {
    desc = VendorHidDescriptor(HID_PAYLOAD_SIZE, HID_PAYLOAD_SIZE);
    return 0;
  }

 private:
  int Fd;
  // Bytes of a report that came only in part before a read ran out of time.
  std::vector<uint8_t> Pending;
};

}  // namespace

TSimHidBridge::TSimHidBridge(TSimController& sim, uint32_t machineId)
    : Sim(sim), MachineId(machineId) {
  Sim.UseUsbFraming();
  SetHidTransport(this);
}

TSimHidBridge::~TSimHidBridge() { SetHidTransport(nullptr); }

std::vector<THidDeviceInfo> TSimHidBridge::Enumerate() {
  THidDeviceInfo d;
  d.Path = kPath;
  d.Manufacturer = L"TARVU";
  d.Product = L"Morvel-Z9";
  d.Serial = SerialOf(MachineId);
  d.ReleaseNumber = 0x0622;
  return {d};
}

std::unique_ptr<IHidDevice> TSimHidBridge::Open(const std::string& path, unsigned& error) {
  if (path != kPath) {
    error = LINK_ERR_FILE_NOT_FOUND;
    return nullptr;
  }
  // Non-blocking, so that a full line gives EAGAIN and an empty one leaves the waiting to poll;
  // the device then owns the descriptor.
  const int fd = open(Sim.PortPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    error = LINK_ERR_NO_DEVICE;
    return nullptr;
  }
  error = 0;
  return std::make_unique<TSimHidDevice>(fd);
}
