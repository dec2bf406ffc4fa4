#pragma once
// The outcome of the last configuration read: which key was the first error, which the first
// that had to be fixed, and how many were read. Every read of the configuration file clears it;
// the inverter-model readers add to it; Report shows it.

#include <string>

// Tolerance bits of Add.
enum : int {
  CFG_TOL_MISSING = 1,  // a missing key is tolerated
  CFG_TOL_BAD = 2,      // a bad or out-of-range value is tolerated
  CFG_TOL_QUIET = 4,    // a tolerated key is not counted as fixed
};

struct TCfgReadErr {
  int IsError = 0;   // set at the first key that was an error
  int NRead = 0;     // keys found and valid in the current section
  int NFixed = 0;    // keys that were missing or bad and kept their default
  int IsOpened = 0;  // the file opened
  std::string FirstWrongKey;
  std::string FirstFixedKey;

  void Clear();
  // Accounts one key: its key-reader result with the tolerance bits that apply to it.
  void Add(int bits, int result, const std::string& name);
  // Shows the outcome of the last read of the file at path: 858 with the first wrong key, else
  // 1146 with the first fixed key; nothing when the file did not open or all was well.
  void Report(const std::string& path) const;
};

extern TCfgReadErr gCfgReadErr;
