#pragma once
// Finding the machines attached to this computer: the USB machines, the COM ports of the port
// table with the machines that answer on them, and the configuration files that name each port.
// User-interface thread only; asking a COM port runs MCMD_INFO through DoModalMCmd.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/wire/mx_info.h"

// One configuration file found: its number, the port it names, whether its desktop shortcut
// exists and starts this program, and whether a machine that answered sits on that port.
struct TMxCfgInfo {
  int32_t CfgNumber = 0;
  int32_t MxPort = -1;
  int32_t ShortcutValid = 0;
  int32_t MachinePresent = 0;
};
using TArMxCfgInfo = std::vector<TMxCfgInfo>;

// The configurations the search reads: 0 (the viewer) to 15.
inline constexpr int MX_SEARCH_CFG_LAST = 15;
// The COM ports listed at most.
inline constexpr int MX_SEARCH_MAX_COM_PORTS = 16;

// FindMachines flags.
enum : unsigned {
  FM_AUTO_ROW = 0x1,         // a row for the automatic port (0) first
  FM_NONE_ROW = 0x2,         // then a row for no port (-1)
  FM_COM_PORTS = 0x4,        // the COM ports of the port table
  FM_CONFIGURED_PORT = 0x8,  // a row for the main frame's MxPort when none has it
  FM_QUERY = 0x10            // ask every COM port for its machine (needs FM_COM_PORTS)
};

// Called with a row's index before and after that row is asked; 0 stops the whole query.
using TFindProgress = std::function<int(int row)>;

// Where the COM ports come from: the serial devices found now (null: FindSerialDevices), which
// the port table numbers. A test lists its own devices here.
using TSerialDeviceSource = std::vector<std::string> (*)();
void SetSerialDeviceSource(TSerialDeviceSource source);

// Adds a row for each COM port of the port table not listed yet, in number order, until the
// list holds MX_SEARCH_MAX_COM_PORTS of them; count gets the number of COM rows.
void EnumComPorts(TArMxInfo& list, int& count);

// Rebuilds the list (and, when given, the configuration list) as the flags ask, then gives
// each row the configuration whose file names its port.
void FindMachines(TArMxInfo& list, unsigned flags, TArMxCfgInfo* cfgs = nullptr,
                  const TFindProgress& progress = {});

// Asks the COM port of the row for its machine (MCMD_INFO, no messages): on an answer the row
// takes the firmware version, its letter and the machine id; a port that cannot be opened
// marks the row NoAccess. Whatever else the answer was, the row stays without a version.
void QueryComMachine(TMxInfo& row);
