#pragma once
// The lines the splash and About window writes over its picture: the version, a notice, the
// size and the date of the program's executable.

#include <cstdint>
#include <ctime>
#include <string>

struct TSplashTexts {
  std::string Version;  // "Vorblen version 12.2A"
  std::string Notice;   // the notice line
  std::string Size;     // "Size: <n> bytes"; empty when the file cannot be read
  std::string Date;     // its last change, local time "dd.mm.yyyy hh:mm"; empty likewise
};

// "Size: %u bytes".
std::string FormatSplashSize(uint64_t bytes);
// "%02d.%02d.%02d %02d:%02d": day, month, four-digit year, hour, minute in local time.
std::string FormatSplashDate(std::time_t when);
// The four lines for the executable at the path.
TSplashTexts MakeSplashTexts(const std::string& executable);
