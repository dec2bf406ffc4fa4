#pragma once
// The toolpath benchmarks' milling program: mixed G0, G1, G2 and G3 moves with feeds, comments,
// N numbers and CR LF on some lines, the same every time for the same number of lines (10
// million lines are about 380 MB).

#include <cstdint>
#include <string>

// Writes the program of the lines; false when the file cannot be written.
bool WriteBenchProgram(const std::string& path, int64_t lines);
