/*
 * Opens G-code files by handing the path to the shared regular-file opener.
 */
#include "toolpath/gcode/gcode_source.h"

#include "common/files/regular_file.h"

FILE* OpenGCodeSource(const std::string& path) { return OpenRegularFileStream(path); }
