#pragma once
// What the port list "Choose the machine" shows: the USB machines present, one line each by its
// port name, and which line is selected. The window fills it when it opens and again on each
// tick of its 800 ms timer, so a machine plugged in appears within that time.

#include <cstdint>
#include <string>
#include <vector>

#include "link/wire/mx_info.h"

class TMxPortListModel {
 public:
  // The first filling selects this port (the options' LastMxPort).
  explicit TMxPortListModel(int32_t lastMxPort) : Selection(static_cast<uint32_t>(lastMxPort)) {}

  // Takes the machines found. On a later filling the same machines (same count, each equal
  // field by field) change nothing (false); otherwise the selection becomes the id of the line
  // selected now (selectedRow, -1 none) and the lines are replaced (true).
  bool Fill(const TArMxInfo& found, int selectedRow);
  // Fill with the USB machines present now.
  bool FillFromUsb(int selectedRow);

  // The lines: the port name of each machine.
  std::vector<std::string> Lines() const;
  // The line whose id is the selection, else the first; -1 when the list is empty.
  int SelectedRow() const;
  // "Start" is enabled only with a line to choose.
  bool CanStart() const { return !Machines.empty(); }
  // The id of the line (what "Start" gives LastMxPort); -1 as a port when there is none.
  int32_t IdAt(int row) const { return static_cast<int32_t>(Machines.GetMxPortIdAt(row)); }

 private:
  bool Filled = false;
  uint32_t Selection;
  TArMxInfo Machines;
};
