#include "work/ui/mill_start_wpz.h"

#include "common/frame/ui_services.h"

// Until the workpiece zero point dialog exists, it ends at once without a move request
// (docs/stand-ins.md).
int RunMillStartWpzDlg(QWidget*) { return IDCANCEL; }
