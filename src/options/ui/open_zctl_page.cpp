#include "options/ui/opt_page_table.h"

// The page is not available yet: the dialog says so.
bool OpenZCtlPage(CDlgOptions&) { return false; }
