#pragma once
// The ordinary cabinet tools (cabextract, gcab) run on the archives the program writes, as the
// receiver of a fault report opens them. A test that needs a tool skips with a message when it
// is not installed.

#include <string>
#include <vector>

// Whether the program is found on the search path.
bool HasTool(const std::string& name);
// Runs the command line through the shell; its exit status, with what it printed in output.
int RunTool(const std::string& command, std::string& output);

// One line of "gcab -l": name, size and modification time as stored ("yyyy-mm-dd hh:mm:ss").
struct TCabListed {
  std::string Name;
  long long Size = -1;
  std::string Time;
};
// The files "gcab -l" lists in the cabinet; empty when it fails.
std::vector<TCabListed> GcabList(const std::string& cab);
// A file's last-write time as a cabinet keeps it: local time, seconds rounded down to even.
std::string CabTimeOf(const std::string& path);
// Quotes a path for the shell.
std::string ShellQuoted(const std::string& path);
