/*
 * Plays a HID device from a script. A test queues replies and errors in a per-path state, the code
 * under test opens that path through the transport, and each device object consumes the queues and
 * records the traffic in the same state. The state outlasts the device objects, so it can be
 * inspected after a close and serves a reopening, but no device may outlive it.
 */
#include "support/fake_hid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/math/checksums.h"
#include "common/ports/machine_id.h"

namespace {

class TFakeHidDevice final : public IHidDevice {
 public:
  explicit TFakeHidDevice(TFakeHidDeviceState& state) : State(state) { ++State.OpenNow; }
  ~TFakeHidDevice() override { --State.OpenNow; }
  TFakeHidDevice(const TFakeHidDevice&) = delete;
  TFakeHidDevice& operator=(const TFakeHidDevice&) = delete;

  // Each write takes one queued code, where 0 lets it pass: with 0 and 5 queued, the first write
  // is recorded, the second returns 5 unrecorded, and later ones pass. The length is ignored, so
  // the buffer must hold HID_REPORT_SIZE bytes.
  unsigned WriteReport(const uint8_t* report, uint32_t) override {
    unsigned code = 0;
    if (!State.WriteErrors.empty()) {
      code = State.WriteErrors.front();
      State.WriteErrors.pop_front();
    }
    if (code == 0) {
      std::array<uint8_t, HID_REPORT_SIZE> copy;
      std::memcpy(copy.data(), report, HID_REPORT_SIZE);
      State.Written.push_back(copy);
    }
    return code;
  }

  unsigned ReadReport(uint8_t* report, uint32_t timeoutMs) override {
    State.ReadTimeouts.push_back(timeoutMs);
    // An empty queue times out at once, without waiting, so tests of timeouts run fast; the time
    // asked for is still recorded.
    if (State.Reads.empty()) return LINK_ERR_TIMEOUT;
    const TFakeHidRead r = State.Reads.front();
    State.Reads.pop_front();
    if (r.Error) return r.Error;
    report[0] = 0;
    std::memcpy(report + 1, r.Payload.data(), HID_PAYLOAD_SIZE);
    return 0;
  }

  bool FlushInput() override {
    // Counts failed flushes too. A successful one drops every queued read, errors included, so
    // replies queued beforehand are lost; a failed one keeps them.
    ++State.Flushes;
    if (State.FlushFails) return false;
    State.Reads.clear();
    return true;
  }

  unsigned ReadReportDescriptor(std::vector<uint8_t>& desc) override {
    if (State.DescriptorError) return State.DescriptorError;
    desc = State.Descriptor;
    return 0;
  }

 private:
  TFakeHidDeviceState& State;
};

}  // namespace

// The logical maximum takes two bytes because a single FF would read as -1. A count of 0 or less
// leaves that direction out; 300 is written as 2C 01.
std::vector<uint8_t> VendorHidDescriptor(int inputBytes, int outputBytes) {
  // Usage page 0xFF00, usage 1, application collection; bytes of 0..255.
  std::vector<uint8_t> d = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,
                            0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08};
  const auto reports = [&d](int count, uint8_t item) {
    if (count <= 0) return;
    // Report count (two bytes), usage 1, then the input or output item.
    d.insert(d.end(), {0x96, static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8),
                       0x09, 0x01, item, 0x02});
  };
  reports(inputBytes, 0x81);
  reports(outputBytes, 0x91);
  d.push_back(0xC0);
  return d;
}

void TFakeHidDeviceState::QueuePayload(const std::vector<uint8_t>& bytes, uint8_t fill) {
  TFakeHidRead r;
  r.Payload.fill(fill);
  std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), HID_PAYLOAD_SIZE), r.Payload.begin());
  Reads.push_back(r);
}

void TFakeHidDeviceState::QueueBlock(const std::vector<uint8_t>& data, bool withCrc,
                                     uint8_t fill) {
  std::vector<uint8_t> wire = data;
  if (withCrc) wire.push_back(GetCrc8(data.data(), data.size()));
  // Data of exactly HID_PAYLOAD_SIZE bytes with a CRC makes two reports, the second holding the
  // CRC and then the fill.
  for (size_t off = 0; off < wire.size(); off += HID_PAYLOAD_SIZE) {
    const size_t end = std::min(wire.size(), off + HID_PAYLOAD_SIZE);
    QueuePayload(std::vector<uint8_t>(wire.begin() + static_cast<std::ptrdiff_t>(off),
                                      wire.begin() + static_cast<std::ptrdiff_t>(end)),
                 fill);
  }
}

void TFakeHidDeviceState::QueueError(unsigned code) {
  TFakeHidRead r;
  r.Error = code;
  Reads.push_back(r);
}

std::vector<uint8_t> TFakeHidDeviceState::WrittenPayload(size_t i) const {
  return std::vector<uint8_t>(Written.at(i).begin() + 1, Written.at(i).end());
}

TFakeHidTransport::TFakeHidTransport() { SetHidTransport(this); }

TFakeHidTransport::~TFakeHidTransport() { SetHidTransport(nullptr); }

std::vector<THidDeviceInfo> TFakeHidTransport::Enumerate() { return Devices; }

std::unique_ptr<IHidDevice> TFakeHidTransport::Open(const std::string& path, unsigned& error) {
  auto it = States.find(path);
  if (it == States.end()) {
    error = LINK_ERR_FILE_NOT_FOUND;
    return nullptr;
  }
  ++it->second.Opens;
  // Unlike the queued errors, this one stays in force until the test clears it, and the refused
  // attempt has already been counted.
  if (it->second.OpenError) {
    error = it->second.OpenError;
    return nullptr;
  }
  error = 0;
  return std::make_unique<TFakeHidDevice>(it->second);
}

TFakeHidDeviceState& TFakeHidTransport::AddDevice(const std::string& path,
                                                  const std::wstring& manufacturer,
                                                  const std::wstring& product,
                                                  const std::wstring& serial, uint16_t release) {
  THidDeviceInfo d;
  d.Path = path;
  d.Manufacturer = manufacturer;
  d.Product = product;
  d.Serial = serial;
  d.ReleaseNumber = release;
  Devices.push_back(d);
  return States[path];
}

TFakeHidDeviceState& TFakeHidTransport::AddMachine(const std::string& path,
                                                   const std::wstring& serial,
                                                   uint16_t release) {
  return AddDevice(path, L"TARVU", L"Morvel-Z9", serial, release);
}

// Keeps 21 bits of the seed and tries the eight values of bits 21 to 23 until the check accepts
// one: seed 5 tries 0x02000005, 0x02200005 and so on up to 0x02E00005. Returns 0 if none passes.
uint32_t ValidMachineId(uint32_t seed) {
  for (uint32_t check = 0; check < 8; ++check) {
    const uint32_t id = 0x02000000 | (check << 21) | (seed & 0x1FFFFF);
    if (IsMxId(id)) return id;
  }
  return 0;
}

std::wstring SerialOf(uint32_t id) {
  char text[16];
  // The top byte is dropped and seven digits are printed, so 0x02200005 gives "0200005".
  std::snprintf(text, sizeof text, "%07X", id & 0xFFFFFF);
  return std::wstring(text, text + 7);
}
