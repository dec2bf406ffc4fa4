#pragma once
// Loading and saving option groups (sections of the configuration file) from and to a
// configuration file other than the running one.

#include <string>

class TOptions;

// The groups the option-group dialog offers: every section but the one of the load and save
// choices themselves.
constexpr unsigned CFG_OPTION_GROUPS = 0x3FFF;

// The path is the running configuration's file in the data folder (compared byte for byte).
bool IsRunningCfgPath(const std::string& path);

enum class TCfgGroupsRead {
  Loaded,     // the record holds the file; found names its groups
  NotOpened,  // the file could not be opened or read
  Errors,     // a key was wrong: gCfgReadErr says which
  Empty       // the file holds none of the groups
};
// Reads the file into a scratch record (defaults first) and says which groups it holds. The
// program's scales in force stay as they were, whatever the file says.
TCfgGroupsRead ReadCfgGroups(const std::string& path, TOptions& scratch, unsigned& found);

// The chosen groups of the record read take their place in the edit copy; every other group,
// and the work mode in force, stay as they were.
void TakeCfgGroups(const TOptions& read, TOptions& edit, unsigned chosen);

// The last choice of groups for loading (load) or saving, kept in the options in force and in
// the edit copy alike, so that either way the dialog ends the choice is kept.
void KeepCfgGroupsChoice(bool load, unsigned chosen);
