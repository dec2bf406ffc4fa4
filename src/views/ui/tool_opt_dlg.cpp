/*
 * Shows the tool settings in a dialog, working on a copy of XOptions and writing them back only
 * when OK has passed its checks. UpdateControls carries values from the copy to the widgets, and
 * ReadLength carries one field back, both while the user types and on OK. Lengths are kept as
 * integers in thousandths of a millimetre and the half angle in hundredths of a degree, while the
 * fields show millimetres and degrees. Updating is true while UpdateControls fills the widgets, so
 * that the change signals this raises are ignored.
 */
#include "views/ui/tool_opt_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "views/settings/mill_view_opts.h"

namespace {

constexpr int kToolAskReset = 260;
constexpr int kToolWrongValue = 838;
constexpr int kToolTipTooWide = 1231;
// A cylinder needs some length to be a tool.
constexpr double kMinCylinderMm = 0.1;

// The bounds are in the unit the user types, millimetres or degrees. ReadLength takes them back
// from the widget's Params, so a range is changed here and nowhere else.
CLstEdit* LengthEdit(QWidget* parent, int id, double min, double max, const char* format) {
  auto* edit = Numbered(new CLstEdit(parent), id);
  edit->SetParams(NUMEDIT_STEP_KEYS, min, max, 0.1, 1.0, format);
  return edit;
}

// A field the tool type does not use is emptied as well as disabled, so that no number seems to
// apply. The stored value is not touched and shows again when the type needs it.
void ShowOrBlank(CLstEdit* edit, bool on, const char* format, double value) {
  edit->setEnabled(on);
  edit->setText(on ? QString::asprintf(format, value) : QString());
}

}  // namespace

CDlgToolOpt::CDlgToolOpt(QWidget* parent, bool engraving)
    : QDialog(parent), Edited(XOptions), Engraving(engraving) {
  setObjectName(QString::number(TOOL_OPT_DLG_ID));
  setWindowTitle("Tool settings");
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  Type = Numbered(new QComboBox(this), TOOL_OPT_TYPE);
  // The index of an item is the value stored in Tool3D_Type, so the order must match the TOOL3D_
  // constants.
  Type->addItems({" не показывать", " конус с шариком", " конус", " цилиндр с шариком",
                  " цилиндр"});
  D = LengthEdit(this, TOOL_OPT_D, 0.1, 100.0, "%.1lf");
  R = LengthEdit(this, TOOL_OPT_R, 0.1, 100.0, "%.1lf");
  // A tip radius may be 0, a sharp cone, and it is shown to three decimals, the full precision of
  // the stored thousandths.
  RTip = LengthEdit(this, TOOL_OPT_RTIP, 0, 100.0, "%.3lf");
  HCyl = LengthEdit(this, TOOL_OPT_HCYL, 0, 100.0, "%.1lf");
  HShank = LengthEdit(this, TOOL_OPT_HSHANK, 0, 100.0, "%.1lf");
  Phi = LengthEdit(this, TOOL_OPT_PHI, 1.0, 89.0, "%.1lf");
  Brightness = Numbered(new CLstEdit(this), TOOL_OPT_BRIGHTNESS);
  CutterLength = Numbered(new QLabel(this), TOOL_OPT_CUTTER_LENGTH);
  form->addRow("Tool type", Type);
  form->addRow("Diameter, D (mm)", D);
  form->addRow("Sphere radius, R (mm)", R);
  form->addRow("Tip radius, Rt (mm)", RTip);
  form->addRow("Half angle, A (deg)", Phi);
  form->addRow("Cylinder length, C (mm)", HCyl);
  form->addRow("Shank length (mm)", HShank);
  form->addRow("Cutter length (mm)", CutterLength);
  form->addRow("Brightness (%)", Brightness);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
  auto* reset = Numbered(buttons->addButton("Reset", QDialogButtonBox::ResetRole), TOOL_OPT_RESET);
  // Keeps Qt from making Reset the button that Enter presses.
  reset->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgToolOpt::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(reset, &QPushButton::clicked, this, &CDlgToolOpt::OnReset);
  layout->addWidget(buttons);
  connect(Type, &QComboBox::currentIndexChanged, this, &CDlgToolOpt::OnTypeChange);
  for (CLstEdit* e : {D, Phi, R, HCyl, RTip})
    connect(e, &QLineEdit::textChanged, this, &CDlgToolOpt::OnEditChange);
  UpdateControls();
}

// The combo box gives -1 when nothing is selected; that and an index past the last type count as
// no tool.
int CDlgToolOpt::ComboType() const {
  const int t = Type->currentIndex();
  return t < 0 || t > TOOL3D_CYL ? TOOL3D_NONE : t;
}

// Updating must be set before the first widget changes and cleared after the last one. Without it,
// setText would call OnEditChange, which would read half-filled fields back into Edited.
void CDlgToolOpt::UpdateControls() {
  Updating = true;
  Brightness->setText(QString::number(Edited.MillFadeTool3D));
  Type->setCurrentIndex(Edited.Tool3D_Type >= 0 && Edited.Tool3D_Type <= TOOL3D_CYL
                            ? Edited.Tool3D_Type
                            : TOOL3D_NONE);
  Type->setEnabled(!Engraving);
  // Engraving blanks and disables the fields as if no tool were chosen, but Edited.Tool3D_Type
  // keeps its value.
  const int t = Engraving ? TOOL3D_NONE : Edited.Tool3D_Type;
  const bool on = t != TOOL3D_NONE;
  // A stored diameter of 6000 shows as "6.0"; a half angle of 1500 is divided by 100 instead and
  // shows as "15.0".
  ShowOrBlank(D, on, "%.1lf", Edited.Tool3D_D / 1000.0);
  ShowOrBlank(HShank, on, "%.1lf", Edited.Tool3D_Hshank / 1000.0);
  ShowOrBlank(HCyl, on, "%.1lf", Edited.Tool3D_Hcyl / 1000.0);
  ShowOrBlank(R, t == TOOL3D_CONE_BALL, "%.1lf", Edited.Tool3D_R / 1000.0);
  ShowOrBlank(RTip, t == TOOL3D_CONE, "%.3lf", Edited.Tool3D_RTip / 1000.0);
  ShowOrBlank(Phi, t == TOOL3D_CONE_BALL || t == TOOL3D_CONE, "%.1lf",
              Edited.Tool3D_Phi / 100.0);
  Brightness->setEnabled(on);
  if (!on) Brightness->clear();
  ShowCutterLength(!on);
  Updating = false;
}

