#include "work/moves/wpz_questions.h"

#include "common/frame/ui_services.h"
#include "work/frame/work_frame.h"

int AskWpzWarnDlg() { return IDNO; }
int AskMillWZeroStart() { return WorkFrame().RunMillWZeroStartWarn(); }
