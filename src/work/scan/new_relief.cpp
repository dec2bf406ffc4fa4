/*
 * Clears away the old relief before a scan and makes the new one, stopping at the first question
 * that the operator declines.
 */
#include "work/scan/new_relief.h"

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "surface/relief/relief.h"
#include "work/frame/work_frame.h"
#include "work/start/laser_option_questions.h"

bool CloseReliefBeforeScan() {
  // With no open relief or no document there is nothing to close, so the scan may go on.
  if (!gRelief.IsOpen() || !gDoc) return true;
  if (!gDoc->CanCloseFrame()) return false;
  gDoc->OnNewDocument();
  return true;
}

int NewRelief() {
  if (!AskLaserSensorOn()) return 0;
  if (WorkFrame().RunNewReliefDlg() != IDOK) return 0;
  // A new relief is scanned at one step.
  XOptions.ScanOpt.SurfStepS0 = XOptions.ScanOpt.SurfStepS;
  if (!gDoc || !gDoc->OpenFile({}, OPEN_CREATE | OPEN_ASK_SAVE)) return 0;
  gRelief.PrepareScan();
  return 1;
}
