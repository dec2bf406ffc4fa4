/*
 * Takes the user from a first listing to written configurations, with CurState deciding what each
 * step does. Continue either scans, which rebuilds List and Cfgs through FindMachines, or walks
 * that same List to write configuration files and shortcuts. The rows are updated in place as they
 * are handled, so the number search and the cell texts see each result at once. StaticText and
 * CellText only read this state, and a window can redraw from them inside the callbacks.
 */
#include "link/search/machine_wizard.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "common/config/config_file.h"
#include "common/config/config_file_names.h"
#include "common/config/config_sections.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "common/ports/machine_id.h"
#include "common/texts/string_table.h"
#include "link/wire/mx_codes.h"
#include "link/search/cfg_shortcut.h"
#include "link/search/mx_search_mark.h"
#include "link/modal/modal_mcmd.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int STR_SCANNING_ROW = 330;
constexpr int STR_NO_CONNECTIONS = 354;
constexpr int STR_NOT_FOUND = 868;
constexpr int STR_NO_ACCESS = 869;
constexpr int STR_CFG_OK = 871;


// An error while looking counts as existing, so a number whose file cannot be checked is passed
// over rather than overwritten.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec) || ec;
}

}  // namespace

std::string CfgFilePath(int cfgNumber) {
  const std::string pattern = GetCfgNamePattern();
  char name[256];
  std::snprintf(name, sizeof name, pattern.c_str(), cfgNumber);
  return GetDataPath(name);
}

unsigned TMachineWizard::ListFlags() const {
  return XOptions.EnableComPorts ? FM_COM_PORTS : 0u;
}

// FindMachines clears the list first, so what the COM ports answered in an earlier scan is gone
// after a refresh.
void TMachineWizard::Refresh() { FindMachines(List, ListFlags(), &Cfgs); }

bool TMachineWizard::AnyOwnMachine() const {
  return std::any_of(List.begin(), List.end(),
                     [](const TMxInfo& m) { return m.Version == WZ_OWN_VERSION; });
}

void TMachineWizard::BeginScan() {
  CurState = WZ_SCANNING;
  Refresh();
}

// A stopped query still ends in WZ_READY when a machine of WZ_OWN_VERSION is already in the list,
// so the user can go on with what was found so far.
void TMachineWizard::Scan(const TFindProgress& progress) {
  if (CurState != WZ_SCANNING) BeginScan();
  FindMachines(List, ListFlags() | FM_QUERY, &Cfgs, progress);
  CurState = AnyOwnMachine() ? WZ_READY : WZ_NOTHING;
}

TMachineWizard::TStep TMachineWizard::Continue(const TFindProgress& progress,
                                               const std::function<void(int)>& rowDone) {
  switch (CurState) {
    case WZ_INTRO:
    case WZ_NOTHING:
    case WZ_SCANNING: Scan(progress); return TStep::Stay;
    case WZ_READY:
      CreateConfigurations(rowDone);
      CurState = WZ_DONE;
      return TStep::Stay;
    case WZ_DONE: return TStep::Exit;
    default: return TStep::Stay;
  }
}

// Both tests count: with files 1 and 3 present and a row carrying 2, the result is 4.
int TMachineWizard::FreeCfgNumber() const {
  for (int n = 1; n <= MX_MAX_CFG_NUMBER; ++n) {
    const bool carried =
        std::any_of(List.begin(), List.end(), [n](const TMxInfo& m) { return m.CfgNumber == n; });
    if (!carried && !FileExists(CfgFilePath(n))) return n;
  }
  return -1;
}

