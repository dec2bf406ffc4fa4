/*
 * Builds the data folder path, which MakeCfgFileName then adapts in place.
 */
#include "toolpath/writer/working_file.h"

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"

std::string ToolpathWorkingFile() {
  std::string path = GetDataPath("imga.kwv");
  MakeCfgFileName(path);
  return path;
}
