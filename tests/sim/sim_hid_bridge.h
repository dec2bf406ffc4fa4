#pragma once
// The simulated controller as a USB machine: a HID transport, installed for the lifetime of the
// object, whose one machine ("TARVU", "Morvel-Z9", the serial of MachineId) carries its reports
// over the controller's line. A report written goes out as its 64 payload bytes; a report read
// is the next 64 bytes the controller sent. The controller must speak USB framing
// (TSimController::UseUsbFraming), so that every block fills whole payloads.
//
// The device waits on the program's clock, so a scaled test clock speeds it as it speeds the
// controller.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/usb/hid_transport.h"
#include "sim/sim_controller.h"

class TSimHidBridge final : public IHidTransport {
 public:
  TSimHidBridge(TSimController& sim, uint32_t machineId);
  ~TSimHidBridge() override;
  TSimHidBridge(const TSimHidBridge&) = delete;
  TSimHidBridge& operator=(const TSimHidBridge&) = delete;

  std::vector<THidDeviceInfo> Enumerate() override;
  std::unique_ptr<IHidDevice> Open(const std::string& path, unsigned& error) override;

  // The device path the machine enumerates with.
  static constexpr const char* kPath = "/sim/hid/0";

 private:
  TSimController& Sim;
  uint32_t MachineId;
};
