#pragma once
// Files kept under tests/data/ that tests read as inputs, found wherever a test runs from.

#include <string>

// The path of the file of that name under tests/data/ (e.g. "dxf/r2018_drawing.dxf").
std::string TestDataPath(const std::string& name);
