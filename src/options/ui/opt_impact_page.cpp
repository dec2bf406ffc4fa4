/*
 * Edits the impact engraving settings in XOptionsEdit, with the conversion between options and
 * texts left to functions outside the dialog. ImpactPageFill makes a TPageState that FillControls
 * shows; on OK, ReadPageState collects the controls and ReadImpactPage checks them and stores
 * them. New speed and frequency limits also go to XOptions, and CorrectGroups can still keep the
 * page open. Controls are looked up by their number as object name, so they must exist before the
 * first fill.
 */
#include "options/ui/opt_impact_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/light_button.h"
#include "common/ui/numbered_widget.h"
#include "common/units/units.h"
#include "link/worker/work_thread.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/impact_page_fields.h"
#include "options/material_speed_clamp.h"
#include "options/opt_page_format.h"
#include "options/step_divider_choice.h"
#include "options/ui/opt_page_table.h"
#include "options/ui/page_rows.h"
#include "options/ui/tool_divider_menu.h"

namespace {

constexpr int kImpactTemplate = 966, kImpactResetId = 7;
// Indexed by axis, 0 to 2 for X, Y and Z, in the same order as the steps in OnDivider.
constexpr int kImpactDividers[3] = {IDC_IMPACT_DIV_X, IDC_IMPACT_DIV_Y, IDC_IMPACT_DIV_Z};
// Bits of the page's word that mark the maximum speed and frequency.
constexpr int32_t kImpactLimitBits = 0x8 | 0x10;

}  // namespace

COptImpactDlg::COptImpactDlg(CDlgOptions& options)
    : COptPage(options, kImpactTemplate, OPTDIF_IMPACT) {
  setWindowTitle("Impact engraving options");
  const bool in = Inches();
  auto* top = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  top->addLayout(g);
  int row = 0;
  AddEditRow(g, row++, IDC_IMPACT_VMAX, "Max. X speed:", in ? "inch/min" : "mm/min");
  AddEditRow(g, row++, IDC_IMPACT_FMAX, "Max frequency:", "Hz");
  AddEditRow(g, row++, IDC_IMPACT_MARK_FMAX, "Max marking freq.:", "Hz");
  AddEditRow(g, row++, IDC_IMPACT_RAMP, "Accel. standard:", "mm");
  AddEditRow(g, row++, IDC_IMPACT_RAMP_TURBO, "Accel. turbo:", "mm");
  g->addWidget(NewLabel(this, "Magnet check:", IDC_IMPACT_MG_CHECK_LABEL), row, 0);
  auto* check = Numbered(new QComboBox(this), IDC_IMPACT_MG_CHECK);
  check->addItems({"Yes", "No"});
  g->addWidget(check, row++, 1);
  AddEditRow(g, row++, IDC_IMPACT_MG_FILTER, "Magnet/filter:");
  g->addWidget(NewLabel(this, "Fopt:"), row, 0);
  auto* fopt = Numbered(new QPlainTextEdit(this), IDC_IMPACT_FOPT);
  fopt->setFixedHeight(fopt->fontMetrics().lineSpacing() * 4);
  g->addWidget(fopt, row, 1);
  g->addWidget(NewLabel(this, "Hz"), row++, 2);
  g->addWidget(NewLabel(this, "Step divider:"), row, 0);
  auto* dividers = new QHBoxLayout;
  for (int axis = 0; axis < 3; ++axis) {
    auto* b = Numbered(new CLightButton(this), kImpactDividers[axis]);
    b->SetFontWeight(400);
    b->setMinimumWidth(56);
    dividers->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, axis] { OnDivider(axis); });
  }
  g->addLayout(dividers, row++, 1, 1, 2);
  auto* ld = Numbered(new QCheckBox("Level control by laser sensor", this), IDC_IMPACT_LD_LEVEL);
  g->addWidget(ld, row++, 0, 1, 3);
  ld->hide();
  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  connect(AddButtons(buttons, kImpactResetId), &QPushButton::clicked, this,
          &COptImpactDlg::OnReset);

  // The fastest speed the shortest ramp period allows, even when the page is then cancelled.
  LimitFeedToAccel(XOptionsEdit.VMax, XOptionsEdit);
  // The edits are set up from XOptionsEdit after its speed has been limited, and before
  // FillControls writes the texts into them.
  for (const TPageEdit& e : ImpactPageEdits(XOptionsEdit, in))
    ApplyPageEdit(findChild<CLstEdit*>(QString::number(e.Control)), e);
  FillControls();
  PaintPageMarks(this, ImpactPageMarks(), DifBits(), HighlightColor());
}

