/*
 * Holds the dialog's decisions, with XOptions carrying the two workpiece choices from one opening
 * to the next. Opening fills the view from them, Yes writes them back, and No only decides whether
 * the dialog may end.
 */
#include "trace/icont/save_icont_dlg_logic.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "trace/icont/icont_record.h"

namespace {

constexpr int kMsgSelfCrossing = 1198;
constexpr int kAskContourLost = 1199;
// A contour of more points than this is worth the question before it is dropped.
constexpr size_t kIContLossPoints = 2;

}  // namespace

const char* const kSaveIContCaption = "Save contour and exit";
const char* const kSaveIContQuestion = "Save contour to file?";
const char* const kSaveIContNote =
    "\"Yes\" - save and exit setting contour\n\"No\" - exit without saving contour";
const char* const kSaveIContAsWorkpiece = "Use contour as workpiece border";
const char* const kSaveIContShiftLT = "Move to workiece left-top corner";

TSaveIContDlgView OpenSaveIContDlg(bool offer, bool disableYes) {
  TSaveIContDlgView v;
  v.YesEnabled = !disableYes;
  v.Note = kSaveIContNote;
  v.ShowBoxes = offer;
  if (!offer) return v;
  if (gICont && gICont->Cross >= 0) {
    v.Note = LoadStr(kMsgSelfCrossing);
    // Cleared before the option is read into the view below, so the box opens unticked as well as
    // disabled.
    XOptions.IsSetIContAsWorkpiece = 0;
    v.AsWorkpieceEnabled = false;
  }
  v.AsWorkpiece = XOptions.IsSetIContAsWorkpiece != 0;
  v.ShiftLT = XOptions.IsShiftToWpzLT != 0;
  return v;
}

void SaveIContDlgYes(bool offer, bool asWorkpiece, bool shiftLT) {
  if (!offer) return;
  XOptions.IsSetIContAsWorkpiece = asWorkpiece ? 1 : 0;
  XOptions.IsShiftToWpzLT = shiftLT ? 1 : 0;
}

bool SaveIContDlgNo() {
  // Without an input contour, or with at most two points, there is no question; three points are
  // enough to ask.
  if (!gICont || gICont->Points.size() <= kIContLossPoints) return true;
  // The second button is the default, so pressing Enter at once answers No and keeps the contour.
  return YesNoDialogId(kAskContourLost, STR_CAPTION_WARNING,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
