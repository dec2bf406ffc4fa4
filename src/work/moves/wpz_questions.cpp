#include "work/moves/wpz_questions.h"

#include <climits>
#include <mutex>

#include "common/frame/ui_services.h"
#include "link/worker/work_thread.h"
#include "work/frame/work_frame.h"

int AskWpzWarnDlg() { return WorkFrame().RunWpzWarnDlg(); }

int AskMillWZeroStart() {
  const int answer = WorkFrame().RunMillWZeroStartWarn();
  if (answer == 6 || answer == 1250) {
    // Either way the tool will not start where it stood when the position was checked.
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Command.ExpectedStartPos[0] = INT_MAX;
  }
  return answer;
}