void COptImpactDlg::FillControls() {
  const TOptions& o = XOptionsEdit;
  const TPageState s = ImpactPageFill(o, Inches());
  // The maximum speed is written only when its text changes, so its cursor stays.
  auto* vmax = findChild<QLineEdit*>(QString::number(IDC_IMPACT_VMAX));
  const QString speed = QString::fromStdString(s.Text(IDC_IMPACT_VMAX));
  TPageState rest = s;
  // Taking the entry out leaves the control alone; accept uses the same way to rewrite a single
  // field.
  if (vmax->text() == speed) rest.Texts.erase(IDC_IMPACT_VMAX);
  ShowPageState(this, rest);
  // The divider buttons are not part of the page state, so their texts are made here from
  // HStepImpact.
  for (int axis = 0; axis < 3; ++axis) {
    findChild<CLightButton*>(QString::number(kImpactDividers[axis]))
        ->SetText(QString::fromStdString(DividerText(axis, o.HStepImpact)));
  }
}

void COptImpactDlg::OnDivider(int axis) {
  TOptions& o = XOptionsEdit;
  // The motor step is picked by axis, so axis 1 passes StepY along with the impact dividers and
  // HStep.
  const int steps[3] = {o.StepX, o.StepY, o.StepZ};
  ChooseToolDivider(this, findChild<CLightButton*>(QString::number(kImpactDividers[axis])), axis,
                    o.BoardIC, o.DriveIC, steps[axis], o.HStepImpact, o.HStep);
}

// Works in a fixed order: read and check the fields, pass on the new limits, clamp the material
// speed, correct the group, close. The early returns keep the page open with the user's other
// entries in place or the corrected values shown.
void COptImpactDlg::accept() {
  TOptions& o = XOptionsEdit;
  const TPageRefusal r = ReadImpactPage(o, ReadPageState(this), Inches());
  // Tested before the general refusal because this one has a corrected value to show instead of a
  // range to report.
  if (r.Message == MSG_RAMP_FIXED) {
    // The corrected ramp is stored already: a second OK passes.
    ShowPageState(this, [&] {
      // The state holds the corrected field alone, so the texts typed into the others are not
      // touched.
      TPageState s;
      s.Texts[r.Control] = ImpactPageFill(o, Inches()).Text(r.Control);
      return s;
    }());
    ErrorWinId(MSG_RAMP_FIXED, STR_CAPTION_WARNING);
    findChild<QWidget*>(QString::number(r.Control))->setFocus();
    return;
  }
  if (r) {
    Refuse(findChild<QWidget*>(QString::number(r.Control)), r.RangeMin, r.RangeMax);
    return;
  }
  bool copied = false;
  // The live limits are written only when one differs, and both under the lock, so that other
  // holders of WorkLock see them change as a pair. The flag is needed because after the copy the
  // values no longer differ.
  if (o.VMax != XOptions.VMax || o.FMax != XOptions.FMax) {
    std::lock_guard lock(gWorkThread.WorkLock);
    XOptions.VMax = o.VMax;
    XOptions.FMax = o.FMax;
    copied = true;
  }
  // The limit bits together are 0x18. A page word of 0x10 therefore leads to the clamp even when
  // the limits in XOptions were already equal.
  if (copied || (DifBits() & kImpactLimitBits) != 0) ClampCurMaterialSpeed(o);
  // True means that values were corrected: the page shows them and stays open, so the user sees
  // the change before pressing OK again.
  if (CorrectGroups(o, OG_IMPACT)) {
    FillControls();
    return;
  }
  COptPage::accept();
}

void COptImpactDlg::OnReset() {
  if (!AskReset()) return;
  TOptions& o = XOptionsEdit;
  SetCfgGroupDefaults(o, OG_IMPACT);
  // The shift difference is worked out from HStep and HStepImpact, so it has to follow the
  // defaults, which may have changed the dividers. While IsLaserEngrave is set, gToolShiftDiff is
  // left alone.
  if (!o.IsLaserEngrave) GetAxisShiftDiff(o.HStep, o.HStepImpact, gToolShiftDiff);
  // The result is not needed here, since the controls are refilled in either case.
  CorrectGroups(o, OG_IMPACT);
  FillControls();
}

void OpenImpactPage(CDlgOptions& dlg) {
  COptImpactDlg page(dlg);
  page.exec();
}
