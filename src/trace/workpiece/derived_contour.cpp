/*
 * Tries the place beside the user's file first and falls back to the work file, handing each
 * attempt a copy of the name so that the caller's path changes only after a successful write.
 */
#include "trace/workpiece/derived_contour.h"

#include "common/files/data_folder.h"
#include "common/files/path_names.h"
#include "document/layers/layer_pictures.h"
#include "trace/workpiece/contour_save.h"

std::string StoneContourWorkFile() { return GetCfgDataPath("stonec.eps"); }

bool SaveDerivedContour(const std::vector<Txy>& contour, std::string& contourFile) {
  if (contour.empty()) return false;
  std::string beside = contourFile;
  // Needed only for the comparison: "plan.dxf" may gain a "plan.eps" beside it, while "plan.eps"
  // would be its own target and goes to the work file.
  ReplaceFileExt(beside, ".eps");
  // Written over itself, the user's file would drift a little with every turn or resize.
  if (!contourFile.empty() && !IsSameFile(beside, contourFile)) {
    std::string name = contourFile;
    if (SaveStoneContourFile(contour, name, false, TContourOverwrite::OwnOnly) ==
        TContourSave::Written) {
      contourFile = name;
      return true;
    }
  }
  std::string name = StoneContourWorkFile();
  if (SaveStoneContourFile(contour, name, false, TContourOverwrite::Replace) !=
      TContourSave::Written)
    return false;
  contourFile = name;
  return true;
}
