// Fuzz target of the COM port table's reader: any bytes as "ports.kwv", read into the table;
// never crash, and every entry kept is a number of 1..100 with an absolute path.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_scratch.h"
#include "link/serial/com_ports.h"

namespace {

std::string gPortsPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gPortsPath = MakeFuzzFolder("ports_read_fuzz") + "/" + COM_PORTS_FILE;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(gPortsPath, data, size)) return 0;
  for (const auto& [number, path] : ReadComPortTable(gPortsPath))
    if (number < 1 || number > 100 || path.empty() || path[0] != '/') std::abort();
  return 0;
}
