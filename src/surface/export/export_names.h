#pragma once
// The names an export writes under.

#include <string>

// The file's name and extension without its folder, in lower case (ASCII letters).
std::string LowerFileName(const std::string& path);
// Part n (1, 2, ...) of an STL model: the folder and name without extension, "_%02d", ".stl".
std::string StlPartName(const std::string& path, int part);
// The path with its extension replaced by ext (with the dot), or ext appended when it has none.
std::string WithExtension(const std::string& path, const std::string& ext);
