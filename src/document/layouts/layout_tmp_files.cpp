#include "document/layouts/layout_tmp_files.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "common/files/path_names.h"
#include "document/layers/layer_table.h"
#include "document/vectors/layer_gcode.h"

namespace {

std::string LowerPath(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The name of the mask file that belongs to the file: itself when it is a mask.
std::string MaskNameOf(const std::string& path) {
  const std::string stem = RemoveFileExt(path);
  if (EndsWith(LowerPath(stem), "_mask")) return path;
  return stem + "_mask.bmp";
}

// Whether a used layer reads the file; names compared without regard to case, so that a file
// a layer may still open is kept rather than deleted.
bool IsUsedByLayer(const std::string& path) {
  const std::string name = LowerPath(path);
  const std::string mask = LowerPath(MaskNameOf(path));
  const bool tap = GetFileExt(path) == ".tap";
  for (int pos = 0; pos < gLayers->Count; ++pos) {
    const TLayer* l = gLayers->GetLyrAt(pos);
    if (!l) continue;
    if (LowerPath(l->SrcPath) == name) return true;
    if (!l->MaskSrcPath.empty() && LowerPath(l->MaskSrcPath) == mask) return true;
    if (tap && l->IsVector() && LowerPath(MakeVecGFileName(l->SrcPath)) == name) return true;
  }
  return false;
}

}  // namespace

void DeleteLayoutTmpFiles(const std::string& layoutPath, bool keepUsed) {
  const std::string folder = GetFileDir(layoutPath, true);
  const std::string prefix = RemoveFileExt(GetFileNameExt(layoutPath)) + "__";
  const bool keep = keepUsed && gLayers && gLayers->HasLayers();
  std::vector<std::string> files;
  if (DIR* d = opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      // Exactly: on this file system "garden__x" belongs to another layout than "Garden".
      if (n.compare(0, prefix.size(), prefix) == 0) files.push_back(folder + n);
    }
    closedir(d);
  }
  for (const std::string& f : files)
    if (!keep || !IsUsedByLayer(f)) unlink(f.c_str());
  if (keepUsed) return;
  std::string eps = layoutPath;
  ReplaceFileExt(eps, ".eps");
  unlink(eps.c_str());
  unlink(layoutPath.c_str());
}
