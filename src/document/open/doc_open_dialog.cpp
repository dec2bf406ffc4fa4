/*
 * The work mode picks the default extension and the filter text, then the UI services run the
 * dialog on that request. One filter index is shared by all modes and carried from call to call.
 * The caller's path is written only when a name was chosen.
 */
#include "document/open/doc_open_dialog.h"

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"

namespace {

constexpr int STR_EXT_BMP = 138;
constexpr int STR_EXT_KWS = 139;
constexpr int STR_FILTER_KWS = 141;
constexpr int STR_FILTER_LAYERS = 176;
constexpr int STR_FILTER_DOCUMENTS = 303;
constexpr int STR_EXT_TAP = 518;
constexpr int STR_FILTER_PATHS = 519;

int gFilterIndex = 1;

}  // namespace

bool AskOpenPath(int mode, int flags, std::string& path) {
  TFileDialogRequest req;
  req.Save = (flags & OPEN_CREATE) != 0;
  req.FilterIndex = gFilterIndex;
  switch (mode) {
    case MD_SURF:
      req.DefaultExt = LoadStr(STR_EXT_KWS);
      req.Filter = LoadStr(STR_FILTER_KWS);
      break;
    case MD_MILL:
      req.DefaultExt = LoadStr(STR_EXT_TAP);
      req.Filter = LoadStr(STR_FILTER_PATHS);
      break;
    default:
      req.DefaultExt = LoadStr(STR_EXT_BMP);
      req.Filter = LoadStr((flags & OPEN_LAYER_FILTER) ? STR_FILTER_LAYERS : STR_FILTER_DOCUMENTS);
      break;
  }
  const bool chosen = Ui().FileDialog(req);
  // Stored before the Cancel test, so a filter picked in a cancelled dialog is kept too; an index
  // below 1 leaves the old one.
  if (req.FilterIndex >= 1) gFilterIndex = req.FilterIndex;
  if (!chosen || req.FileName.empty()) return false;
  path = req.FileName;
  return true;
}

int GetOpenFilterIndex() { return gFilterIndex; }

void ResetOpenFilterIndex() { gFilterIndex = 1; }
