#pragma once
// Whole files written and read at once by the tests, as text or as bytes. A file that cannot be
// read reads as empty; the writers replace what the file held and tell whether all was written.
// Also the temporary files a rewrite leaves beside a file, and a name of the longest length.

#include <cstdint>
#include <string>
#include <vector>

std::string ReadText(const std::string& path);
bool WriteText(const std::string& path, const std::string& text);
std::vector<uint8_t> ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// The temporary files beside the path ("<name>.<anything>.tmp") that a rewrite left behind.
std::vector<std::string> TempFilesBeside(const std::string& path);
// A path in the folder whose file name has the longest length a file system allows and ends in
// the ending.
std::string LongestNameIn(const std::string& folder, const std::string& ending);
