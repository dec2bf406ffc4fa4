/*
 * Decides at start-up what becomes of work that ended without Save & Exit or a stop, and supplies
 * the two hooks through which loaded work is applied and offered. The question comes only after
 * LoadWorkState has filled WorkStateBuf.
 */
#include "work/resume/first_show_resume.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "link/work_state/work_state_services.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_work_state.h"
#include "work/resume/apply_work_state.h"
#include "work/resume/continue_task.h"
#include "work/resume/resume_requests.h"
#include "work/wstate/work_state_load.h"

void ResumeAtFirstShow() {
  LoadWorkState(nullptr, 0);
  const std::shared_ptr<TWorkState> held = gWorkExec.WorkStateBuf;
  if (!held || held->IsSaveExit || held->IsStopExit) return;
  const int answer =
      YesNoDialogId(MSG_UNEXPECTED_STOP, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING);
  if (answer == IDYES) {
    DoProcessContinue(1, ContinueForceMRef());
    return;
  }
  // The order matters: DestroyWorkState(true) deletes the files, so saving the changed copy before
  // it would lose the record.
  TWorkState stopped = *held;
  DestroyWorkState(true);
  stopped.IsStopExit = 1;
  SaveWorkState(stopped, 0);
}

void InstallWorkResumeHooks() {
  gWorkResumeHooks.ApplyWorkState = [](TWorkState&) {
    int err = 0;
    if (ApplyWorkState(err)) return 0;
    // 0 means success to the caller, so a failure without a code of its own still has to return a
    // non-zero one.
    return err ? err : WS_ERR_CANT_OPEN;
  };
  gWorkResumeHooks.CreateResumeDlg = ShowResumeDlg;
}
