// Fuzz target of the desktop shortcut's reader: any bytes as the text of a configuration's
// shortcut file, its group "Desktop Entry" parsed as the shortcut check parses it and every
// value split as its command line is; never crash. (The check itself finds the file through
// the main window's desktop folder, which a fuzz run has not.)

#include <cstddef>
#include <cstdint>
#include <string>

#include "link/search/desktop_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto keys = ParseDesktopEntry(text))
    for (const auto& [key, value] : *keys) SplitExecLine(value);
  SplitExecLine(text);
  return 0;
}
