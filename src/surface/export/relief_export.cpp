/*
 * Runs the two exports of the global relief from the user's side: check the relief, ask for a
 * name, write, then report success or the writer's errno. The path export may also switch the
 * filter on and fills voids for the time of the write. The statistics are counted again after each
 * such change of the voids.
 */
#include "surface/export/relief_export.h"

#include <cerrno>
#include <string>

#include "common/frame/ui_services.h"
#include "common/frame/write_failure.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_pictures.h"
#include "surface/export/export_names.h"
#include "surface/export/relief_bitmap.h"
#include "surface/export/scan_path_text.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_planner.h"

namespace {

constexpr int TEXT_BMP_FILTER = 140;
constexpr int TEXT_TXT_FILTER = 143;
constexpr int MSG_SAVED = 145;
constexpr int TEXT_STL_FILTER = 167;

bool AskExportName(const std::string& ext, int filterId, std::string& path) {
  TFileDialogRequest req;
  req.Save = true;
  req.DefaultExt = ext;
  req.Filter = LoadStr(filterId);
  req.FileName = WithExtension(gRelief.FileName, "." + ext);
  if (!Ui().FileDialog(req) || req.FileName.empty()) return false;
  path = req.FileName;
  return true;
}

}  // namespace

int SaveReliefAsPath(bool asStl, bool text, TStlProgress progress) {
  TRelief& g = gRelief;
  if (g.FileName.empty()) return 0;
  if (g.IsOpen() && g.FilterState == 0) g.SetFilterState(true, false);
  std::string path;
  if (!AskExportName(asStl ? "stl" : "txt", asStl ? TEXT_STL_FILTER : TEXT_TXT_FILTER, path))
    return 0;
  if (!g.IsOpen()) return 0;
  g.UpdateStats();
  const bool filled = g.NVoid > 0;
  if (filled) {
    FillVoidsForExport();
    // Both writers take ZLow as their base level, so the statistics must cover the filled cells.
    g.UpdateStats();
  }
  int ok = 0;
  // WriteStlParts replaces this with the part that failed, such as name_02.stl; the text export
  // leaves the chosen path.
  std::string failed = path;
  if (asStl) {
    TStlParams p = MakeStlParams(g, text);
    p.Progress = progress;
    ok = WriteStlParts(path, p, &failed);
  } else {
    ok = WriteScanPathText(g, path, progress);
  }
  // Saved here because undoing the fill and recounting may change errno before the report.
  const int err = errno;
  if (filled) {
    // Runs after a failed write as well, so the fill does not outlast the export.
    ClearExportFill();
    g.UpdateStats();
  }
  if (ok)
    Ui().SetStatusText(FormatPathText(MSG_SAVED, path));
  else
    ReportWriteFailure(failed, err);
  return ok;
}

int SaveReliefBitmap(bool fromPanel) {
  TRelief& g = gRelief;
  if (g.FileName.empty() || !g.IsOpen()) return 0;
  g.UpdateStats();
  // WriteReliefBitmap repeats this test; made here, it spares the user a dialog for a relief that
  // has no height range.
  if (g.ZLow == g.ZHigh || g.ZLow == 32766 || g.ZHigh == -32767) return 0;
  std::string path;
  if (!AskExportName("bmp", TEXT_BMP_FILTER, path)) return 0;
  if (!WriteReliefBitmap(g, path, fromPanel, XOptions.ScanOpt.SurfStepS)) {
    ReportWriteFailure(path, errno);
    return 0;
  }
  Ui().SetStatusText(FormatPathText(MSG_SAVED, path));
  return 1;
}
