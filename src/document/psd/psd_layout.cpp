/*
 * Sets up the object for one reading, lets TPsdReading fill it, and turns the resulting code into
 * a message. While that runs, TPsdReading asks back for picture paths and adds each placed picture
 * to Written, which decides what is deleted on failure. The folder, layout name and update flag
 * must therefore be set before Run starts. Read differs from ReadQuiet only in the message box.
 */
#include "document/psd/psd_layout.h"

#include <unistd.h>

#include "common/frame/message_boxes.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/psd/psd_reading.h"

namespace {

constexpr int STR_PSD_LAYER_NUMBER = 979;
constexpr int STR_UNKNOWN_ERROR = 175;
constexpr int STR_DUPLICATE_NAME = 945;
constexpr int STR_SYMLINK_REFUSED = 61873;
// Messages of codes 1 to 10 in order; 7 is formatted with the name, 10 with the path.
constexpr int kCodeStrings[] = {747, 784, 789, 800, 804, 805, STR_DUPLICATE_NAME, 946, 947,
                                STR_SYMLINK_REFUSED};

}  // namespace

int CheckPsdLayerFlag(const TPsdLayer& layer, int selector) {
  const int32_t flags = selector == 1 ? layer.MaskFlags : layer.Flags;
  return (flags & 2) == 0 ? 1 : 0;
}

int TPsdLayout::ReadQuiet(const std::string& path, const std::string& layoutName,
                          const std::string& folder, bool update) {
  LayoutName = layoutName;
  Folder = folder;
  if (!Folder.empty() && Folder.back() != '/') Folder += '/';
  IsUpdate = update ? 1 : 0;
  TPsdSource source;
  if (!source.Open(path)) return PSD_CANT_OPEN;
  const int code = TPsdReading(*this, source).Run();
  // A failed reading leaves no pictures behind.
  if (code != PSD_OK)
    for (const std::string& written : Written) unlink(written.c_str());
  // After a success the pictures belong to the caller, so the list is emptied without deleting
  // them.
  Written.clear();
  return code;
}

int TPsdLayout::Read(const std::string& path, const std::string& layoutName,
                     const std::string& folder, bool update) {
  const int code = ReadQuiet(path, layoutName, folder, update);
  if (code != PSD_OK) ErrorWinStr(CodeMessage(code), STR_CAPTION_ERROR);
  return code;
}

void TPsdLayout::GetLayerFileName(std::string& out, const std::string& name, bool mask) {
  std::string clean;
  for (const char ch : name)
    if (std::string_view("\"\\/.,?*:;'").find(ch) == std::string_view::npos) clean += ch;
  // A name such as "a/b" becomes "ab"; one made only of removed characters takes the next number,
  // so asking twice for it gives two different paths.
  if (clean.empty()) clean = FormatF(LoadStr(STR_PSD_LAYER_NUMBER).c_str(), ++NameCounter);
  out = Folder + clean + (mask ? "_mask" : "") + ".bmp";
}

std::string TPsdLayout::CodeMessage(int code) const {
  if (code < PSD_CANT_OPEN || code > PSD_SYMLINK) return LoadStr(STR_UNKNOWN_ERROR);
  // Codes start at 1 and the table at 0: code 7 takes entry 6, the duplicate-name text.
  const int id = kCodeStrings[code - 1];
  if (id == STR_DUPLICATE_NAME) return FormatF(LoadStr(id).c_str(), DuplicatedName.c_str());
  if (id == STR_SYMLINK_REFUSED) return FormatF(LoadStr(id).c_str(), RefusedPath.c_str());
  return LoadStr(id);
}
