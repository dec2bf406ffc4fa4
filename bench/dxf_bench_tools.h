#pragma once
// The readers the DXF reading benchmark sets beside the program's own on the same files:
// dxflib (a general DXF parsing library, through a small program built against it when it is
// installed), ezdxf's readfile (for /usr/bin/python3), and a bare loop that only reads the lines
// and the numbers in them, the floor of reading the text at all.

#include <cstddef>
#include <optional>
#include <string>

#include "outline_tools.h"

struct TBareLoopCount {
  size_t Pairs = 0;    // group codes with their values
  size_t Numbers = 0;  // values read as numbers
  double Sum = 0;      // of those numbers, so that none is skipped
};

// Reads every group code and its value line (LF or CR LF); a value of a code that carries a
// number is read as one in the C locale (from_chars).
TBareLoopCount BareLoop(const char* data, size_t size);

// The path of the dxflib reading program built beside the benchmark, empty when the library
// was not found at build time.
std::string DxflibReader();
// The library's version the program was built against.
std::string DxflibVersion();
// dxflib reading the file with callbacks that do nothing: the reading call's time as the program
// measures it, the whole process's time, and its own peak.
std::optional<TToolRun> RunDxflib(const std::string& path, const std::string& dir);

// ezdxf.readfile of the file: the call's time as the script measures it, the whole process's
// time, the process's own peak (its high-water mark after it started), the model space's
// entities in Contours.
std::optional<TToolRun> RunEzdxf(const std::string& path, const std::string& dir);
