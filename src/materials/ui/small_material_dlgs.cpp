/*
 * Holds two modal dialogs built alike: number edits in a grid above a shared row of OK, Cancel and
 * Reset. Each keeps its values in Current, shows them with ShowValues and reads the edits back
 * only in accept, where a refused value gets the focus and the dialog stays open. The limits for
 * the edits and the reading rules come from small_dlg_values.h.
 */
#include "materials/ui/small_material_dlgs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/frame/ui_services.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "materials/ui/mt_dlg_texts.h"

namespace {

constexpr int kSmallDlgCtrlStep = 10;

// autoDefault is off so that Enter keeps pressing OK, not whichever button last had the focus.
QPushButton* SmallDlgButton(QHBoxLayout* row, QWidget* parent, int id, int textId) {
  auto* button = Numbered(new QPushButton(LoadQStr(textId), parent), id);
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

// OK, Cancel and the Reset button of the id, in a row at the bottom of the grid.
QPushButton* SmallDlgButtons(QDialog* dlg, QGridLayout* grid, int row, int resetId) {
  auto* buttons = new QHBoxLayout;
  QPushButton* ok = SmallDlgButton(buttons, dlg, IDOK, STR_MTD_OK);
  ok->setDefault(true);
  QPushButton* cancel = SmallDlgButton(buttons, dlg, IDCANCEL, STR_MTD_CANCEL);
  QPushButton* reset = SmallDlgButton(buttons, dlg, resetId, STR_MTD_RESET);
  grid->addLayout(buttons, row, 0, 1, 3);
  // accept is virtual, so the connection to QDialog::accept still runs the dialog's own check of
  // the values.
  QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
  // Reset is returned unconnected, since each dialog resets in its own way.
  return reset;
}

}  // namespace

// The labels, ids and edits are parallel arrays: index 0 is the brightness, index 1 the limit.
// Their order must match the assignments after the loop.
CAmpDotOptions::CAmpDotOptions(QWidget* parent, int brightness, int limit)
    : QDialog(parent), Current{brightness, limit} {
  Numbered(this, AMP_DOT_DLG_ID);
  setWindowTitle(LoadQStr(STR_MTD_AMP_DOT_CAPTION));
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* grid = new QGridLayout(this);
  const int labels[2] = {STR_MTD_BRIGHTNESS, STR_MTD_HALFTONE_LIMIT};
  const int ids[2] = {AMP_DOT_BRIGHTNESS_EDIT, AMP_DOT_LIMIT_EDIT};
  CLstEdit* edits[2] = {};
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(LoadQStr(labels[i]), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, i, 0);
    edits[i] = Numbered(new CLstEdit(this), ids[i]);
    edits[i]->SetParams(NUMEDIT_STEP_KEYS, AMP_DOT_MIN, AMP_DOT_MAX, 1, kSmallDlgCtrlStep, "%d");
    grid->addWidget(edits[i], i, 1);
    grid->addWidget(new QLabel(LoadQStr(STR_MTD_BYTE_RANGE), this), i, 2);
  }
  Brightness = edits[0];
  Limit = edits[1];
  QPushButton* reset = SmallDlgButtons(this, grid, 2, AMP_DOT_RESET_BUTTON);
  connect(reset, &QPushButton::clicked, this, &CAmpDotOptions::OnReset);
  ShowValues();
}

void CAmpDotOptions::ShowValues() {
  Brightness->setText(QString::number(Current.Brightness));
  Limit->setText(QString::number(Current.Limit));
}

// ReadAmpDotValues takes the limit before the brightness, the reverse of the rows on screen. It
// returns the control number of the edit it refuses, which picks the one to focus; any other
// result closes the dialog with OK.
void CAmpDotOptions::accept() {
  const int refused =
      ReadAmpDotValues(Limit->text().toStdString(), Brightness->text().toStdString(), Current);
  if (refused == AMP_DOT_LIMIT_EDIT) {
    Limit->setFocus();
  } else if (refused == AMP_DOT_BRIGHTNESS_EDIT) {
    Brightness->setFocus();
  } else {
    QDialog::accept();
  }
}

// When the reset is declined the edits are not rewritten, so text typed but not yet accepted
// stays.
void CAmpDotOptions::OnReset() {
  if (ResetAmpDotValues(Current)) ShowValues();
}

CDlgRasterMSz::CDlgRasterMSz(QWidget* parent, int size) : QDialog(parent), Current(size) {
  Numbered(this, RASTER_MSZ_DLG_ID);
  setWindowTitle(LoadQStr(STR_MTD_ELEMENT_CAPTION));
  setFont(QFont("Arial", 7));
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(LoadQStr(STR_MTD_SIZE), this), 0, 0);
  Edit = Numbered(new CLstEdit(this), RASTER_MSZ_EDIT);
  Edit->SetParams(NUMEDIT_STEP_KEYS, RASTER_ELEMENT_MIN, RASTER_ELEMENT_MAX, 1, kSmallDlgCtrlStep,
                  "%d");
  grid->addWidget(Edit, 0, 1);
  grid->addWidget(Numbered(new QLabel(this), RASTER_MSZ_RANGE), 0, 2);
  QPushButton* reset = SmallDlgButtons(this, grid, 1, RASTER_MSZ_RESET_BUTTON);
  // Resets without a question, and whatever was typed in the edit is replaced.
  connect(reset, &QPushButton::clicked, this, [this] {
    Current = RASTER_ELEMENT_RESET;
    ShowValues();
  });
  ShowValues();
}

// The range label is found by its control number, not by a pointer, so it needs the number given
// to it in the constructor.
void CDlgRasterMSz::ShowValues() {
  Edit->setText(QString::number(Current));
  SetDlgItemTextIfChanged(this, RASTER_MSZ_RANGE, QString::fromStdString(RasterElementRangeText()));
}

// Returning before QDialog::accept is what keeps the dialog open on a refused size.
void CDlgRasterMSz::accept() {
  if (!ReadRasterElementSize(Edit->text().toStdString(), Current)) {
    Edit->setFocus();
    return;
  }
  QDialog::accept();
}
