/*
 * Builds the cylinder panel: one editable diameter and three read-only values that go with it.
 * Return, leaving the field or the field's own callback leads to ApplyEdit, which passes the text
 * on and then refills the whole panel from CurrentCylValues. The panel keeps no copy of the
 * numbers, so what it shows after an edit is what is in force.
 */
#include "views/ui/cyl_dlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <mutex>

#include "common/frame/number_stepping.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "document/layers/layer_table.h"
#include "document/seams/view_services.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "views/panels/cyl_values.h"

namespace {

QLabel* CylValueLabel(QWidget* parent, int id) {
  auto* label = Numbered(new QLabel(parent), id);
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  return label;
}

}  // namespace

CCylDlg::CCylDlg() : CToolDlg(PANEL_CYLINDER, "Cylinder") {
  auto* layout = new QGridLayout(this);
  layout->addWidget(Numbered(new QLabel("Diameter:", this), IDC_CYL_DIAM_LABEL), 0, 0);
  Diameter = Numbered(new CLstEdit(this), IDC_CYL_DIAM);
  layout->addWidget(Diameter, 0, 1);
  layout->addWidget(Numbered(new QLabel("Circle length:", this), IDC_CYL_CIRCLE_LABEL), 0, 2);
  Circle = CylValueLabel(this, IDC_CYL_CIRCLE);
  layout->addWidget(Circle, 0, 3);
  layout->addWidget(Numbered(new QLabel("Step X:", this), IDC_CYL_STEP_X_LABEL), 1, 0);
  StepX = CylValueLabel(this, IDC_CYL_STEP_X);
  layout->addWidget(StepX, 1, 1);
  layout->addWidget(Numbered(new QLabel("Step Y:", this), IDC_CYL_STEP_Y_LABEL), 1, 2);
  StepY = CylValueLabel(this, IDC_CYL_STEP_Y);
  layout->addWidget(StepY, 1, 3);
  // The caption carries the unit; the base keeps it when it renews the configuration number.
  setWindowTitle("Cylinder");
  // The unit is appended to the caption, so this must follow setWindowTitle, which would overwrite
  // it.
  AppendUnitsToTitle(this);
  UpdateTitleCount();
  // The diameter limits are constants in millimetres and are divided by 25.4 for inches, so a
  // limit of 254 mm would become 10.
  const bool inches = XOptions.IsInches != 0;
  const double scale = inches ? 25.4 : 1.0;
  Diameter->SetParams(NUMEDIT_STEP_KEYS, CYL_DIAM_MIN_MM / scale, CYL_DIAM_MAX_MM / scale,
                      inches ? 0.1 : 1.0, inches ? 1.0 : 10.0, "%.3lf",
                      [this](double, double, bool, bool) {
                        // The value is applied only when ReformatEditNumber returns true;
                        // otherwise the callback leaves the cylinder alone.
                        if (ReformatEditNumber(Diameter)) ApplyEdit(IDC_CYL_DIAM);
                        return 0;
                      });
}

void CCylDlg::UpdateEnable() {
  bool busy = false;
  {
    // The lock covers just the query. The field is changed after its release, so Qt events set off
    // by disabling it don't run under the lock.
    std::lock_guard lock(gWorkThread.WorkLock);
    busy = IsWorkRunning(true);
  }
  Diameter->setEnabled(!busy && !(gLayers && gLayers->IsTransform != 0));
}

void CCylDlg::Refresh(int flags) { ShowValues(static_cast<unsigned>(flags)); }

void CCylDlg::ApplyEdit(int controlId) {
  if (controlId != IDC_CYL_DIAM) return;
  ApplyCylDiameter(Diameter->text().toStdString());
  // Refilling replaces the typed text with the diameter in force, whatever became of the entry,
  // and brings the three dependent values up to date.
  ShowValues(TOOL_REFRESH_ALL);
}

void CCylDlg::ShowValues(unsigned bits) {
  if (bits & TOOL_REFRESH_TITLE) UpdateTitleCount();
  // Anything short of the full mask stops here, so a partial refresh touches the title at most and
  // can't overwrite a number being typed.
  if (bits != TOOL_REFRESH_ALL) return;
  const TCylValues v = CurrentCylValues();
  SetDlgItemTextIfChanged(this, IDC_CYL_DIAM, QString::fromStdString(FormatCylLength(v.Diameter)));
  SetDlgItemTextIfChanged(this, IDC_CYL_CIRCLE,
                          QString::fromStdString(FormatCylLength(v.Circumference)));
  SetDlgItemTextIfChanged(this, IDC_CYL_STEP_X, QString::fromStdString(FormatCylLength(v.StepX)));
  SetDlgItemTextIfChanged(this, IDC_CYL_STEP_Y, QString::fromStdString(FormatCylLength(v.StepY)));
  ViewServices().UpdateSizeText();
}

void CCylDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QWidget* focus = focusWidget();
    // Without a focused child, or with one that has no number, the id becomes 1, which ApplyEdit
    // ignores; Return therefore applies the diameter only from its own field. The base class gets
    // the key afterwards in either case.
    const int id = focus && isAncestorOf(focus) ? ControlId(focus) : 0;
    ApplyEdit(id ? id : 1);
  }
  CToolDlg::keyPressEvent(event);
}

bool CCylDlg::eventFilter(QObject* watched, QEvent* event) {
  // Applies an entry that was typed and left without Return. The event still goes on to the base
  // filter, whose answer decides whether the field receives it.
  if (watched == Diameter && event->type() == QEvent::FocusOut) ApplyEdit(IDC_CYL_DIAM);
  return CToolDlg::eventFilter(watched, event);
}
