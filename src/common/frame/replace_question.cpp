#include "common/frame/replace_question.h"

#include "common/files/file_info.h"
#include "common/files/written_files.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kAskReplaceUsersFile = 61580;

}  // namespace

bool MayReplaceFile(const std::string& path) {
  if (!FileExists(path) || IsWrittenFile(path)) return true;
  std::string text;
  AppendF(text, LoadStr(kAskReplaceUsersFile).c_str(), path.c_str());
  return YesNoDialog(text, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
