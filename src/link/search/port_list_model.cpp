/*
 * Keeps the lines of the port list and its selection steady while the list is refilled again and
 * again. An unchanged refill is reported as false, so the caller can leave its window alone.
 */
#include "link/search/port_list_model.h"

#include "common/ports/port_name.h"
#include "link/usb/usb_link.h"

namespace {

bool SameMachine(const TMxInfo& a, const TMxInfo& b) {
  return a.Id == b.Id && a.CfgNumber == b.CfgNumber && a.ShortcutValid == b.ShortcutValid &&
         a.DevicePath == b.DevicePath && a.Version == b.Version &&
         a.VersionLetter == b.VersionLetter && a.MachineId == b.MachineId &&
         a.Querying == b.Querying && a.NoAccess == b.NoAccess;
}

bool SameMachines(const TArMxInfo& a, const TArMxInfo& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameMachine(a[i], b[i])) return false;
  return true;
}

}  // namespace

bool TMxPortListModel::Fill(const TArMxInfo& found, int selectedRow) {
  if (Filled) {
    if (SameMachines(found, Machines)) return false;
    // The row belongs to the old lines, so its id must be taken before Machines is replaced. The
    // first filling skips this and keeps the port given to the constructor.
    Selection = Machines.GetMxPortIdAt(selectedRow);
  }
  Filled = true;
  Machines = found;
  return true;
}

bool TMxPortListModel::FillFromUsb(int selectedRow) {
  TArMxInfo found;
  FindUsbMxDevices(nullptr, &found);
  return Fill(found, selectedRow);
}

std::vector<std::string> TMxPortListModel::Lines() const {
  std::vector<std::string> lines;
  for (const TMxInfo& m : Machines) lines.push_back(GetPortName(m.Id));
  return lines;
}

int TMxPortListModel::SelectedRow() const {
  if (Machines.empty()) return -1;
  const int i = Machines.FindMxPortIndex(Selection);
  // When the selected machine has gone, the first line takes its place.
  return i >= 0 ? i : 0;
}
