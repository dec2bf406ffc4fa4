#pragma once
// The recent list's side of the document: reading the stored list, whose numbered entries are
// known by the source their working layout records, and recording the document as the newest
// entry with its layout. Every copy of the program shares the state file and its working
// layouts: while the state file has a name, a change of the list is made under the lock of the
// data folder on the list the file holds now (what the other copies recorded) merged with this
// copy's, and written back at once, so two copies never take one working layout nor drop each
// other's entries.

#include <string>
#include <string_view>

#include "common/config/recent_docs.h"
#include "document/layouts/layout_writer.h"

// Fills the list from its stored text, each numbered entry taking the source its working layout
// records, and drops the entries of untitled documents. Returns the number of entries.
int ReadRecentDocs(TRecentDocs& list, std::string_view text);
// gRecentDocs from the state file's values, with the working layouts named by the state file.
void LoadRecentDocs();
// gRecentDocs into the state file's "RecentDocs" value, for the next write of the file.
void StoreRecentDocs();
// The list merged with the one the state file holds now: the stored entries, as the other copies
// left them, and before them this copy's entries the file lacks, as far as they fit and their
// working layout is not another document's now. Without a state file name the list stays.
void MergeStoredRecentDocs(TRecentDocs& list);
// Under the lock of the data folder: gRecentDocs merged with the stored list and written; then
// the whole state file. False when the file could not be written.
bool WriteStateWithRecentDocs();

// Records the path as the newest entry, named when the document is a layout. With a context,
// also writes the document's layout: a layout to its own path, any other document to its
// numbered working layout. 1 on success; 0 for an empty path (the list stays as it was), or
// when the write failed, which the caller reports.
int SaveLayoutToSlot(TRecentDocs& list, const std::string& path, bool isLayout,
                     const TLayoutContext* write);
