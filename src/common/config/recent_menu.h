#pragma once
// The recent documents as the File menu shows them: the newest entry on top as "1." with the
// first command id of the range, each path shortened for display; a single grayed "Recent
// documents" item while the list is empty.

#include <string>
#include <vector>

#include "common/config/recent_docs.h"

// The command ids of the recent items; "Open last" (F3) stands for the first.
constexpr int RECENT_CMD_FIRST = 57616;
constexpr int RECENT_CMD_LAST = 57631;
constexpr int MSG_RECENT_DOCUMENTS = 266;  // "Recent documents"

struct TRecentMenuItem {
  int Id = 0;
  std::string Text;
  bool Enabled = true;
  bool operator==(const TRecentMenuItem&) const = default;
};

// The items from the top of the menu down. Entries of untitled documents are dropped from the
// list first, as they can never be opened again.
std::vector<TRecentMenuItem> MakeRecentMenuItems(TRecentDocs& list);
// The list index a recent command stands for; -1 when the command is outside the range or its
// entry is not in use.
int GetRecentIndexOfCommand(const TRecentDocs& list, int commandId);
