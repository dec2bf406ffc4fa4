/*
 * Picks the transport the link talks through and brings received payloads into the link's report
 * form.
 */
#include "link/usb/hid_transport.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<IHidTransport*> gInstalled{nullptr};

}  // namespace

IHidTransport& HidTransport() {
  IHidTransport* t = gInstalled.load();
  return t ? *t : HidapiTransport();
}

// Only the pointer is kept: the transport must stay alive until another or null is installed.
void SetHidTransport(IHidTransport* transport) { gInstalled.store(transport); }

unsigned NormaliseInputReport(const uint8_t* data, int got, uint8_t* report) {
  if (got == 0) return LINK_ERR_TIMEOUT;
  if (got != HID_PAYLOAD_SIZE) return LINK_ERR_INVALID_DATA;
  report[0] = 0;
  std::memcpy(report + 1, data, HID_PAYLOAD_SIZE);
  return 0;
}
