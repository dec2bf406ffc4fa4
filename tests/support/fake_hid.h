#pragma once
// A fake set of HID devices for the tests of the USB link, installed as the HID transport for
// the lifetime of the object. Each device path has its own script: what its reads deliver and
// how its writes end. Reads with nothing scripted time out.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "link/usb/hid_transport.h"

using THidPayload = std::array<uint8_t, HID_PAYLOAD_SIZE>;

// A vendor-defined report descriptor with unnumbered input and output reports of those byte
// counts (none of a kind whose count is 0), as the machine declares its reports.
std::vector<uint8_t> VendorHidDescriptor(int inputBytes, int outputBytes);

struct TFakeHidRead {
  unsigned Error = 0;  // 0: the payload arrives
  THidPayload Payload{};
};

struct TFakeHidDeviceState {
  // Reports read, in order; an entry with an error ends its read with that code.
  std::deque<TFakeHidRead> Reads;
  // Codes of the coming writes, in order; writes beyond the list succeed.
  std::deque<unsigned> WriteErrors;
  // Whole reports written (report id first).
  std::vector<std::array<uint8_t, HID_REPORT_SIZE>> Written;
  // Time-outs the link passed with each read.
  std::vector<uint32_t> ReadTimeouts;
  bool FlushFails = false;
  int Flushes = 0;
  // The report descriptor the device hands out, and the code its read ends with (0: read).
  std::vector<uint8_t> Descriptor = VendorHidDescriptor(HID_PAYLOAD_SIZE, HID_PAYLOAD_SIZE);
  unsigned DescriptorError = 0;
  unsigned OpenError = 0;  // 0: the device opens
  int Opens = 0;
  int OpenNow = 0;  // handles open at present

  // Scripts the payloads a controller sends for a block: data, then its CRC-8 when withCrc,
  // cut into 64-byte payloads (the rest of the last one filled with fill).
  void QueueBlock(const std::vector<uint8_t>& data, bool withCrc = true, uint8_t fill = 0xEE);
  void QueuePayload(const std::vector<uint8_t>& bytes, uint8_t fill = 0xEE);
  void QueueError(unsigned code);
  // The payload bytes of written report i.
  std::vector<uint8_t> WrittenPayload(size_t i) const;
};

class TFakeHidTransport final : public IHidTransport {
 public:
  TFakeHidTransport();
  ~TFakeHidTransport() override;
  TFakeHidTransport(const TFakeHidTransport&) = delete;
  TFakeHidTransport& operator=(const TFakeHidTransport&) = delete;

  std::vector<THidDeviceInfo> Enumerate() override;
  std::unique_ptr<IHidDevice> Open(const std::string& path, unsigned& error) override;

  // Adds a device to the enumeration; returns its script.
  TFakeHidDeviceState& AddDevice(const std::string& path, const std::wstring& manufacturer,
                                 const std::wstring& product, const std::wstring& serial,
                                 uint16_t release = 0x0622);
  // Adds a machine of ours ("TARVU", "Morvel-Z9") with the given serial.
  TFakeHidDeviceState& AddMachine(const std::string& path, const std::wstring& serial,
                                  uint16_t release = 0x0622);
  TFakeHidDeviceState& Device(const std::string& path) { return States[path]; }

  std::vector<THidDeviceInfo> Devices;

 private:
  std::map<std::string, TFakeHidDeviceState> States;
};

// A machine id that carries its check, made from the low 21 bits of seed.
uint32_t ValidMachineId(uint32_t seed);
// The serial number a machine with that id reports: its low 24 bits as 7 hexadecimal digits.
std::wstring SerialOf(uint32_t id);
