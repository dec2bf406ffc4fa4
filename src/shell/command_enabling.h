#pragma once
// Which commands of the main window may run in the current state. One policy, IsCmdEnabled,
// decides by work mode, busy state and view state; most commands' update rules combine it with
// a condition of their own. A disabled command never reaches its handler: menus, accelerators
// and toolbar buttons all ask first.

#include <vector>

#include "shell/command_state.h"

// The policy: 1 when the command may run in this state, else 0.
int IsCmdEnabled(int id, const TCmdState& s);

// How a command's update rule is formed.
enum class TCmdUpdateKind {
  Generic,         // IsCmdEnabled alone
  Specific,        // a rule of its own, mostly IsCmdEnabled and a condition; often a check mark
  AlwaysEnabled,   // 32861, 33379, 33074
  AlwaysDisabled,  // 33145, 33149
  NoChange,        // 33373: the rule leaves the item as it is
  NoAction,        // a key that exists in the tables but does nothing
  Framework,       // the toolbar switch: enabled, checked while the toolbar shows
  Unknown,         // not a command of the program
};
TCmdUpdateKind GetCmdUpdateKind(int id);

// Every command id of the program in ascending order, the recent-file entries included.
const std::vector<int>& GetAllCommandIds();

// Enabled state and check mark of a command's menu item or button.
struct TCmdUi {
  bool Enabled = false;
  int Check = -1;  // -1 no check mark, else 0 or 1
};

// The update rule of a command: its enabled state and check mark in the state, by the rule
// table of the commands (command_update_rules.cpp). The check marks of the panel commands and
// of the toolbar switch are the frame's, which knows whether the panel or bar is open; the
// rules give them -1. The "3D Surface scanner" panel command 32875 is enabled in relief
// scanning, the one mode whose panel it is. No-action keys and unknown ids are enabled.
TCmdUi GetCmdUi(int id, const TCmdState& s);
