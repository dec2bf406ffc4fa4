/*
 * Guards a write in three steps: a symbolic link is refused, an absent or program-written file
 * passes silently, and what remains is put to the user.
 */
#include "common/frame/replace_question.h"

#include "common/files/file_info.h"
#include "common/files/file_replace.h"
#include "common/files/written_files.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kAskReplaceUsersFile = 61580;
constexpr int kSymlinkRefused = 61873;

}  // namespace

bool MayReplaceFile(const std::string& path) {
  // Must come first: the next line returns true for some existing files without looking at links.
  if (RefuseSymlink(path)) return false;
  if (!FileExists(path) || IsWrittenFile(path)) return true;
  std::string text;
  AppendF(text, LoadStr(kAskReplaceUsersFile).c_str(), path.c_str());
  // Any answer but IDYES keeps the file.
  return YesNoDialog(text, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool RefuseSymlink(const std::string& path) {
  if (!IsSymlinkAt(path)) return false;
  std::string text;
  AppendF(text, LoadStr(kSymlinkRefused).c_str(), path.c_str());
  ErrorWinStr(text, STR_CAPTION_ERROR);
  return true;
}
