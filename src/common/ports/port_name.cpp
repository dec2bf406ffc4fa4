/*
 * Sorts a port value by range into USB id, COM port, any USB machine or no port, and loads the
 * last two names from the string table.
 */
#include "common/ports/port_name.h"

#include <cstdio>

#include "common/ports/machine_id.h"
#include "common/ports/port_ids.h"
#include "common/texts/string_table.h"

namespace {

constexpr int STR_ANY_USB_MACHINE = 452;
constexpr int STR_NO_PORT = 456;

}  // namespace

std::string GetPortName(int64_t port, bool bare) {
  // The range is tested before narrowing, otherwise 0x102200001 would pass as the USB id
  // 0x02200001.
  if (port >= 0 && port <= 0xFFFFFFFF && IsUsbPortId(static_cast<uint32_t>(port))) {
    std::string id;
    // Drops the zeros written for a failed id in favour of the no-port text.
    if (!FormatMxVersionId(port, id)) return LoadStr(STR_NO_PORT);
    return bare ? id : "USB " + id;
  }
  if (port >= 1 && port <= MX_PORT_MAX_COM) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%u", bare ? "" : "COM", static_cast<unsigned>(port));
    return buf;
  }
  if (port == MX_PORT_ANY_USB) return LoadStr(STR_ANY_USB_MACHINE);
  return LoadStr(STR_NO_PORT);
}
