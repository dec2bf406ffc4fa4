// Fuzz target of the material file's reader: any bytes, imported as a material file (which
// changes nothing unless the whole file is sound) and read as the tables' own file at start-up
// (which keeps what it could read), never crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/files/data_folder.h"
#include "fuzz_scratch.h"
#include "materials/material_tables.h"

namespace {

std::string gFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = MakeFuzzFolder("material_read_fuzz");
  setenv("HOME", gFolder.c_str(), 1);
  ResetDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = gFolder + "/input.kwv";
  if (!WriteFuzzFile(path, data, size)) return 0;
  TMaterialTables& tables = MaterialTables();
  tables.ReadMaterials(path, true);
  tables.ReadMaterials(path, false);
  EmptyFuzzFolder(gFolder);
  return 0;
}
