/*
 * Remembers at most one file for later deletion. A refused Set leaves the path remembered before
 * it in place.
 */
#include "document/doc/temp_layout_file.h"

#include <cstdio>

#include "common/files/data_folder.h"
#include "common/files/path_names.h"

bool TTempLayoutFile::Set(const std::string& path) {
  if (!IsUntitledName(path) || GetFileDir(path, true) != GetDataPath("")) return false;
  Path = path;
  return true;
}

void TTempLayoutFile::Delete() {
  if (!Path.empty()) std::remove(Path.c_str());
  Path.clear();
}
