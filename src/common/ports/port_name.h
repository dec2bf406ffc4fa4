#pragma once
// The name of a machine port as the operator sees it: "USB 001.002.003" for a USB machine,
// "COM7" for a COM port, "Any USB machine" for 0, and the no-port text for -1 and any value
// that names nothing (a USB value that fails its id check among them). The bare form leaves
// out the "USB " and "COM" prefixes.

#include <cstdint>
#include <string>

std::string GetPortName(int64_t port, bool bare = false);
