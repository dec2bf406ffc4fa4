#include "shell/relief_export_commands.h"

#include "common/options/options_record.h"
#include "document/seams/view_services.h"
#include "shell/command_ids.h"
#include "surface/export/relief_export.h"
#include "work/info/info_bar_outputs.h"

namespace {

void ShowExportPercent(int32_t percent) { SetWorkPercent(percent); }

}  // namespace

bool RunReliefExportCommand(int id) {
  // Milling keeps the STL command's key without a menu item: it acts in relief scanning only.
  if (XOptions.Mode != MD_SURF) return id == ID_SAVE_AS_STL;
  switch (id) {
    case ID_SAVE_AS_STL:
      SaveReliefAsPath(true, XOptions.ScanOpt.IsSurfStlTypeText != 0, ShowExportPercent);
      break;
    case ID_SAVE_RELIEF_TRAJECTORY:
      SaveReliefAsPath(false, false, ShowExportPercent);
      break;
    case ID_SAVE_RELIEF_BITMAP:
      SaveReliefBitmap(false);
      break;
    default:
      return false;
  }
  // The filter an export switches on shows in the view.
  ViewServices().UpdateView(4);
  return true;
}
