/*
 * Holds a pointer to the installed dialogs, which is not deleted here, and lends one shared quiet
 * object while that pointer is null.
 */
#include "materials/material_dialogs.h"

#include "common/frame/ui_services.h"

namespace {

class TQuietMaterialDialogs final : public IMaterialDialogs {
 public:
  int RunMtNameDlg(int) override { return IDCANCEL; }
  int AskMtAdd(const std::string&) override { return IDNO; }
};

IMaterialDialogs* gDialogs = nullptr;

}  // namespace

IMaterialDialogs& MaterialDialogs() {
  static TQuietMaterialDialogs quiet;
  return gDialogs ? *gDialogs : quiet;
}

void SetMaterialDialogs(IMaterialDialogs* dialogs) { gDialogs = dialogs; }
