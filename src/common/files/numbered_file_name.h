#pragma once
// Numbered file names in the data folder: prefix, four digits, suffix ("doc0007.kwl").

#include <string>

// Tries the numbers after the counter in turn, wrapping from 9999 to 0, until a name is free;
// the counter (kept in 0..9999) and the output then name it. False, with the output empty and
// the counter unchanged, when all 10000 names exist.
bool MakeNumberedFileName(const std::string& suffix, const std::string& prefix, std::string& output,
                          int& counter);
