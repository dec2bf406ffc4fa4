/*
 * Chooses between the two saved records, keeps a copy of the winner in gWorkExec.WorkStateBuf and
 * settles what becomes of it. A load frees the old record, reads both files and lets WsBetterFile
 * decide; then a given path is compared with the record's picture, or, without a path, a Save &
 * Exit record goes to the resume hooks. Errors from reading and from the hook meet in one branch
 * that cleans up and reports.
 */
#include "work/wstate/work_state_load.h"

#include <cstdio>
#include <memory>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/log/log.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_pictures.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "link/work_state/work_state_check.h"
#include "link/work_state/work_state_log.h"
#include "link/work_state/work_state_services.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"

TWorkResumeHooks gWorkResumeHooks;

namespace {

constexpr int kMsgCantResume = 495;
constexpr int kViewUpdateWorkState = 4;
constexpr uint32_t kPanelsAll = 1u << 31;

// File 0 against file 1: a Save & Exit record wins, then the later frame, file 1 on a tie.
int WsBetterFile(const TWorkStateRead files[2]) {
  // Gives -1 when neither file holds a record. With equal IsSaveExit, start frames 500 and 480
  // choose file 0, while 500 and 500 choose file 1.
  if (!files[0].Ws) return files[1].Ws ? 1 : -1;
  if (!files[1].Ws) return 0;
  const TWorkState& a = *files[0].Ws;
  const TWorkState& b = *files[1].Ws;
  if (a.IsSaveExit != b.IsSaveExit) return a.IsSaveExit ? 0 : 1;
  return a.StartFrame > b.StartFrame ? 0 : 1;
}

void WsLoadLog(const char* path, int resumeSaveExit) {
  if (!IsLogOn()) return;
  FinishLogF("LoadWorkState(fpath_orig=\"%s\"), IsResume_SaveExit=%d\n", path ? path : "NULL",
             resumeSaveExit);
  if (gWorkExec.WorkStateBuf) LogWorkStateRec(*gWorkExec.WorkStateBuf);
}

}  // namespace

void DestroyWorkState(int isDeleteFiles) {
  FinishLogF("DestroyWorkState( IsDeleteFiles = %d)\n", isDeleteFiles);
  gWorkExec.WorkStateBuf.reset();
  if (!isDeleteFiles) return;
  std::remove(GetWorkStateFileName(0).c_str());
  std::remove(GetWorkStateFileName(1).c_str());
}

int LoadWorkState(const char* pathOrNull, int report) {
  TWorkCommand& c = gWorkThread.Command;
  // Stands before DestroyWorkState, so a resume under way keeps the record it works from.
  if (c.IsResume_SaveExit || c.IsResume_Continue || gWorkThread.Flags.IsShutdown) return 0;
  c.IsResume_SaveExit = false;
  DestroyWorkState(0);

  const TWorkStateRead files[2] = {ReadWorkStateFile(GetWorkStateFileName(0)),
                                   ReadWorkStateFile(GetWorkStateFileName(1))};
  const int best = WsBetterFile(files);
  int err = 0;
  if (best < 0) {
    // When both files failed, the error of file 0 is the one shown.
    err = files[0].ErrId ? files[0].ErrId : files[1].ErrId;
    // Neither a record nor an error means there is nothing to resume, so no message and no refresh
    // follow.
    if (err == 0) return 0;
  } else {
    gWorkExec.WorkStateBuf = std::make_shared<TWorkState>(*files[best].Ws);
  }

  bool failedSaveExit = false;
  if (err == 0 && pathOrNull) {
    // A record of another picture leaves memory only; its files stay for when that picture is
    // opened.
    if (!IsSameFile(pathOrNull, gWorkExec.WorkStateBuf->OrigImgPath)) {
      DestroyWorkState(0);
      return 0;
    }
  } else if (err == 0) {
    TWorkState& ws = *gWorkExec.WorkStateBuf;
    c.IsResume_SaveExit = ws.IsSaveExit != 0;
    if (ws.IsSaveExit && gWorkResumeHooks.ApplyWorkState) {
      err = gWorkResumeHooks.ApplyWorkState(ws);
      if (err) {
        // Left set, the flag would make the next LoadWorkState return 0 at its first check.
        c.IsResume_SaveExit = false;
        failedSaveExit = true;
      }
    }
  }
  WsLoadLog(pathOrNull, c.IsResume_SaveExit ? 1 : 0);

  if (err) {
    // A record of another work mode or one whose picture is missing stays for a later resume;
    // only a damaged file is deleted, and both when the record could not be put back.
    DestroyWorkState(failedSaveExit ? 1 : 0);
    // Reached only with an error, so a damaged file next to a usable record is left in place.
    for (int n = 0; n < 2 && !failedSaveExit; ++n) {
      if (IsWorkStateDamage(files[n].ErrId)) std::remove(GetWorkStateFileName(n).c_str());
    }
    if (report == 1 || failedSaveExit)
      ErrorWinStr(LoadStr(kMsgCantResume) + LoadStr(err), STR_CAPTION_WARNING);
  } else if (c.IsResume_SaveExit && gWorkResumeHooks.CreateResumeDlg) {
    gWorkResumeHooks.CreateResumeDlg();
  }
  ViewServices().UpdateView(kViewUpdateWorkState);
  PanelServices().UpdateToolDlgs(-1, kPanelsAll);
  return err == 0 ? 1 : 0;
}
