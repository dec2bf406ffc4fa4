/*
 * Finds the user's folders and the running program from the environment, the password database,
 * the desktop settings file and /proc. GetDesktopDir ties the parts together: it gets the home
 * folder, reads the settings file with it and falls back to a Desktop folder under home. The last
 * visited folder is separate shared state behind a mutex.
 */
#include "common/files/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <mutex>
#include <string_view>
#include <vector>

#include "common/files/data_folder.h"
#include "common/frame/main_frame.h"
#include "common/files/regular_file.h"

namespace {

// The file of a few folder names; anything much longer is not one.
constexpr int64_t kMaxDirsFileBytes = 1 << 20;

std::mutex gLastDirLock;
std::string gLastVisitedDir;

// A line of user-dirs.dirs is shell syntax: NAME="value", where the value may hold
// backslash escapes. The value, or false when the line is not an assignment to the name.
bool ReadAssignment(std::string_view line, std::string_view name, std::string& value) {
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  if (line.substr(0, name.size()) != name) return false;
  line.remove_prefix(name.size());
  // Requiring '=' right after the name rejects longer names that merely begin with it; three
  // characters are the least, as in ="" for an empty value.
  if (line.size() < 3 || line[0] != '=' || line[1] != '"') return false;
  line.remove_prefix(2);
  value.clear();
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // An unescaped quote ends the value, and the rest of the line is ignored.
    if (c == '"') return true;
    if (c == '\\') {
      if (++i == line.size()) return false;
      c = line[i];
    }
    value += c;
  }
  return false;  // no closing quote
}

std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

void SetLastVisitedDir(const std::string& dir) {
  std::lock_guard lock(gLastDirLock);
  gLastVisitedDir = dir;
}

std::string GetLastVisitedDir(const std::string& name) {
  std::string dir;
  {
    // Only the copy is made under the lock; the path is then built from the copy.
    std::lock_guard lock(gLastDirLock);
    dir = gLastVisitedDir;
  }
  if (dir.empty()) return GetDataPath(name);
  if (dir.back() != '/') dir += '/';
  return dir + name;
}

std::string ReadXdgDesktopDir(const std::string& dirsFile, const std::string& home) {
  // The file is a few lines; a line longer than any path is not one of them.
  constexpr std::size_t kMaxLine = 8192;
  std::string bytes, line, value, found;
  // The result is not checked: a file that cannot be opened leaves bytes empty, so no line matches
  // and the answer is empty.
  ReadRegularFile(dirsFile, bytes, kMaxDirsFileBytes);
  std::istringstream in(bytes);
  while (std::getline(in, line)) {
    if (line.size() > kMaxLine) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A later assignment replaces an earlier one, as it would in a shell.
    if (ReadAssignment(line, "XDG_DESKTOP_DIR", value)) found = value;
  }
  constexpr std::string_view kHome = "$HOME";
  // $HOME counts only as a whole first component: with home "/home/u", "$HOME/Desk" gives
  // "/home/u/Desk", while "$HOMEX/Desk" stays as it is and is refused below as not absolute.
  if (found.compare(0, kHome.size(), kHome) == 0 &&
      (found.size() == kHome.size() || found[kHome.size()] == '/')) {
    if (home.empty() || home[0] != '/') return {};
    found = home + found.substr(kHome.size());
  }
  if (found.empty() || found[0] != '/') return {};
  return StripTrailingSlashes(found);
}

std::string GetDesktopDir() {
  if (!gMainFrame) return {};
  std::string home = GetHomeDir();
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  std::string dirsFile = configHome && configHome[0] == '/'
                             ? std::string(configHome) + "/user-dirs.dirs"
                             : home + "/.config/user-dirs.dirs";
  std::string desktop = ReadXdgDesktopDir(dirsFile, home);
  if (!desktop.empty()) return desktop;
  return home.empty() ? std::string() : StripTrailingSlashes(home) + "/Desktop";
}

std::string GetExePath() {
  std::vector<char> buf(4096);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    // readlink cuts a long path silently and adds no terminator, so a completely filled buffer may
    // hold a truncated path and is doubled for another try.
    if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), n);
    buf.resize(buf.size() * 2);
  }
}

std::string GetHomeDir() {
  const char* env = std::getenv("HOME");
  if (env && env[0] == '/') return env;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* result = nullptr;
  // A user without an entry gives 0 with a null result, hence both tests; pw_dir points into buf
  // and is copied on return.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result &&
      result->pw_dir && result->pw_dir[0] == '/')
    return result->pw_dir;
  return {};
}
