#pragma once
// The "Scan for machines" wizard without its window: its states, the machines it lists, the
// configurations and shortcuts it makes, and every text its window shows. The window (the
// dialog CDlgFindHard) draws what this gives and passes on the user's steps.
//
// The wizard never deletes a configuration, material or shortcut file: a machine switched off
// during the scan keeps its configuration, and a new machine takes the smallest configuration
// number from 1 whose file does not exist and that no listed machine carries.

#include <functional>
#include <string>

#include "link/search/find_machines.h"

// The states, named by the text each shows.
enum : int {
  WZ_INTRO = 864,     // introduction; rows refresh every 800 ms
  WZ_READY = 865,     // a machine of ours was found: configurations and shortcuts can be made
  WZ_DONE = 866,      // summary with the counts; the button reads "Exit"
  WZ_NOTHING = 867,   // nothing found; rows refresh every 800 ms
  WZ_SCANNING = 870   // the COM ports are asked; Esc stops
};

// The list's columns.
enum : int { WZ_COL_PORT, WZ_COL_MACHINE, WZ_COL_CFG, WZ_COL_SHORTCUT, WZ_COLUMNS };

// The firmware version of the machines this program configures: 12.2.
inline constexpr uint8_t WZ_OWN_VERSION = 98;

class TMachineWizard {
 public:
  // What "Continue" leads to.
  enum class TStep { Stay, Exit };

  int State() const { return CurState; }
  int FoundCount() const { return Found; }
  int MadeCount() const { return Made; }
  const TArMxInfo& Machines() const { return List; }
  const TArMxCfgInfo& Configurations() const { return Cfgs; }

  // Lists the machines without asking the COM ports (COM ports when EnableComPorts is on), with
  // the configurations.
  void Refresh();
  // The rows refresh on the window's timer in these states.
  bool RefreshesOnTimer() const { return CurState == WZ_INTRO || CurState == WZ_NOTHING; }
  // The "Use COM-ports" check box may change.
  bool IsComCheckEnabled() const { return RefreshesOnTimer(); }

  // The first half of a scan: the state becomes WZ_SCANNING and the list is refreshed without
  // asking, so the window can show both before the ports are asked. Continue does it itself
  // when it was not done.
  void BeginScan();
  // "Continue": in WZ_INTRO, WZ_NOTHING (and WZ_SCANNING after BeginScan) scans (the state is WZ_SCANNING meanwhile, and the
  // progress callback sees each row before and after it is asked; 0 stops); in WZ_READY makes
  // the configurations and shortcuts, calling rowDone for each row handled; in WZ_DONE gives
  // Exit. The state then moves on.
  TStep Continue(const TFindProgress& progress = {}, const std::function<void(int)>& rowDone = {});

  // The static text of the state.
  std::string StaticText() const;
  // The string id of button 1: "Exit" in WZ_DONE, else "Continue".
  int ButtonTextId() const { return CurState == WZ_DONE ? 874 : 883; }
  // The text of one cell of a row.
  std::string CellText(int row, int column) const;

  // The smallest configuration number from 1 to 15 that no row carries and whose file does not
  // exist; -1 when there is none.
  int FreeCfgNumber() const;

 private:
  void Scan(const TFindProgress& progress);
  void CreateConfigurations(const std::function<void(int)>& rowDone);
  // Reads the setup of the row's machine into a fresh record and writes the configuration of
  // that number; true when it was written.
  bool WriteMachineCfg(const TMxInfo& row, int cfgNumber);
  unsigned ListFlags() const;
  bool AnyOwnMachine() const;

  int CurState = WZ_INTRO;
  int Found = 0;
  int Made = 0;
  TArMxInfo List;
  TArMxCfgInfo Cfgs;
};

// The path of the configuration file of that number in the data folder.
std::string CfgFilePath(int cfgNumber);
