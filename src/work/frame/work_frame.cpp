/*
 * Keeps one pointer to the installed frame and falls back to a single quiet frame while it is
 * null, so callers need no null check. The pointer does not own its frame: whoever installs one
 * must uninstall it before destroying it.
 */
#include "work/frame/work_frame.h"

#include "common/frame/ui_services.h"
#include "work/frame/null_work_frame.h"

namespace {
IWorkFrame* gWorkFrame = nullptr;
}

int TNullWorkFrame::RunWorkStartDlg(const TWorkStartDlgRequest&) { return IDCANCEL; }
int TNullWorkFrame::RunWarnStoneOfsDlg() { return WARN_STONE_OFS_START; }
int TNullWorkFrame::RunSwToolAdjDlg(int32_t, double) { return IDCANCEL; }
int TNullWorkFrame::RunMillRunSelWarn() { return IDNO; }
int TNullWorkFrame::RunMillWZeroStartWarn() { return IDCANCEL; }

IWorkFrame& WorkFrame() {
  static TNullWorkFrame quiet;
  return gWorkFrame ? *gWorkFrame : quiet;
}

void SetWorkFrame(IWorkFrame* frame) { gWorkFrame = frame; }
