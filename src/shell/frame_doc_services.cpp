#include "shell/frame_doc_services.h"

#include "common/options/options_record.h"
#include "document/doc/ask_layer_file.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "raster/pictures/img_file.h"

bool TFrameDocServices::SetWorkMode(int mode) {
  if (mode < MD_ENGRAVE || mode > MD_MILL) return false;
  if (mode == XOptions.Mode) return true;
  XOptions.Mode = mode;
  if (Hooks.ShowWorkMode) Hooks.ShowWorkMode(mode);
  return true;
}

bool TFrameDocServices::IsShutdownRequested() {
  return gWorkThread.Flags.IsShutdown || (Hooks.SessionEnding && Hooks.SessionEnding());
}

void TFrameDocServices::PauseForShutdown() {
  if (Hooks.PauseForShutdown) Hooks.PauseForShutdown();
}

bool TFrameDocServices::AskLayerFile(TLayerFileChoice& choice) {
  return ::AskLayerFile(choice, gLayers && gLayers->IsLayout != 0);
}

int TFrameDocServices::LoadLayer(int flags, int slot, std::unique_ptr<TImgFile>& file,
                                 const std::string& path, const std::string& maskPath,
                                 int& errorId) {
  errorId = 0;
  if (!gDoc) return -1;
  return gDoc->LoadLayer(flags, slot, file, nullptr, path.empty() ? nullptr : &path,
                         maskPath.empty() ? nullptr : &maskPath, errorId, nullptr);
}

std::string TFrameDocServices::GetDocPath() { return gDoc ? gDoc->GetPathName() : std::string(); }

void TFrameDocServices::SetDocPath(const std::string& path) {
  if (gDoc) gDoc->SetPathName(path);
}

bool TFrameDocServices::SaveFile(const std::string& name) {
  return gDoc && gDoc->SaveFile(name, false, false) == 1;
}

void TFrameDocServices::UpdateTitle() {
  if (Hooks.UpdateTitle) Hooks.UpdateTitle();
}
