#include "work/resume/resume_requests.h"

#include <string>

#include "common/frame/message_boxes.h"
#include "common/texts/string_table.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"
#include "work/frame/work_frame.h"
#include "work/resume/apply_work_state.h"

namespace {

constexpr int MSG_CANT_CONTINUE = 922;  // "... %s changed."
constexpr int CAPTION_WORK_STATE_INFO = 824;

std::string ContinueRefusal(int err) {
  std::string text = LoadStr(MSG_CANT_CONTINUE);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, LoadStr(err));
  return text;
}

}  // namespace

int DoProcessContinue(int withWarnings, int forceMRef) {
  TWorkThread& w = gWorkThread;
  const bool loaded = gWorkExec.WorkStateBuf != nullptr;
  int result = 0;
  if (loaded) {
    w.Command.IsResume_Continue = true;
    int err = 0;
    if (!ApplyWorkState(err)) {
      ErrorWinStr(ContinueRefusal(err), 0);
    } else if (!CheckWorkStateParameters(err) && err != 0) {
      ErrorWinStr(LoadStr(err), CAPTION_WORK_STATE_INFO);
    }
  }
  w.Command.IsResume_Continue = false;
  FinishLogF("DoProcessContinue()=%d: IsProcessWarnings=%d, IsForceMRef=%d, IsWorkStateBufExists=%d\n",
             result, withWarnings, forceMRef, loaded ? 1 : 0);
  return result;
}

void ShowResumeDlg() {
  FinishLogF("ShowResumeDlg(): the \"Resume Job\" dialog is asked for\n");
  IWorkFrame& frame = WorkFrame();
  frame.ShowResumeDlg();
  // Without a window to offer the job, the next start is a start of its own, not a resume, and
  // the loaded record waits for "Continue work".
  if (!frame.IsResumeDlgOpen()) gWorkThread.Command.IsResume_SaveExit = false;
}
