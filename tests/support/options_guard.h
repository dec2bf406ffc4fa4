#pragma once
// Gives the options in force (XOptions) back as they were when the guard was made, whatever the
// test changed in them, so that no test leaks its options into the next one.

#include "common/options/options_record.h"

class TOptionsGuard {
 public:
  TOptionsGuard() : Saved(XOptions) {}
  ~TOptionsGuard() { XOptions = Saved; }
  TOptionsGuard(const TOptionsGuard&) = delete;
  TOptionsGuard& operator=(const TOptionsGuard&) = delete;

 private:
  const TOptions Saved;
};
