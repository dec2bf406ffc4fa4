/*
 * Looks for an unused name by probing one number after another with FileExists; nothing is created
 * here, so the name found is not reserved for the caller.
 */
#include "common/files/numbered_file_name.h"

#include <cstdio>

#include "common/files/data_folder.h"
#include "common/files/file_info.h"

namespace {

constexpr int kNumbers = 10000;

// The second addition brings a negative remainder back into range: -1 gives 9999.
int Wrap(int n) { return ((n % kNumbers) + kNumbers) % kNumbers; }

}  // namespace

bool MakeNumberedFileName(const std::string& suffix, const std::string& prefix, std::string& output,
                          int& counter) {
  output.clear();
  int n = Wrap(counter);
  for (int tries = 0; tries < kNumbers; ++tries) {
    n = Wrap(n + 1);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    std::string name = GetDataPath(prefix + digits + suffix);
    if (!FileExists(name)) {
      counter = n;
      output = std::move(name);
      return true;
    }
  }
  return false;
}
