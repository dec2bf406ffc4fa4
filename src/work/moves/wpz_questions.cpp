#include "work/moves/wpz_questions.h"

#include "common/frame/ui_services.h"

int AskWpzWarnDlg() { return IDNO; }
int AskMillWZeroStart() { return IDCANCEL; }
