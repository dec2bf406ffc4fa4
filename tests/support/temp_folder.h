#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when the object goes. A test that writes files makes one, so that no test sees another's files
// and nothing is left behind.

#include <string>

class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The path of a file (or folder) of that name in the folder.
  std::string File(const std::string& name) const { return Path + "/" + name; }

  // The folder, without a trailing '/'.
  const std::string Path;
};
