/*
 * Opens the document behind a recent command: the id is resolved to a path, the file is looked
 * for, then the caller's save, forget and open steps run in that order. An entry whose file is
 * gone leaves the list, and the menu is rebuilt once at the end.
 */
#include "common/config/recent_open.h"

#include <filesystem>
#include <system_error>

#include "common/config/recent_menu.h"
#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

namespace {


bool IsFileThere(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string FileNotFoundText(const std::string& path) {
  std::string text = LoadStr(MSG_FILE_NOT_FOUND);
  // The path is put in as it is: it may hold '%' or quotes of its own.
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  return text;
}

int OpenRecentLayout(TRecentDocs& list, int commandId, const TRecentOpenSteps& steps) {
  if (!steps.Ready) return 0;
  bool changed = false;
  int result = 0;
  for (;;) {
    const int j = GetRecentIndexOfCommand(list, commandId);
    if (j < 0) break;
    // A copy, because MoveToFront below shifts the entries while it still needs the path.
    const std::string path = list.Entries[static_cast<size_t>(j)].Path;
    if (path.empty() || SameRecentPath(path, steps.ActiveDocPath)) break;
    const bool exists = steps.FileExists ? steps.FileExists(path) : IsFileThere(path);
    if (exists) {
      if (steps.SaveModified && !steps.SaveModified()) break;
      if (steps.ForgetChanges) steps.ForgetChanges();
      if (steps.OpenFile) result = steps.OpenFile(path);
      break;
    }
    const bool untitled = IsUntitledName(path);
    if (!untitled) ErrorWinStr(FileNotFoundText(path), STR_CAPTION_ERROR);
    // Used for the removal only: the path is in the list, so it is taken out, and the returned
    // slot stays empty. Each repeat of the loop therefore has one entry fewer.
    list.MoveToFront(path);
    changed = true;
    if (!untitled) break;
  }
  if (changed && steps.UpdateMenu) steps.UpdateMenu();
  return result;
}
