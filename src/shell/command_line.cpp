#include "shell/command_line.h"

#include <strings.h>

#include <filesystem>
#include <system_error>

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
      // Taken against the folder the program was started in: the saved state moves the
      // working folder to the last one used before the document opens.
      std::error_code ec;
      const std::filesystem::path absolute = std::filesystem::absolute(arg, ec);
      line.Document = ec ? arg : absolute.string();
    }
  }
  return line;
}
