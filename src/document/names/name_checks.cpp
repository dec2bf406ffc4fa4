/*
 * Validates names and crop widths typed by the user, and finds and removes the files of a layout
 * being replaced. For a layout name, Ok and PickFile both end in Finish, which builds ResultPath,
 * fills Replaced through ListLayoutFiles and asks for consent where needed. A false result from
 * these checks keeps the dialog open.
 */
#include "document/names/name_checks.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/files/file_info.h"
#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_names.h"

namespace {

constexpr int MSG_TOO_LONG = 437;      // "Maximum string length should not exceed %d characters"
constexpr int MSG_BAD_CHARS = 438;     // "Only alpha and numeric symbols available for layer name"
constexpr int MSG_NAME_TAKEN = 440;    // "Layer with the same name is already exists"
constexpr int MSG_NAME_EMPTY = 441;    // "String is empty. Please enter the name."
constexpr int MSG_FILE_EXISTS = 455;   // "File ""%s"" exists. Overwite file?"
constexpr int MSG_WRONG_VALUE = 838;   // "Wrong value, please correct"
constexpr int STR_LAYOUT_EXT = 243;
constexpr int STR_LAYOUT_FILTER = 245;

// Characters, not bytes, of a UTF-8 text.
size_t CharCount(const std::string& s) {
  // UTF-8 continuation bytes have the top bits 10 and are skipped: C3 A9 counts as one character,
  // because A9 & C0 is 80.
  return static_cast<size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  // Blank text has no first character to keep, and substr would throw on npos.
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool SameNoCase(std::string a, std::string b) {
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
  // which it does not accept.
  std::transform(a.begin(), a.end(), a.begin(), [](unsigned char c) { return std::tolower(c); });
  std::transform(b.begin(), b.end(), b.begin(), [](unsigned char c) { return std::tolower(c); });
  return a == b;
}

}  // namespace

bool CheckLayerName(const std::string& name) {
  if (CharCount(name) > MAX_LYR_NAME) {
    ErrorWinStr(FormatF(LoadStr(MSG_TOO_LONG).c_str(), static_cast<int>(MAX_LYR_NAME)),
                STR_CAPTION_ERROR);
    return false;
  }
  // The first failing test picks the message, so an empty name is reported as empty rather than as
  // having bad characters.
  int refusal = 0;
  if (name.empty())
    refusal = MSG_NAME_EMPTY;
  else if (!IsValidLyrName(name))
    refusal = MSG_BAD_CHARS;
  else if (FindLyrByName(name) >= 0)
    refusal = MSG_NAME_TAKEN;
  if (refusal) ErrorWinId(refusal, STR_CAPTION_ERROR);
  return refusal == 0;
}

bool ParseCropEdge(const std::string& text, int32_t& mkm) {
  double x = 0;
  char rest = 0;
  // The extra %c catches trailing text: "12.5" converts one item and passes, "12.5mm" converts two
  // and is refused. isfinite turns away "inf" and "nan", which %lg reads.
  const bool number = std::sscanf(text.c_str(), "%lg%c", &x, &rest) == 1 && std::isfinite(x);
  // The range is tested while the value is still a double, so a huge number cannot overflow the
  // cast below. 30 gives 30000 and passes, 30.001 gives 30001 and is refused.
  const double width = number ? std::trunc(std::round(x * 1000.0)) : -1.0;
  if (!number || width < 0 || width > MAX_CROP_EDGE_MKM) {
    ErrorWinId(MSG_WRONG_VALUE, 0);
    return false;
  }
  mkm = static_cast<int32_t>(width);
  return true;
}

// 1234 shows as "1.2", and parsing that text again gives 1200.
std::string FormatCropEdge(int32_t mkm) { return FormatF("%.1lf", mkm / 1000.0); }

std::vector<std::string> ListLayoutFiles(const std::string& layoutPath) {
  std::vector<std::string> files;
  const std::string folder = GetFileDir(layoutPath, true);
  const std::string title = RemoveFileExt(GetFileNameExt(layoutPath));
  const std::string prefix = title + "__";
  // Names are appended straight to folder, so it must be empty or end in a slash. A folder that
  // cannot be opened just adds no files.
  if (DIR* d = opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      // Exactly: on this file system "garden__x" belongs to another layout than "Garden".
      if (n.compare(0, prefix.size(), prefix) == 0) files.push_back(folder + n);
    }
    closedir(d);
  }
  std::string eps = layoutPath;
  ReplaceFileExt(eps, ".eps");
  // These two do not start with the "__" prefix, so the folder scan cannot have listed them
  // already.
  for (const std::string& own : {layoutPath, eps})
    if (FileExists(own)) files.push_back(own);
  std::sort(files.begin(), files.end());
  return files;
}

void DeleteReplacedLayoutFiles(const std::vector<std::string>& files,
                               const std::vector<std::string>& keep) {
  // Paths are compared as plain text, so both lists must spell a file the same way: "./a" does not
  // protect "a".
  for (const std::string& f : files)
    if (std::find(keep.begin(), keep.end(), f) == keep.end()) unlink(f.c_str());
}

bool TLayoutNameChoice::Ok(const std::string& text) {
  Name = Trim(text);
  if (Name.empty()) return PickFile();
  return Finish();
}

bool TLayoutNameChoice::PickFile() {
  TFileDialogRequest req;
  req.Save = true;
  req.DefaultExt = "kwl";
  req.Filter = LoadStr(STR_LAYOUT_FILTER);
  req.FileName = ChosenFile;
  // The starting folder is given only for the first pick; later the dialog starts from the file
  // chosen before.
  if (ChosenFile.empty()) req.InitialDir = Folder;
  // Cancelling leaves ChosenFile and Folder as they were.
  if (!Ui().FileDialog(req) || req.FileName.empty()) return false;
  ChosenFile = req.FileName;
  Name = RemoveFileExt(GetFileNameExt(ChosenFile));
  Folder = GetFileDir(ChosenFile, false);
  return Finish();
}

bool TLayoutNameChoice::Finish() {
  if (!IsValidLyrName(Name)) {
    ErrorWinId(MSG_BAD_CHARS, STR_CAPTION_ERROR);
    return false;
  }
  // The extension comes from the string table, so one typed in the file dialog is dropped with the
  // rest of the picked name.
  ResultPath = Folder + "/" + Name + "." + LoadStr(STR_LAYOUT_EXT);
  Replaced = ListLayoutFiles(ResultPath);
  // The question names every file that goes, also after "File...", whose own question
  // named only the file picked.
  const bool onlyPicked = Replaced.size() == 1 && SameNoCase(Replaced[0], ChosenFile);
  if (!Replaced.empty() && !onlyPicked) {
    std::string list;
    for (const std::string& f : Replaced) list += (list.empty() ? "" : "\n") + f;
    const int answer = YesNoDialog(FormatF(LoadStr(MSG_FILE_EXISTS).c_str(), list.c_str()),
                                   STR_CAPTION_WARNING, MB_OKCANCEL | MB_ICONWARNING);
    if (answer != IDOK) return false;
  }
  return true;
}
