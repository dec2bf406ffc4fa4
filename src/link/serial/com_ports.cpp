/*
 * Gives serial devices COM numbers that stay the same from run to run. FindSerialDevices lists
 * device paths in a fixed order, AssignComNumbers gives the new ones free numbers, and the table
 * file keeps the result. ListComPortsFrom then returns the numbered ports that are present, while
 * ComPortDevicePath goes the other way, from number to path. Paths are compared after their links
 * are resolved, so two names of one device count as one.
 */
#include "link/serial/com_ports.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>

#include "common/files/data_folder.h"
#include "common/files/file_replace.h"
#include "common/config/key_reader.h"
#include "common/files/regular_file.h"

namespace fs = std::filesystem;

namespace {

// Device name prefixes in the order their devices are numbered.
constexpr std::string_view kPrefixes[] = {"ttyS", "ttyUSB", "ttyACM"};

// Held over the whole read, assign and write of the table file, so two threads cannot give out the
// same number. ReadComPortTable and WriteComPortTable do not take it themselves.
std::mutex gTableLock;

bool IsCharDevice(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Where the path leads, links followed; the path itself when it leads nowhere.
std::string Resolve(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string result(real);
  std::free(real);
  return result;
}

// The whole text must be a number: "7a", "-7" and a value too large for an int all fail. The sign
// test is needed because from_chars accepts a minus.
bool ParseNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && text[0] != '-' &&
         text[0] != '+';
}

// The number after the prefix when the name is the prefix followed by digits only.
bool SuffixNumber(std::string_view name, std::string_view prefix, int& value) {
  return name.starts_with(prefix) && ParseNumber(name.substr(prefix.size()), value);
}

// A legacy ttyS placeholder has a device behind it in sysfs but port type 0 (no chip).
bool IsRealSerialPort(const std::string& sysTtyDir, const std::string& name) {
  const std::string dir = sysTtyDir + "/" + name;
  if (!fs::exists(dir + "/device")) return false;
  std::string text;
  ReadRegularFile(dir + "/type", text, 64);
  std::istringstream type(text);
  int value = -1;
  // Only a readable 0 rejects the port; a missing or unreadable type file counts as a real one.
  return !(type >> value) || value != 0;
}

// Sorting by number rather than by name puts ttyS2 before ttyS10. Group is the index in kPrefixes,
// or one past its end for devices found only through by-id.
struct TFound {
  size_t Group;
  int Number;
  std::string Path;
  bool operator<(const TFound& o) const {
    return std::tie(Group, Number, Path) < std::tie(o.Group, o.Number, o.Path);
  }
};

// "com3 = /dev/ttyUSB0" gives 3 and the path, provided 3 is within the port range. The path must
// be absolute.
bool ParseLine(const std::string& line, int& number, std::string& path) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  std::string key = line.substr(0, eq);
  path = line.substr(eq + 1);
  TrimCfgLine(key, false);
  TrimCfgLine(path, false);
  if (key.size() < 4 || strncasecmp(key.c_str(), "COM", 3) != 0) return false;
  return ParseNumber(std::string_view(key).substr(3), number) && number >= COM_PORT_FIRST &&
         number <= COM_PORT_LAST && path.size() > 1 && path[0] == '/';
}

// The caller must hold gTableLock.
TComPortTable LoadAndAssign(const std::vector<std::string>& devices) {
  const std::string file = GetDataPath(COM_PORTS_FILE);
  TComPortTable table = ReadComPortTable(file);
  // A table that cannot be saved still numbers the ports for this run.
  if (AssignComNumbers(table, devices)) WriteComPortTable(file, table);
  return table;
}

}  // namespace

std::vector<std::string> FindSerialDevices(const std::string& devDir,
                                           const std::string& sysTtyDir) {
  std::vector<TFound> found;
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(devDir, ec)) {
    const std::string name = entry.path().filename().string();
    for (size_t g = 0; g < std::size(kPrefixes); ++g) {
      int number = 0;
      if (!SuffixNumber(name, kPrefixes[g], number)) continue;
      if (g == 0 && !IsRealSerialPort(sysTtyDir, name)) continue;
      found.push_back({g, number, entry.path().string()});
    }
  }
  std::set<std::string> seen;
  for (const auto& f : found) seen.insert(Resolve(f.Path));
  for (const auto& entry : fs::directory_iterator(devDir + "/serial/by-id", ec)) {
    const std::string target = Resolve(entry.path().string());
    // A link that leads nowhere resolves to itself and is dropped. A target found by its prefix
    // above is already in seen, so only devices with other names are added.
    if (target != entry.path().string() && seen.insert(target).second)
      found.push_back({std::size(kPrefixes), 0, target});
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& f : found) paths.push_back(std::move(f.Path));
  return paths;
}

TComPortTable ReadComPortTable(const std::string& path) {
  TComPortTable table;
  std::FILE* f = OpenRegularFileStream(path);
  if (!f) return table;
  std::string line;
  int lineCount = 0;
  while (ReadCfgLine(line, f, lineCount) == KR_FOUND) {
    int number = 0;
    std::string device;
    // The first line for a number wins; later duplicates and lines that do not parse are skipped.
    if (ParseLine(line, number, device)) table.try_emplace(number, device);
  }
  std::fclose(f);
  return table;
}

bool WriteComPortTable(const std::string& path, const TComPortTable& table) {
  std::string text;
  // The text is built from the table alone, so lines that were skipped on reading are not carried
  // over.
  for (const auto& [number, device] : table)
    text += "COM" + std::to_string(number) + " = " + device + "\r\n";
  return ReplaceFileData(path, text);
}

// Existing entries are never moved or removed, so an unplugged device keeps its number. If the
// first and third numbers are taken, two new devices get the second and the fourth.
bool AssignComNumbers(TComPortTable& table, const std::vector<std::string>& devices) {
  std::set<std::string> numbered;
  for (const auto& [number, path] : table) numbered.insert(Resolve(path));
  bool changed = false;
  int next = COM_PORT_FIRST;
  for (const std::string& device : devices) {
    if (!numbered.insert(Resolve(device)).second) continue;
    while (next <= COM_PORT_LAST && table.count(next)) ++next;
    // Once the range is used up, the remaining devices stay without a number.
    if (next > COM_PORT_LAST) break;
    table.emplace(next, device);
    changed = true;
  }
  return changed;
}

std::vector<TComPort> ListComPortsFrom(const std::vector<std::string>& devices) {
  TComPortTable table;
  {
    std::lock_guard lock(gTableLock);
    table = LoadAndAssign(devices);
  }
  std::set<std::string> present;
  for (const std::string& device : devices) present.insert(Resolve(device));
  std::vector<TComPort> ports;
  for (const auto& [number, path] : table)
    if (present.count(Resolve(path)) || IsCharDevice(path)) ports.push_back({number, path});
  return ports;
}

std::vector<TComPort> ListComPorts() { return ListComPortsFrom(FindSerialDevices()); }

std::string ComPortDevicePath(int n) {
  if (n < COM_PORT_FIRST || n > COM_PORT_LAST) return {};
  std::lock_guard lock(gTableLock);
  TComPortTable table = ReadComPortTable(GetDataPath(COM_PORTS_FILE));
  // Devices are searched for only when the table lacks the number, and this may save new entries.
  // A path from the table is returned without checking that its device is present.
  if (!table.count(n)) table = LoadAndAssign(FindSerialDevices());
  auto it = table.find(n);
  return it == table.end() ? std::string() : it->second;
}