bool TMachineWizard::WriteMachineCfg(const TMxInfo& row, int cfgNumber) {
  // Each machine starts from the defaults: a machine whose setup cannot be read never takes
  // the setup of the machine before it.
  TOptions scratch;
  {
    TMxSearchMark searching(MCMD_RDSETUP);
    TWorkThread& w = gWorkThread;
    if (DoModalMCmd(MCMD_RDSETUP, 0, static_cast<int>(row.Id), -1) && w.Results.IsSetupReady) {
      std::lock_guard lock(w.WorkLock);
      const int board = w.Link.ReportedBoard;
      const int drive = w.Link.ReportedDrive;
      // The order matters: defaults for the reported board and drive first, then the machine's
      // setup over them. The two reported values are stored last, so they stand whatever the calls
      // before them set.
      scratch.SetDefaults(board, drive);
      scratch.FromSetupState(w.Setup);
      scratch.BoardIC = board;
      scratch.DriveIC = drive;
    }
  }
  // Set outside the block above, so a machine whose setup could not be read still gets a file that
  // names its port.
  scratch.MxPort = static_cast<int32_t>(row.Id);
  // A configuration with COM ports switched off reads a COM port back as the automatic one.
  if (IsComPortId(row.Id)) scratch.EnableComPorts = 1;
  return WriteCfgFile(CfgFilePath(cfgNumber), scratch, CFG_ALL_SECTIONS);
}

// For three machines of ours, one complete, one without a shortcut and one without a
// configuration, Found grows by 3 and Made by 2.
void TMachineWizard::CreateConfigurations(const std::function<void(int)>& rowDone) {
  for (size_t i = 0; i < List.size(); ++i) {
    TMxInfo& row = List[i];
    if (row.Version != WZ_OWN_VERSION) continue;
    ++Found;
    // A negative number means that no configuration names this port. If no number is free or the
    // write fails, the row keeps it and Made stays as it was.
    if (row.CfgNumber < 0) {
      const int n = FreeCfgNumber();
      if (n >= 0 && WriteMachineCfg(row, n)) {
        row.CfgNumber = n;
        row.ShortcutValid = CreateCfgShortcut(n);
        ++Made;
      }
    } else if (!row.ShortcutValid) {
      row.ShortcutValid = CreateCfgShortcut(row.CfgNumber);
      ++Made;
    }
    if (rowDone) rowDone(static_cast<int>(i));
  }
}

std::string TMachineWizard::StaticText() const {
  if (List.empty() && RefreshesOnTimer()) return LoadStr(STR_NO_CONNECTIONS);
  if (CurState == WZ_DONE) {
    char text[1024];
    // The state values double as string ids; this text must take two integers, Found before Made.
    std::snprintf(text, sizeof text, LoadStr(WZ_DONE).c_str(), Found, Made);
    return text;
  }
  return LoadStr(CurState);
}

std::string TMachineWizard::CellText(int r, int column) const {
  if (r < 0 || static_cast<size_t>(r) >= List.size()) return {};
  const TMxInfo& row = List[static_cast<size_t>(r)];
  switch (column) {
    case WZ_COL_PORT:
      if (IsUsbPortId(row.Id)) return "USB";
      if (IsComPortId(row.Id)) return "COM" + std::to_string(row.Id);
      return "???";
    case WZ_COL_MACHINE: {
      if (row.Querying) return LoadStr(STR_SCANNING_ROW);
      if (row.NoAccess) return LoadStr(STR_NO_ACCESS);
      if (row.Version == WZ_OWN_VERSION) {
        std::string text;
        FormatMxVersionId(row.MachineId, text, row.Version, row.VersionLetter);
        return text;
      }
      // Only after a scan does a missing version mean "not found"; before and during one the cell
      // stays empty. A machine with another firmware version also ends here.
      if (CurState == WZ_READY || CurState == WZ_DONE || CurState == WZ_NOTHING)
        return LoadStr(STR_NOT_FOUND);
      return {};
    }
    case WZ_COL_CFG: return row.CfgNumber >= 0 ? LoadStr(STR_CFG_OK) : std::string();
    case WZ_COL_SHORTCUT:
      return row.CfgNumber >= 0 && row.ShortcutValid ? CfgShortcutName(row.CfgNumber)
                                                     : std::string();
    default: return {};
  }
}
