#include "work/resume/resume_requests.h"

#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "link/worker/work_thread.h"
#include "work/finish/finish_log.h"

namespace {

constexpr int MSG_RESUME_PROMPT = 61187;

}  // namespace

void ShowResumeDlg() {
  FinishLogF("ShowResumeDlg(): the \"Resume Job\" dialog is asked for\n");
  Ui().SetStatusText(LoadStr(MSG_RESUME_PROMPT));
  // No dialog takes the job up: the next start is a start of its own, not a resume, and the
  // loaded record waits for "Continue work".
  gWorkThread.Command.IsResume_SaveExit = false;
}
