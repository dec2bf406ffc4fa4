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
    if (State.Reads.empty()) return LINK_ERR_TIMEOUT;
    const TFakeHidRead r = State.Reads.front();
    State.Reads.pop_front();
    if (r.Error) return r.Error;
    report[0] = 0;
    std::memcpy(report + 1, r.Payload.data(), HID_PAYLOAD_SIZE);
    return 0;
  }

  bool FlushInput() override {
    ++State.Flushes;
    if (State.FlushFails) return false;
    State.Reads.clear();
    return true;
  }

  bool GetReportLengths(int& inputLength, int& outputLength) override {
    if (!State.LengthsKnown) return false;
    inputLength = State.InputLength;
    outputLength = State.OutputLength;
    return true;
  }

 private:
  TFakeHidDeviceState& State;
};

}  // namespace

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

uint32_t ValidMachineId(uint32_t seed) {
  for (uint32_t check = 0; check < 8; ++check) {
    const uint32_t id = 0x02000000 | (check << 21) | (seed & 0x1FFFFF);
    if (IsMxId(id)) return id;
  }
  return 0;
}

std::wstring SerialOf(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "%07X", id & 0xFFFFFF);
  return std::wstring(text, text + 7);
}
