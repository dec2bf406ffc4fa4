/*
 * Turns the recent list into menu items, newest first, and maps a chosen command id back to a list
 * index. Both directions count from GetHighestUsed, so an id fits its entry only while the list
 * stays unchanged.
 */
#include "common/config/recent_menu.h"

#include "common/files/path_names.h"
#include "common/texts/string_table.h"

namespace {

constexpr size_t kShownPathLength = 40;

}  // namespace

std::vector<TRecentMenuItem> MakeRecentMenuItems(TRecentDocs& list) {
  list.DropUntitled();
  std::vector<TRecentMenuItem> items;
  const int k = list.GetHighestUsed();
  for (int j = k; j >= 0; --j) {
    std::string path = list.Entries[static_cast<size_t>(j)].Path;
    if (path.empty() || IsUntitledName(path)) continue;
    // With 5 entries k is 4: index 4 gets 57616 and "1.", index 0 gets 57620 and "5.".
    const int id = RECENT_CMD_FIRST + k - j;
    ShortenPath(path, kShownPathLength);
    items.push_back({id, std::to_string(id - RECENT_CMD_FIRST + 1) + ". " + path, true});
  }
  if (items.empty()) items.push_back({RECENT_CMD_FIRST, LoadStr(MSG_RECENT_DOCUMENTS), false});
  return items;
}

int GetRecentIndexOfCommand(const TRecentDocs& list, int commandId) {
  if (commandId < RECENT_CMD_FIRST || commandId > RECENT_CMD_LAST) return -1;
  const int j = list.GetHighestUsed() - (commandId - RECENT_CMD_FIRST);
  return j >= 0 ? j : -1;
}
