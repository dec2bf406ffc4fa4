/*
 * Builds the fixed-place list of paths that a fault report packs. Each path has its own index, and
 * an empty string marks a place with nothing to pack. The program's own files are entered first,
 * then checked on disk and counted, and only after that are the documents added. AddErrorLogFile
 * is the single way in, so range and duplicates are checked there.
 */
#include "shell/error_logs/error_log_files.h"

#include <algorithm>
#include <cstdio>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/file_info.h"
#include "common/log/log.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/worklist/work_log_file.h"

namespace {

std::string CfgFile(const char* name, int cfgNumber = -1) {
  std::string file = name;
  MakeCfgFileName(file, cfgNumber);
  return GetDataPath(file);
}

// The pattern is a printf format that takes the number n. The caller must have checked gDoc, and a
// path over 4095 characters is cut.
std::string WorkStateFile(int n) {
  char path[4096];
  std::snprintf(path, sizeof path, gDoc->WorkStatePattern.c_str(), n);
  return path;
}

// Outside engraving only the document's path is entered; in engraving it is entered for a layout,
// followed by the layers' files. Slot j takes places 12 + 2j for the source and 13 + 2j for the
// mask, so slot 3 uses 18 and 19. Repeat passes are skipped.
void AddDocuments(std::vector<std::string>& list) {
  if (!gDoc) return;
  const bool layout = gLayers && gLayers->IsLayout;
  if (XOptions.Mode != MD_ENGRAVE || layout) AddErrorLogFile(list, 11, gDoc->GetPathName());
  if (XOptions.Mode != MD_ENGRAVE || !gLayers || !gLayers->HasLayers()) return;
  for (int j = 0; j < MAX_N_LAYERS; ++j) {
    const TLayer& layer = gLayers->Layers[static_cast<size_t>(j)];
    if (!layer.IsUsed() || layer.IsRepeat()) continue;
    AddErrorLogFile(list, 12 + 2 * j, layer.SrcPath);
    if (layer.IsRaster()) AddErrorLogFile(list, 13 + 2 * j, layer.MaskSrcPath);
  }
}

}  // namespace

// A path already in the list keeps its first place, and the later index stays empty. A short list
// is grown to full size first, so the index is valid.
void AddErrorLogFile(std::vector<std::string>& list, int index, const std::string& path) {
  if (index < 0 || index >= ELOG_N_FILES || path.empty()) return;
  if (std::find(list.begin(), list.end(), path) != list.end()) return;
  if (list.size() < ELOG_N_FILES) list.resize(ELOG_N_FILES);
  list[static_cast<size_t>(index)] = path;
}

int CollectErrorLogFiles(bool docs, std::vector<std::string>& list) {
  list.assign(ELOG_N_FILES, std::string());
  AddErrorLogFile(list, 0, GetDataPath(GetCfgFileName()));
  // The state file always carries configuration 1 in its name.
  AddErrorLogFile(list, 1, CfgFile("ini.kwv", 1));
  AddErrorLogFile(list, 2, CfgFile("mtf.kwv"));
  AddErrorLogFile(list, 3, CfgFile("mtl.kwv"));
  AddErrorLogFile(list, 4, CfgFile("mtd.kwv"));
  if (gDoc) {
    AddErrorLogFile(list, 5, WorkStateFile(0));
    AddErrorLogFile(list, 6, WorkStateFile(1));
  }
  AddErrorLogFile(list, 7, CfgFile("imgg.kwv"));
  AddErrorLogFile(list, 8, WorkListFilePath());
  AddErrorLogFile(list, 9, WorkLogPath());
  if (gDoc) AddErrorLogFile(list, 10, gDoc->Stone.ContourPath);
  // This runs before the documents are added, so their paths are neither checked on disk nor
  // counted in the result.
  int found = 0;
  for (int i = 0; i < ELOG_N_OWN_FILES; ++i) {
    std::string& entry = list[static_cast<size_t>(i)];
    if (entry.empty()) continue;
    if (FileExists(entry)) ++found;
    else entry.clear();
  }
  if (docs) AddDocuments(list);
  return found;
}
