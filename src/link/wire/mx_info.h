#pragma once
// One machine or port, as the link keeps its current port and the machine search lists them.
// Its identifier is a port identifier (common/ports/port_ids.h).

#include <cstdint>
#include <string>
#include <vector>

#include "common/ports/port_ids.h"

inline constexpr int MX_MAX_CFG_NUMBER = 15;

struct TMxInfo {
  TMxInfo() = default;
  explicit TMxInfo(uint32_t id) : Id(id) {}

  uint32_t Id = MX_PORT_NONE;
  int32_t CfgNumber = -1;     // the configuration whose file names this port; -1 none
  int32_t ShortcutValid = 0;  // that configuration's desktop shortcut exists and starts us
  std::string DevicePath;     // HID device path; empty for COM ports
  uint8_t Version = 0;        // firmware version as 8 x major + minor; 0 unknown
  char VersionLetter = 0;     // the letter after the version; 0 unknown
  uint32_t MachineId = 0;     // USB: the id itself; COM: the setup image's first word
  int32_t Querying = 0;       // the machine search is asking this port for its INFO
  int32_t NoAccess = 0;       // the port could not be opened during that query
};

// The machine lists of the machine search.
class TArMxInfo : public std::vector<TMxInfo> {
 public:
  // The id of row i; MX_PORT_NONE outside the list.
  uint32_t GetMxPortIdAt(int i) const;
  // The row that holds id; -1 when none does.
  int FindMxPortIndex(uint32_t id) const;
  // Rows whose id names a USB machine.
  int CountUsbMachines() const;
  // The smallest configuration number 1..MX_MAX_CFG_NUMBER no row carries; -1 when all are taken.
  int GetFreeCfgNumber() const;
};
