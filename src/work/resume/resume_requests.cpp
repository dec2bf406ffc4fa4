#include "work/resume/resume_requests.h"

#include "link/worker/work_thread.h"
#include "work/finish/finish_log.h"
#include "work/frame/work_frame.h"

void ShowResumeDlg() {
  FinishLogF("ShowResumeDlg(): the \"Resume Job\" dialog is asked for\n");
  IWorkFrame& frame = WorkFrame();
  frame.ShowResumeDlg();
  // Without a window to offer the job, the next start is a start of its own, not a resume, and
  // the loaded record waits for "Continue work".
  if (!frame.IsResumeDlgOpen()) gWorkThread.Command.IsResume_SaveExit = false;
}
