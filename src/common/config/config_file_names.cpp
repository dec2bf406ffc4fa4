/*
 * Chooses the running configuration from the command line and builds the names and titles that
 * carry its number or the program version. ChooseConfiguration stores the file name in
 * gCfgFileName under gCfgNameLock. GetCfgFileName hands it out, and GetRunningCfgNumber reads the
 * number back out of that name, so the name is the only record of the choice. Before a choice, or
 * after a reset, configuration 1 applies.
 */
#include "common/config/config_file_names.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "common/log/kept_log_lines.h"
#include "common/texts/string_table.h"
#include "common/files/user_folders.h"

namespace {

// The version is kept as four characters and formatted where it is shown.
constexpr char kVersion[4] = {'1', '2', '2', 'A'};
constexpr int kMaxCfgNumber = 15;
constexpr int kDefaultCfgNumber = 1;
constexpr int kTitleStringId = 0xE000;
constexpr std::string_view kCfgSwitch = "cfg";

std::mutex gCfgNameLock;
std::string gCfgFileName;  // empty: configuration 1

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Changes ASCII letters only, so the result does not depend on the locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The value of a run of digits, held at kMaxCfgNumber + 1 once it is larger.
int DigitsValue(std::string_view digits) {
  int n = 0;
  // Holding the value at each step keeps a long run of digits from overflowing: "999" goes 9, 16,
  // 16. Leading zeros do no harm, and "007" is 7.
  for (char c : digits) n = std::min(n * 10 + (c - '0'), kMaxCfgNumber + 1);
  return n;
}

std::string CfgFileNameOf(int cfgNumber) {
  std::string name = GetCfgNamePattern();
  // Relies on the pattern containing "%d"; number 3 gives "cfg122a3.kwv".
  name.replace(name.find("%d"), 2, std::to_string(cfgNumber));
  return name;
}

// The number of a configuration switch text ("cfg" and digits only), or -1.
int CfgSwitchNumber(std::string_view text) {
  // At least one character must follow the prefix, so a bare "cfg" is refused. "CFG07" gives 7 and
  // "cfg16" gives -1.
  if (text.size() <= kCfgSwitch.size() ||
      !EqualsIgnoringCase(text.substr(0, kCfgSwitch.size()), kCfgSwitch))
    return -1;
  std::string_view digits = text.substr(kCfgSwitch.size());
  for (char c : digits)
    if (!IsDigit(c)) return -1;
  int n = DigitsValue(digits);
  return n <= kMaxCfgNumber ? n : -1;
}

void LogIgnoredSwitch(const std::string& arg) {
  std::string line = "ChooseConfiguration(): switch \"" + arg +
                     "\" ignored; a configuration is chosen with -cfg0 .. -cfg15\n";
  std::fputs(line.c_str(), stderr);
  LogOrKeep(line, true);
}

}  // namespace

// Gives "12.2A", the form for display; GetVersionTag gives "122a", the form for file names.
std::string GetVersionText() {
  char text[8];
  std::snprintf(text, sizeof text, "%c%c.%c%c", kVersion[0], kVersion[1], kVersion[2],
                kVersion[3]);
  return text;
}

std::string GetVersionTag() {
  char text[8];
  std::snprintf(text, sizeof text, "%c%c%c%c", kVersion[0], kVersion[1], kVersion[2],
                kVersion[3]);
  for (char* p = text; *p; ++p) *p = LowerAscii(*p);
  return text;
}

std::string InsertVersionTag(std::string_view pattern) {
  std::string out(pattern);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '%' || IsDigit(out[i])) {
      out.insert(i, GetVersionTag());
      // The tag itself starts with a digit, so without this stop the loop would insert it again
      // and again.
      break;
    }
  }
  return out;
}

std::string GetCfgNamePattern() { return InsertVersionTag("cfg%d.kwv"); }

std::string GetCfgFileName() {
  // The lock is not recursive, so this must not be called, even through GetRunningCfgNumber, by
  // code that holds it.
  std::lock_guard lock(gCfgNameLock);
  return gCfgFileName.empty() ? CfgFileNameOf(kDefaultCfgNumber) : gCfgFileName;
}

void ResetCfgFileName() {
  std::lock_guard lock(gCfgNameLock);
  gCfgFileName.clear();
}

std::vector<std::string> ChooseConfiguration(const std::vector<std::string>& args) {
  int chosen = kDefaultCfgNumber;
  std::vector<std::string> ignored;
  for (const std::string& arg : args) {
    if (arg.size() < 2 || (arg[0] != '-' && arg[0] != '/')) continue;
    std::string_view text = std::string_view(arg).substr(1);
    int n = CfgSwitchNumber(text);
    if (n >= 0) {
      // The last valid switch wins.
      chosen = n;
    } else if (IsDigit(text.back())) {
      ignored.push_back(arg);
      LogIgnoredSwitch(arg);
    }
  }
  // Taken after the loop, so that no logging happens while the name is locked.
  std::lock_guard lock(gCfgNameLock);
  gCfgFileName = CfgFileNameOf(chosen);
  return ignored;
}

// Reads the digits at the end of the name, without its extension: "cfg122a7.kwv" and "cfg7.kwv"
// give 7. A name with no digits there gives -1, while a foreign prefix or a number above 15 gives
// 1.
int GetCfgNumber(std::string_view name) {
  std::size_t dot = name.rfind('.');
  std::string_view part = dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
  std::size_t digitsStart = part.size();
  while (digitsStart > 0 && IsDigit(part[digitsStart - 1])) --digitsStart;
  if (digitsStart == part.size()) return -1;
  std::string_view prefix = part.substr(0, digitsStart);
  std::string pattern = GetCfgNamePattern();
  // The prefix may be any leading part of the pattern, even an empty one, so "5.kwv" gives 5.
  if (prefix.size() > pattern.size() ||
      !EqualsIgnoringCase(prefix, std::string_view(pattern).substr(0, prefix.size())))
    return kDefaultCfgNumber;
  int n = DigitsValue(part.substr(digitsStart));
  return n <= kMaxCfgNumber ? n : kDefaultCfgNumber;
}

int GetRunningCfgNumber() { return GetCfgNumber(GetCfgFileName()); }

void MakeCfgFileName(std::string& path, int cfgNumber) {
  std::size_t nameStart = path.rfind('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::size_t dot = path.rfind('.');
  // A dot in a folder name is not an extension; a file name without a dot leaves the path
  // unchanged.
  if (dot == std::string::npos || dot < nameStart) return;
  // A negative number stands for the running configuration. With 3, "/d/job.txt" becomes
  // "/d/job122a3.txt".
  if (cfgNumber < 0) cfgNumber = GetRunningCfgNumber();
  path.insert(dot, GetVersionTag() + std::to_string(cfgNumber));
}

// Takes the program's file name without extension, so "PROG.bin" gives "Prog". The title string
// serves when asked for or when that name is empty.
std::string GetAppTitle(bool fromTitleString) {
  if (!fromTitleString) {
    std::string path = GetExePath();
    std::string name = path.substr(path.rfind('/') + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    if (!name.empty()) {
      for (char& c : name) c = LowerAscii(c);
      name[0] = UpperAscii(name[0]);
      return name;
    }
  }
  return LoadStr(kTitleStringId);
}

// With number 3 the result looks like "Prog 12.2A (3)".
std::string MakeWindowTitle(bool withNumber, bool fromTitleString) {
  std::string title = GetAppTitle(fromTitleString) + " " + GetVersionText();
  if (withNumber) title += " (" + std::to_string(GetRunningCfgNumber()) + ")";
  return title;
}
