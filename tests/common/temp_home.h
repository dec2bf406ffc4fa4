#pragma once
// A fresh home folder for one test: $HOME points into a new temporary folder, and the data
// folder is found again inside it. Both are restored, and the folder removed, afterwards.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/files/data_folder.h"

class TTempHome {
 public:
  TTempHome() {
    if (const char* home = std::getenv("HOME")) OldHome = home;
    std::string pattern = (std::filesystem::temp_directory_path() / "vorblen_home_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    Path = pattern;
    setenv("HOME", Path.c_str(), 1);
    ResetDataFolder();
  }
  ~TTempHome() {
    if (OldHome)
      setenv("HOME", OldHome->c_str(), 1);
    else
      unsetenv("HOME");
    ResetDataFolder();
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  TTempHome(const TTempHome&) = delete;
  TTempHome& operator=(const TTempHome&) = delete;

  // The folder, without a trailing '/'.
  std::string Path;

 private:
  std::optional<std::string> OldHome;
};
