/*
 * Compares two paths byte by byte, ignoring letter case; paths of different length never match.
 */
#include "work/resume/work_state_paths.h"

#include <cctype>

bool SameWorkStatePath(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts keep bytes above 127 from reaching tolower as negative values, which it does not
    // accept.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}
