/*
 * Decides whether the port in an options record can be used, going by the kind of its id. The
 * order of the tests in CheckMxPort matters: the two special ids are sorted out first, ids up to
 * MX_PORT_MAX_COM then pass without a device search, and only USB ids are compared with the
 * machines found.
 */
#include "link/ports/mx_port_check.h"

#include <cstdint>

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/ports/port_ids.h"
#include "common/texts/caption_ids.h"
#include "link/wire/mx_info.h"
#include "link/usb/usb_link.h"
#include "link/ports/mx_port_list.h"

namespace {

constexpr int STR_NO_CONNECTION = 458;
constexpr int STR_CANT_SELECT_PORT = 460;
constexpr int STR_OTHER_MACHINES = 607;
constexpr int STR_NO_MACHINE = 608;

TArMxInfo ListUsbMachines() {
  TArMxInfo list;
  FindUsbMxDevices(nullptr, &list);
  return list;
}

int CheckAutomaticPort(bool quiet, TOptions& o) {
  const TArMxInfo machines = ListUsbMachines();
  // With none or several machines, a quiet caller gets 0 and LastMxPort stays as it was; otherwise
  // the operator chooses.
  if (machines.size() == 1) {
    o.LastMxPort = static_cast<int32_t>(machines.front().Id);
    return 1;
  }
  if (quiet) return 0;
  return ChooseMxPort(o);
}

int CheckUsbPort(bool quiet, uint32_t port) {
  const TArMxInfo machines = ListUsbMachines();
  const int i = machines.FindMxPortIndex(port);
  // The index is tested first, because the cast would turn -1 into a huge subscript. The entry
  // found must also carry the port as its MachineId.
  if (i >= 0 && machines[static_cast<size_t>(i)].MachineId == port) return 1;
  if (!quiet) ErrorWinId(machines.empty() ? STR_NO_MACHINE : STR_OTHER_MACHINES, 0);
  return 0;
}

}  // namespace

int CheckMxPort(bool quiet, TOptions* opt) {
  TOptions& o = opt ? *opt : XOptions;
  const uint32_t port = static_cast<uint32_t>(o.MxPort);
  if (port == MX_PORT_NONE) {
    ErrorWinId(STR_NO_CONNECTION, STR_CAPTION_WARNING);
    return 0;
  }
  if (port == MX_PORT_ANY_USB) return CheckAutomaticPort(quiet, o);
  if (port <= MX_PORT_MAX_COM) return 1;
  if (IsUsbPortId(port)) return CheckUsbPort(quiet, port);
  if (!quiet) ErrorWinId(STR_CANT_SELECT_PORT, 0);
  return 0;
}
