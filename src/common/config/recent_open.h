#pragma once
// Opening a document from the recent list (a recent item of the File menu, or "Open last"). The
// list decides what to open and forgets a file that has gone; the document does the opening
// through the steps it hands in.

#include <functional>
#include <string>

#include "common/config/recent_docs.h"

constexpr int MSG_FILE_NOT_FOUND = 689;  // "File not found: '%s'"

struct TRecentOpenSteps {
  // Start-up has finished and there is an active document; nothing opens before.
  bool Ready = false;
  // The active document's path; choosing it again opens nothing.
  std::string ActiveDocPath;
  // Whether the file is there; the file system's answer when not given.
  std::function<bool(const std::string& path)> FileExists;
  // Asks the document to save its changes; false when the user refused.
  std::function<bool()> SaveModified;
  // Called after the changes were saved or given up, before the open: the document forgets its
  // modified and save marks where its work mode says so.
  std::function<void()> ForgetChanges;
  // Opens the file as the document; its result is the result of the whole step.
  std::function<int(const std::string& path)> OpenFile;
  // Rebuilds the recent items of the File menu after the list changed.
  std::function<void()> UpdateMenu;
};

// Opens the entry of the recent command id. 0 when nothing opened: not ready, no entry for the
// id, the active document itself, the save refused, or the file gone, which shows error 689
// with its path and takes the entry out of the list (an untitled document's entry goes without
// a word, and the entry then at the same place in the menu is tried instead).
int OpenRecentLayout(TRecentDocs& list, int commandId, const TRecentOpenSteps& steps);
// The text of error 689 for the path.
std::string FileNotFoundText(const std::string& path);
