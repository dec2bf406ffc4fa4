#pragma once
// The recent list's side of the document: reading the stored list, whose numbered entries are
// known by the source their working layout records, and recording the document as the newest
// entry with its layout.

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

// Records the path as the newest entry, named when the document is a layout. With a context,
// also writes the document's layout: a layout to its own path, any other document to its
// numbered working layout. 1 on success; 0 for an empty path (the list stays as it was), or
// when the write failed, which the caller reports.
int SaveLayoutToSlot(TRecentDocs& list, const std::string& path, bool isLayout,
                     const TLayoutContext* write);