void CDlgToolOpt::ShowCutterLength(bool blank) {
  CutterLength->setText(blank ? QString()
                              : QString::fromStdString(CutterLengthText(ToolShapeOf(Edited))));
}

bool CDlgToolOpt::ReadLength(CLstEdit* edit, int& value, bool withMessage) {
  double min = edit->Params().Min;
  // HCyl's own minimum is 0, since a cone or a ball end makes a tool without a cylinder. A plain
  // cylinder has nothing else, so its minimum rises to 0.1 mm.
  if (edit == HCyl && ComboType() == TOOL3D_CYL) min = kMinCylinderMm;
  // The scale turns typed units into stored ones: "6.5" in a length field becomes 6500, "15.5" in
  // the angle field 1550.
  const double scale = edit == Phi ? 100 : 1000;
  if (ParseToolLength(edit->text().toStdString(), min, edit->Params().Max, scale, value))
    return true;
  if (withMessage) {
    ErrorWinId(kToolWrongValue, STR_CAPTION_ERROR);
    edit->setFocus();
    edit->selectAll();
  }
  return false;
}

void CDlgToolOpt::OnEditChange() {
  if (Updating) return;
  const TOptions before = Edited;
  const int t = Edited.Tool3D_Type;
  bool ok = ReadLength(HCyl, Edited.Tool3D_Hcyl, false) && ReadLength(D, Edited.Tool3D_D, false);
  if (ok && (t == TOOL3D_CONE_BALL || t == TOOL3D_CONE)) {
    CLstEdit* radius = t == TOOL3D_CONE_BALL ? R : RTip;
    int& value = t == TOOL3D_CONE_BALL ? Edited.Tool3D_R : Edited.Tool3D_RTip;
    // value refers to a field of Edited, so the radius must be read before its width is compared;
    // the && chain keeps that order.
    ok = ReadLength(Phi, Edited.Tool3D_Phi, false) && ReadLength(radius, value, false) &&
         2 * value < Edited.Tool3D_D;
  }
  if (!ok) ShowCutterLength(true);
  else if (ToolValuesDiffer(before, Edited)) ShowCutterLength(false);
}

// Each type enables other fields, so the whole form is filled again. The Updating test stops the
// setCurrentIndex in UpdateControls from coming back here.
void CDlgToolOpt::OnTypeChange(int) {
  if (Updating) return;
  Edited.Tool3D_Type = ComboType();
  UpdateControls();
}

void CDlgToolOpt::OnReset() {
  // MB_DEFBUTTON2 makes No the default answer, so a hasty Enter does not reset. A Yes changes only
  // the copy; XOptions waits for OK.
  if (YesNoDialogId(kToolAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  CopyToolSettings(Edited, TOptions());
  UpdateControls();
}

// Values are gathered in a second copy, e, so that a refusal halfway leaves Edited as it was.
// Returning without QDialog::accept is what keeps the dialog open.
void CDlgToolOpt::accept() {
  TOptions e = Edited;
  if (!ParsePercent(Brightness->text().toStdString(), e.MillFadeTool3D)) {
    // Without a tool the brightness field is blank and keeps its value.
    if (Brightness->isEnabled()) {
      ErrorWinId(kToolWrongValue, STR_CAPTION_ERROR);
      Brightness->setFocus();
      Brightness->selectAll();
      return;
    }
  }
  e.Tool3D_Type = ComboType();
  // With no tool to draw, the fields are blank and must not be read; their stored values go
  // through unchanged.
  const int t = Engraving ? TOOL3D_NONE : e.Tool3D_Type;
  if (t != TOOL3D_NONE) {
    // The cylinder is read for every type: each one shows it and draws it.
    if (!ReadLength(D, e.Tool3D_D, true) || !ReadLength(HShank, e.Tool3D_Hshank, true) ||
        !ReadLength(HCyl, e.Tool3D_Hcyl, true))
      return;
    if (t == TOOL3D_CONE_BALL || t == TOOL3D_CONE) {
      CLstEdit* radius = t == TOOL3D_CONE_BALL ? R : RTip;
      int& value = t == TOOL3D_CONE_BALL ? e.Tool3D_R : e.Tool3D_RTip;
      if (!ReadLength(radius, value, true) || !ReadLength(Phi, e.Tool3D_Phi, true)) return;
      // The tip's diameter must be less than the tool's: with D at 6000, a radius of 3000 is
      // refused and 2900 passes.
      if (2 * value >= e.Tool3D_D) {
        ErrorWinId(kToolTipTooWide, STR_CAPTION_ERROR);
        radius->setFocus();
        radius->selectAll();
        return;
      }
    }
  }
  Edited = e;
  CopyToolSettings(XOptions, Edited);
  QDialog::accept();
}
