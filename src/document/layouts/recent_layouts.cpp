/*
 * Keeps the recent list of this copy in step with the state file. Both saving functions follow one
 * sequence: take the data folder's lock, merge the stored list in, change or format the result,
 * and write the value before the lock goes. When the state file has no name, SaveLayoutToSlot
 * works on the list in memory alone and WriteStateWithRecentDocs does nothing.
 */
#include "document/layouts/recent_layouts.h"

#include <optional>

#include "common/config/ini_state.h"
#include "common/files/file_lock.h"
#include "document/layouts/layout_open.h"

namespace {

bool HasPath(const TRecentDocs& list, const std::string& path) {
  for (const TRecentDoc& e : list.Entries)
    if (e.IsUsed() && SameRecentPath(e.Path, path)) return true;
  return false;
}

bool HasNumber(const TRecentDocs& list, int number) {
  for (const TRecentDoc& e : list.Entries)
    if (e.IsUsed() && e.Number == number) return true;
  return false;
}

}  // namespace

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

void MergeStoredRecentDocs(TRecentDocs& list) {
  if (gIniState.FileName.empty()) return;
  TRecentDocs stored;
  stored.WorkLayoutPattern = list.WorkLayoutPattern;
  ReadRecentDocs(stored, ReadStoredIniValue(INI_RECENT_DOCS));
  // This copy's entries the file lacks, oldest first, then the file's own.
  TRecentDocs merged;
  merged.WorkLayoutPattern = list.WorkLayoutPattern;
  // Stored entries have priority, so this copy's may take only the places left; k then runs on
  // through the stored ones without passing MAX_RECENT_DOCS.
  const int room = MAX_RECENT_DOCS - (stored.GetHighestUsed() + 1);
  int k = 0;
  for (const TRecentDoc& e : list.Entries) {
    if (!e.IsUsed() || k >= room || HasPath(stored, e.Path) ||
        (e.Number > 0 && HasNumber(stored, e.Number)))
      continue;
    merged.Entries[static_cast<size_t>(k++)] = e;
  }
  for (const TRecentDoc& e : stored.Entries)
    if (e.IsUsed()) merged.Entries[static_cast<size_t>(k++)] = e;
  list.Entries = merged.Entries;
}

int SaveLayoutToSlot(TRecentDocs& list, const std::string& path, bool isLayout,
                     const TLayoutContext* write) {
  if (path.empty()) return 0;
  const bool shared = !gIniState.FileName.empty();
  // Declared outside the if block so that the lock lasts until the function returns, covering the
  // merge, the choice of entry, the layout file and the list value.
  std::optional<TFileLock> lock;
  if (shared) {
    lock.emplace(DataFolderLockPath());
    MergeStoredRecentDocs(list);
  }
  const int index = list.Record(path, isLayout);
  if (index < 0) return 0;
  int written = 1;
  std::string target;
  // A failed layout write does not take the entry back: the list is still stored below, and only
  // the result tells the caller.
  if (write) written = list.GetEntryPath(index, target) ? WriteLayoutFile(target, *write) : 0;
  if (shared) {
    std::string text;
    list.Format(text);
    WriteIniValue(INI_RECENT_DOCS, text);
  }
  return written;
}

bool WriteStateWithRecentDocs() {
  if (gIniState.FileName.empty()) return false;
  bool written = false;
  {
    const TFileLock lock(DataFolderLockPath());
    MergeStoredRecentDocs(gRecentDocs);
    StoreRecentDocs();
    written = WriteIniValue(INI_RECENT_DOCS, gIniState.Values[INI_RECENT_DOCS]);
  }
  // Runs after the lock is released, and stands first in the condition so that the whole file is
  // written even when the list value could not be.
  return WriteIniFile() && written;
}
