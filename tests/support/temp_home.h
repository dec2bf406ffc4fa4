#pragma once
// A fresh home folder for one test: $HOME points into a new temporary folder, and the data
// folder is found again inside it. Both are restored, and the folder removed, afterwards.

#include <optional>
#include <string>

#include "support/temp_folder.h"

class TTempHome : public TTempFolder {
 public:
  TTempHome();
  ~TTempHome();

 private:
  std::optional<std::string> OldHome;
};
