#include "shell/command_line.h"

#include <strings.h>

bool gSplashEnabled = true;

bool IsCommandLineSwitch(const std::string& arg) {
  if (arg.empty()) return false;
  if (arg[0] == '-') return true;
  return arg[0] == '/' && arg.find('/', 1) == std::string::npos;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  for (const std::string& arg : args) {
    if (IsCommandLineSwitch(arg)) {
      if (strcasecmp(arg.c_str() + 1, "nologo") == 0) line.Splash = false;
    } else if (!arg.empty() && line.Document.empty()) {
      line.Document = arg;
    }
  }
  return line;
}
