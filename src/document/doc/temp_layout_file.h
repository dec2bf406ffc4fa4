#pragma once
// The document file the program made for itself under the internal name "untitled" (a paste,
// a drawing split into colour layers): once the user has saved it under a name of their own,
// the untitled file is deleted. Only a file in the data folder counts as the program's own; a
// user's file that happens to be called "untitled" is never remembered, so never deleted.

#include <string>

class TTempLayoutFile {
 public:
  // Remembers the path when its name is the internal name and it lies in the data folder; true
  // when remembered.
  bool Set(const std::string& path);
  // Deletes the remembered file and forgets it.
  void Delete();
  void Clear() { Path.clear(); }
  const std::string& Get() const { return Path; }

 private:
  std::string Path;
};
