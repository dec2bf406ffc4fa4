#pragma once
// The program's command line. Switches begin with '-' or '/': "nologo" (case ignored) keeps
// the start-up splash away, "-cfgN" chooses the configuration (ChooseConfiguration); any
// other argument names a document to open, the first one counting. On Linux a path begins
// with '/' too: an argument with a second '/' is a path, not a switch.

#include <string>
#include <vector>

// The start-up splash may show; cleared by "nologo".
extern bool gSplashEnabled;

struct TCommandLine {
  bool Splash = true;
  std::string Document;  // empty: none; made absolute against the current folder
};

bool IsCommandLineSwitch(const std::string& arg);
// Reads the arguments that follow the program's name; it does not choose the configuration.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);
