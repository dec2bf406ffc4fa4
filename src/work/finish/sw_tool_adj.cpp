/*
 * Decides what the tool-height dialog says and allows, from the tool reference and zero point kept
 * in gWorkExec. Either there is an explanation and no adjustment, or a difference text and the
 * adjustment enabled. Nothing is changed here; the caller acts on the answer.
 */
#include "work/finish/sw_tool_adj.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/display_units.h"
#include "common/units/step_units.h"
#include "common/units/unit_texts.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"

namespace {

constexpr int kFirstToolOnly = 1016;
constexpr int kNoMillingYet = 1292;
constexpr int kDifference = 2144;
constexpr int kZeroMovedQuestion = 368;
// ZToolPosWZeroZ of a new tool that has not milled yet.
constexpr int32_t kNewTool = 1000000;

}  // namespace

TSwToolAdjTexts MakeSwToolAdjTexts(int32_t measuredZ, double diffMm) {
  TSwToolAdjTexts t;
  t.Caption = LoadStr(SWTOOL_DLG_CAPTION);
  // A reference of 0 means there is no earlier tool to compare with, so diffMm has no meaning and
  // is not shown.
  if (gWorkExec.ZToolPosRef == 0) {
    t.Explain = LoadStr(kFirstToolOnly);
    return t;
  }
  if (gWorkExec.ZToolPosWZeroZ == kNewTool) {
    t.Explain = LoadStr(kNoMillingYet);
    return t;
  }
  const std::string unit = LengthUnitText();
  const std::string diff = FormatF("%.3lf", MmToUnits(diffMm));
  t.Difference = FormatF(LoadStr(kDifference).c_str(), diff.c_str(), unit.c_str());
  // measuredZ is in steps and goes through millimetres to the display unit; diffMm is already in
  // millimetres.
  AppendF(t.Difference, " (z = %.3lf %s)", MmToUnits(StepsToMm(measuredZ, 2)), unit.c_str());
  t.AdjustEnabled = true;
  return t;
}

bool ConfirmSwToolAdjust() {
  if (gWorkExec.ZToolPosWZeroZ == WorkFrame().GetWZero().Z) return true;
  return YesNoDialogId(kZeroMovedQuestion, STR_CAPTION_WARNING,
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
