/*
 * Takes a contour from a file dialog to the vector file writer and reports the outcome, in an
 * error box on failure and in the status bar on success. Each way out without a written file
 * returns 0 and leaves the caller's path untouched.
 */
#include "trace/workpiece/workpiece_contour_save.h"

#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_pictures.h"
#include "trace/workpiece/contour_save.h"
#include "trace/workpiece/contour_text.h"

namespace {

constexpr int STR_CONTOUR_FILTER = 736;  // "Vector contour (*.eps)|*.eps|DXF Vectors (*.dxf)|..."
constexpr int MSG_CONTOUR_SAVED = 145;   // "File "%s" saved successfully"
constexpr int MSG_CONTOUR_NOT_WRITTEN = 177;  // "Error writing vector data file: '%s'"

}  // namespace

int SaveWorkpieceContour(const std::vector<Txy>& points, std::string* path) {
  // Leaves before the dialog opens, so that the user is not asked to name a file for nothing.
  if (points.empty()) return 0;
  TFileDialogRequest req;
  req.Save = true;
  req.DefaultExt = "eps";
  req.Filter = LoadStr(STR_CONTOUR_FILTER);
  if (!Ui().FileDialog(req) || req.FileName.empty()) return 0;
  const std::string& name = req.FileName;
  const bool dxf = GetFileExt(name) == ".dxf";
  if (!WriteStoneContour(name, points, dxf, MakeContourBox(points, XOptions.IsInches != 0))) {
    ErrorWinStr(FormatPathText(MSG_CONTOUR_NOT_WRITTEN, name), STR_CAPTION_ERROR);
    return 0;
  }
  Ui().SetStatusText(FormatPathText(MSG_CONTOUR_SAVED, name));
  if (path) *path = name;
  return 1;
}
