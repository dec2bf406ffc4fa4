/*
 * Answers questions about the machine list by scanning its rows from the front, so of two rows
 * with the same id the first one counts.
 */
#include "link/wire/mx_info.h"

#include <algorithm>

uint32_t TArMxInfo::GetMxPortIdAt(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= size()) return MX_PORT_NONE;
  return (*this)[static_cast<size_t>(i)].Id;
}

int TArMxInfo::FindMxPortIndex(uint32_t id) const {
  for (size_t i = 0; i < size(); ++i)
    if ((*this)[i].Id == id) return static_cast<int>(i);
  return -1;
}

int TArMxInfo::CountUsbMachines() const {
  return static_cast<int>(
      std::count_if(begin(), end(), [](const TMxInfo& m) { return IsUsbPortId(m.Id); }));
}

// Rows numbered 1, 2 and 4 give 3; rows without a configuration carry -1 and block no number.
int TArMxInfo::GetFreeCfgNumber() const {
  for (int n = 1; n <= MX_MAX_CFG_NUMBER; ++n) {
    if (std::none_of(begin(), end(), [n](const TMxInfo& m) { return m.CfgNumber == n; }))
      return n;
  }
  return -1;
}
