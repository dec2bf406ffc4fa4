/*
 * Edits the deep-dive settings of an options record that the caller passes by reference. On
 * opening, the record becomes a TZLimForm and the form fills the controls; on OK the controls
 * become a form again and StoreZLimForm decides whether it goes into the record. The unit is read
 * once, at construction, and the same flag serves the depth's range, its unit label and both
 * conversions, so shown and parsed numbers agree.
 */
#include "toolpath/ui/dlg_mill_zlim.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "common/ui/ok_cancel_reset.h"

CDlgMillZLim::CDlgMillZLim(TOptions& edited, QWidget* parent)
    : QDialog(parent), Edited(edited), Inches(edited.IsInches != 0) {
  setObjectName(QString::number(ZLIM_DLG_ID));
  setWindowTitle("Deep dive check parameters");
  setFont(QFont("Arial", 9));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  auto* depthRow = new QHBoxLayout;
  Depth = Numbered(new CLstEdit(this), ZLIM_DEPTH_EDIT);
  const TNumberEditParams p = ZLimDepthParams(Inches);
  Depth->SetParams(p.Options, p.Min, p.Max, p.Step, p.CtrlStep, p.Format);
  depthRow->addWidget(new QLabel("Depth:", this));
  depthRow->addWidget(Depth);
  depthRow->addWidget(new QLabel(QString::fromStdString(ZLimDepthUnit(Inches)), this));
  layout->addLayout(depthRow);

  auto* kinds = new QGroupBox("Show deep dive types:", this);
  auto* kindsLayout = new QVBoxLayout(kinds);
  ShowDy = Numbered(new QCheckBox("1. Next line Y moves", kinds), ZLIM_SHOW_DY);
  ShowXLine = Numbered(new QCheckBox("2. Line passes", kinds), ZLIM_SHOW_XLINE);
  ShowBreak = Numbered(new QCheckBox("3. Single lines", kinds), ZLIM_SHOW_BREAK);
  for (QCheckBox* box : {ShowDy, ShowXLine, ShowBreak}) kindsLayout->addWidget(box);
  layout->addWidget(kinds);

  AddOkCancelResetRow(this, layout, ZLIM_RESET, [this] { OnReset(); });

  // Comes last because it writes through the edit and checkbox pointers set above.
  FillControls();
}

void CDlgMillZLim::FillControls() {
  const TZLimForm form = ZLimFormFrom(Edited, Inches);
  Depth->setText(QString::fromStdString(form.Depth));
  ShowDy->setChecked(form.ShowDy);
  ShowXLine->setChecked(form.ShowXLine);
  ShowBreak->setChecked(form.ShowBreak);
}

TZLimForm CDlgMillZLim::ReadForm() const {
  TZLimForm form;
  form.Depth = Depth->text().toStdString();
  form.ShowDy = ShowDy->isChecked();
  form.ShowXLine = ShowXLine->isChecked();
  form.ShowBreak = ShowBreak->isChecked();
  return form;
}

void CDlgMillZLim::OnReset() {
  // The reset works on the record itself, so the controls are refilled from it, and only when it
  // reports true; otherwise the operator's entries stay as typed.
  if (ResetZLim(Edited)) FillControls();
}

void CDlgMillZLim::accept() {
  switch (StoreZLimForm(ReadForm(), Inches, Edited)) {
    case TZLimStore::Stored: QDialog::accept(); return;
    case TZLimStore::WrongDepth:
      Depth->setFocus();
      Depth->selectAll();
      return;
    // The dialog stays open and the focus is left where it is.
    case TZLimStore::NoKind: return;
  }
}
