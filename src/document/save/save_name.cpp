#include "document/save/save_name.h"

#include "common/files/path_names.h"
#include "common/files/user_folders.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_pictures.h"

namespace {

constexpr int TEXT_UNTITLED = 305;
constexpr int MSG_INTERNAL_NAME = 1329;

}  // namespace

int AskSaveFileName(const TSaveKind& kind, std::string& name) {
  TFileDialogRequest req;
  req.Save = true;
  req.DefaultExt = LoadStr(kind.ExtId);
  req.Filter = LoadStr(kind.FilterId);
  if (!IsUntitledName(name)) {
    req.FileName = name;
  } else {
    // The untitled file lies in the data folder: the dialog starts empty in the user's folder.
    req.InitialDir = GetLastVisitedDir("");
  }
  req.RefuseName = LoadStr(TEXT_UNTITLED);
  req.RefuseText = FormatPathText(MSG_INTERNAL_NAME, req.RefuseName);
  if (!Ui().FileDialog(req) || req.FileName.empty()) return 0;
  name = req.FileName;
  return 1;
}
