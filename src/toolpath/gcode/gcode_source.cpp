#include "toolpath/gcode/gcode_source.h"

#include <sys/stat.h>

FILE* OpenGCodeSource(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  return std::fopen(path.c_str(), "rb");
}
