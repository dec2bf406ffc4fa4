/*
 * Derives export names by cutting the path at its last slash and last dot, without touching the
 * disk.
 */
#include "surface/export/export_names.h"

#include <cstdio>

namespace {

size_t NameStart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

size_t ExtensionStart(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  // A dot before the name start belongs to a folder: "/a.b/part" has no extension, so the cut
  // falls at the end.
  return dot == std::string::npos || dot < NameStart(path) ? path.size() : dot;
}

}  // namespace

std::string LowerFileName(const std::string& path) {
  std::string name = path.substr(NameStart(path));
  for (char& ch : name)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return name;
}

std::string StlPartName(const std::string& path, int part) {
  char suffix[16];
  // Two digits are a minimum: 7 gives _07, 100 gives _100.
  std::snprintf(suffix, sizeof suffix, "_%02d", part);
  return path.substr(0, ExtensionStart(path)) + suffix + ".stl";
}

std::string WithExtension(const std::string& path, const std::string& ext) {
  return path.substr(0, ExtensionStart(path)) + ext;
}
