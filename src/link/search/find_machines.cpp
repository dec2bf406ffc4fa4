#include "link/search/find_machines.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "common/config/config_file.h"
#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/search/cfg_shortcut.h"
#include "link/search/mx_search_mark.h"
#include "link/serial/com_ports.h"
#include "link/usb/usb_link.h"
#include "link/modal/modal_mcmd.h"
#include "link/worker/work_thread.h"

namespace {

TSerialDeviceSource gSerialDeviceSource = nullptr;


// A configured port missing from the list: a USB machine third (after the automatic and none
// rows), a COM port before the first COM row with a larger number, unless that is the first
// row or there is none, then last.
void InsertConfiguredPort(TArMxInfo& list, uint32_t port) {
  if (IsUsbPortId(port)) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(2, list.size())),
                TMxInfo(port));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (IsComPortId(list[i].Id) && list[i].Id > port) {
      if (i == 0) break;
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), TMxInfo(port));
      return;
    }
  }
  list.push_back(TMxInfo(port));
}

void ReadConfigurations(TArMxCfgInfo& cfgs, unsigned flags) {
  cfgs.clear();
  for (int n = 0; n <= MX_SEARCH_CFG_LAST; ++n) {
    std::string name = GetCfgNamePattern();
    char path[512];
    std::snprintf(path, sizeof path, name.c_str(), n);
    const std::string file = GetDataPath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // A file with a bad key still names its port: every good key keeps its value.
    TOptions scratch;
    ReadCfgFile(file, scratch);
    if (n == 0 && !(flags & FM_AUTO_ROW) && (flags & FM_NONE_ROW) && scratch.MxPort != -1)
      continue;
    cfgs.push_back({n, scratch.MxPort, CheckCfgShortcut(n), 0});
  }
}

void MatchConfigurations(TArMxInfo& list, TArMxCfgInfo& cfgs) {
  for (TMxInfo& row : list) {
    for (TMxCfgInfo& cfg : cfgs) {
      if (static_cast<uint32_t>(cfg.MxPort) != row.Id) continue;
      row.CfgNumber = cfg.CfgNumber;
      row.ShortcutValid = cfg.ShortcutValid;
      if (row.Version != 0) cfg.MachinePresent = 1;
    }
  }
}

}  // namespace

void SetSerialDeviceSource(TSerialDeviceSource source) { gSerialDeviceSource = source; }

void EnumComPorts(TArMxInfo& list, int& count) {
  count = 0;
  for (const TMxInfo& row : list)
    if (IsComPortId(row.Id)) ++count;
  const auto devices = gSerialDeviceSource ? gSerialDeviceSource() : FindSerialDevices();
  for (const TComPort& port : ListComPortsFrom(devices)) {
    if (count >= MX_SEARCH_MAX_COM_PORTS) break;
    const uint32_t id = static_cast<uint32_t>(port.Number);
    if (!IsComPortId(id) || list.FindMxPortIndex(id) >= 0) continue;
    list.push_back(TMxInfo(id));
    ++count;
  }
}

void QueryComMachine(TMxInfo& row) {
  TWorkThread& w = gWorkThread;
  {
    std::lock_guard lock(w.WorkLock);
    w.CoordInfo = TMCoordInfo{};
    w.CoordInfo.Cmd = MINF_RDPOS;
  }
  TMxSearchMark searching(MCMD_INFO);
  DoModalMCmd(MCMD_INFO, 0, static_cast<int>(row.Id), 0);
  // The exchange itself tells whether the machine answered: a machine whose settings differ
  // from ours ends the command with a settings difference, and that is no failure here.
  std::lock_guard lock(w.WorkLock);
  if (w.Results.IsSetupReady) {
    row.Version = w.Blocks.HubHeader[0];
    row.VersionLetter = static_cast<char>(w.Blocks.HubHeader[1]);
    row.MachineId = static_cast<uint32_t>(w.Setup.Header);
  } else if (w.Results.IsRsInitErr) {
    row.NoAccess = 1;
  }
}

void FindMachines(TArMxInfo& list, unsigned flags, TArMxCfgInfo* cfgs,
                  const TFindProgress& progress) {
  list.clear();
  if (flags & FM_AUTO_ROW) list.push_back(TMxInfo(MX_PORT_ANY_USB));
  if (flags & FM_NONE_ROW) list.push_back(TMxInfo(MX_PORT_NONE));
  FindUsbMxDevices(nullptr, &list);
  if (flags & FM_COM_PORTS) {
    int count = 0;
    EnumComPorts(list, count);
  }
  if (flags & FM_CONFIGURED_PORT) {
    const uint32_t port = static_cast<uint32_t>(XOptions.MxPort);
    if (port != MX_PORT_ANY_USB && port != MX_PORT_NONE && list.FindMxPortIndex(port) < 0)
      InsertConfiguredPort(list, port);
  }
  if ((flags & FM_COM_PORTS) && (flags & FM_QUERY)) {
    for (size_t i = 0; i < list.size(); ++i) {
      TMxInfo& row = list[i];
      if (!IsComPortId(row.Id)) continue;
      row.Querying = 1;
      if (progress && !progress(static_cast<int>(i))) {
        row.Querying = 0;
        break;
      }
      QueryComMachine(row);
      row.Querying = 0;
      if (progress && !progress(static_cast<int>(i))) break;
    }
  }
  if (!cfgs) return;
  ReadConfigurations(*cfgs, flags);
  MatchConfigurations(list, *cfgs);
}
