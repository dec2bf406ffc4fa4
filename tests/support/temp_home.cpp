/*
 * Swaps HOME for the new folder and back, resetting the data folder after each change.
 */
#include "support/temp_home.h"

#include <cstdlib>

#include "common/files/data_folder.h"

TTempHome::TTempHome() {
  if (const char* home = std::getenv("HOME")) OldHome = home;
  setenv("HOME", Path.c_str(), 1);
  ResetDataFolder();
}

TTempHome::~TTempHome() {
  // A HOME that was unset is unset again, not left empty.
  if (OldHome)
    setenv("HOME", OldHome->c_str(), 1);
  else
    unsetenv("HOME");
  ResetDataFolder();
}
