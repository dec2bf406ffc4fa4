#include "document/layouts/recent_layouts.h"

#include "common/config/ini_state.h"
#include "document/layouts/layout_open.h"

int ReadRecentDocs(TRecentDocs& list, std::string_view text) {
  list.Parse(text, GetLayoutSourceName);
  list.DropUntitled();
  return list.GetHighestUsed() + 1;
}

void LoadRecentDocs() {
  gRecentDocs.WorkLayoutPattern = gIniState.WorkLayoutPattern;
  ReadRecentDocs(gRecentDocs, gIniState.Values[INI_RECENT_DOCS]);
}

void StoreRecentDocs() { gRecentDocs.Format(gIniState.Values[INI_RECENT_DOCS]); }

int SaveLayoutToSlot(TRecentDocs& list, const std::string& path, bool isLayout,
                     const TLayoutContext* write) {
  const int index = list.Record(path, isLayout);
  if (index < 0) return 0;
  if (!write) return 1;
  std::string target;
  if (!list.GetEntryPath(index, target)) return 0;
  return WriteLayoutFile(target, *write);
}
