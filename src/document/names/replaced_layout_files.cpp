/*
 * Remembers the state of an earlier layout's files and later deletes those the save left untouched
 * and the current layout does not name. Construct the object before the new layout is written and
 * call DeleteLeftovers afterwards, because it compares stamps from both moments. Stamps[i] belongs
 * to Files[i].
 */
#include "document/names/replaced_layout_files.h"

#include <sys/stat.h>

#include <utility>

#include "document/layers/layer_table.h"
#include "document/names/name_checks.h"
#include "document/vectors/layer_gcode.h"

namespace {

// The files the layout in the table names: the layout itself, each layer's source and mask,
// and a vector layer's G-code file.
std::vector<std::string> FilesInUse() {
  std::vector<std::string> used;
  if (!gLayers) return used;
  used.push_back(gLayers->LayoutPath);
  for (int i = 0; i < gLayers->Count && i < MAX_N_LAYERS; ++i) {
    const TLayer& l = gLayers->GetLyr(gLayers->Order[static_cast<size_t>(i)]);
    if (!l.IsUsed()) continue;
    used.push_back(l.SrcPath);
    if (!l.MaskSrcPath.empty()) used.push_back(l.MaskSrcPath);
    if (l.IsVector()) used.push_back(MakeVecGFileName(l.SrcPath));
  }
  return used;
}

}  // namespace

TReplacedLayoutFiles::TReplacedLayoutFiles(std::vector<std::string> files)
    : Files(std::move(files)) {
  for (const std::string& f : Files) Stamps.push_back(StampOf(f));
}

TReplacedLayoutFiles::TStamp TReplacedLayoutFiles::StampOf(const std::string& path) {
  struct stat st{};
  // A missing file gets the -1 defaults, so one absent both times compares as unchanged.
  if (stat(path.c_str(), &st) != 0) return {};
  return {static_cast<int64_t>(st.st_ino),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<int64_t>(st.st_size)};
}

void TReplacedLayoutFiles::DeleteLeftovers() const {
  std::vector<std::string> keep = FilesInUse();
  for (size_t i = 0; i < Files.size(); ++i) {
    const TStamp now = StampOf(Files[i]);
    const TStamp& was = Stamps[i];
    // Any one difference keeps the file: rewriting in place moves the time, while renaming another
    // file over it brings a new inode.
    if (now.Inode != was.Inode || now.MTimeNs != was.MTimeNs || now.Size != was.Size)
      keep.push_back(Files[i]);
  }
  DeleteReplacedLayoutFiles(Files, keep);
}
