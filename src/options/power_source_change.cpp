/*
 * Detects a changed power source and replaces the material data made for the old one. The reset
 * takes the default amplitude from o.Pwr, so the record must already hold the new source.
 */
#include "options/power_source_change.h"

#include <cstdio>
#include <string>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "materials/material_tables.h"
#include "options/cfg_group_defaults.h"

bool IsPowerSourceChange(int openingPwr, int pwr, int32_t difWord0, bool setupTaken) {
  // The mark counts only together with setupTaken; a difference alone resets nothing.
  return pwr != openingPwr || ((difWord0 & DIF_POWER) != 0 && setupTaken);
}

void ResetMaterialsForPowerSource(TOptions& o) {
  for (const char* file : {"mtf.kwv", "mtl.kwv", "mtd.kwv"}) {
    std::string name = file;
    MakeCfgFileName(name);
    // The result is ignored, so a file that does not exist does not stop the reset.
    std::remove(GetDataPath(name).c_str());
  }
  TMaterialTables& tables = MaterialTables();
  tables.Table(-1).CurIndex = 0;
  tables.SetMaterialFile(o.IsLaserEngrave != 0, o.LaserType);
  o.MgTestOpt.AMax_A = GetDefaultAmpByPwr(o.Pwr);
  tables.ResetMaterials(false, false);
}
