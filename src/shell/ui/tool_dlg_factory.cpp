#include "shell/ui/tool_dlg_factory.h"

CToolDlg* CreateToolDlg(int) { return nullptr; }
