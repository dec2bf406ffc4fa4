#pragma once
// Whole files written and read at once by the tests, as text or as bytes. A file that cannot be
// read reads as empty; the writers replace what the file held and tell whether all was written.

#include <cstdint>
#include <string>
#include <vector>

std::string ReadText(const std::string& path);
bool WriteText(const std::string& path, const std::string& text);
std::vector<uint8_t> ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
