// The toolpath's working files in the data folder, one set per configuration.

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "toolpath/model/toolpath.h"

namespace {

std::string WorkingFile(const char* name) {
  std::string path = GetDataPath(name);
  MakeCfgFileName(path);
  return path;
}

}  // namespace

std::string TToolpath::StateFileName() const { return WorkingFile("imggs.kwv"); }

std::string TToolpath::CmdFileName() const { return WorkingFile("imgmv.kwv"); }

std::string TToolpath::SurfCmdFileName() const { return WorkingFile("imgmvs.kwv"); }
