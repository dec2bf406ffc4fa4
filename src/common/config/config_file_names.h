#pragma once
// Which numbered configuration this run uses, and the names of the files that belong to it.
// Every per-configuration name carries the program's version tag and the configuration number,
// so that two versions or two configurations never share a file. The main window's title
// carries the same two facts.

#include <string>
#include <string_view>
#include <vector>

// "12.2A": the version as the window title, the configuration file and the state file show it.
std::string GetVersionText();
// "122a": the version as it is inserted into file names.
std::string GetVersionTag();
// The pattern with the version tag before its first '%' or decimal digit; unchanged when it has
// neither ("cfg%d.kwv" gives "cfg122a%d.kwv").
std::string InsertVersionTag(std::string_view pattern);
// "cfg122a%d.kwv": the pattern of configuration file names.
std::string GetCfgNamePattern();

// The configuration file name in use, without folder ("cfg122a1.kwv" unless chosen otherwise);
// the running configuration number is always derived from it.
std::string GetCfgFileName();
// Back to configuration 1, as at start-up before the command line is seen.
void ResetCfgFileName();
// Chooses the configuration from the command-line arguments (without the program's name):
// "-cfg" or "/cfg" (case ignored) followed by a number 0..15 in digits selects that
// configuration. Any other switch that ends in digits is ignored and logged, so that a mistyped
// switch never makes two copies share files. Gives the ignored switches.
std::vector<std::string> ChooseConfiguration(const std::vector<std::string>& args);

// The configuration number a file name or switch text carries: -1 when no digits end the part
// before its extension; 1 when the text before those digits differs (case ignored) from the
// start of the configuration name pattern, or when the number exceeds 15; else the number.
int GetCfgNumber(std::string_view name);
// The running configuration's number.
int GetRunningCfgNumber();
// Inserts the version tag and the configuration number (-1: the running one) before the file
// name's extension; a file name without '.' stays unchanged. A printf field in the name stays
// for the caller to fill: "ws%d.kwv" becomes "ws%d122a1.kwv".
void MakeCfgFileName(std::string& path, int cfgNumber = -1);

// The program's title: with fromTitleString, string 0xE000; otherwise the program file's name
// without extension, lower-cased with a capital first letter (string 0xE000 when unreadable).
std::string GetAppTitle(bool fromTitleString);
// "%s %s%s": the title, the version text and, withNumber, " (%d)" with the running number.
std::string MakeWindowTitle(bool withNumber, bool fromTitleString);
