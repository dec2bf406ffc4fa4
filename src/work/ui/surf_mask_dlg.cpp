/*
 * Edits the two mask values and keeps a worker computing the mask from them. A text that is taken
 * restarts the worker on gRelief; a 300 ms timer collects a finished result, puts it into the
 * relief and tells the owner through Applied. Closing stops the timer but not the worker, which
 * the owner stops once the dialog has finished.
 */
#include "work/ui/surf_mask_dlg.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "surface/relief/relief.h"
#include "surface/relief/surf_mask_worker.h"
#include "work/relief_panel/surf_mask_values.h"

namespace {

constexpr int kMaskTimerMs = 300;
constexpr int kClearId = 3, kExitId = 2;

}  // namespace

CSurfMaskDlg::CSurfMaskDlg(QWidget* frame, std::function<void()> applied)
    : QDialog(frame), Applied(std::move(applied)) {
  setWindowTitle("Mask");
  setModal(false);
  auto* layout = new QGridLayout(this);
  Angle = Numbered(new CLstEdit(this), IDC_MASK_ANGLE);
  Range = Numbered(new CLstEdit(this), IDC_MASK_RANGE);
  Angle->SetParams(NUMEDIT_STEP_KEYS, 0, 90, 1, 1, "%.1lf");
  Range->SetParams(NUMEDIT_STEP_KEYS, 1, 100, 1, 1, "%.0lf");
  // Filled before textChanged is connected, so this does not start the worker; the single start
  // comes at the end of the constructor.
  Angle->setText(QString::fromStdString(FormatMaskAngle()));
  Range->setText(QString::fromStdString(FormatMaskRange()));
  layout->addWidget(new QLabel("Angle:", this), 0, 0);
  layout->addWidget(Angle, 0, 1);
  layout->addWidget(new QLabel("degree", this), 0, 2);
  layout->addWidget(new QLabel("Range:", this), 1, 0);
  layout->addWidget(Range, 1, 1);
  layout->addWidget(new QLabel("pixel", this), 1, 2);
  auto* clear = Numbered(new QPushButton("Clear", this), kClearId);
  auto* exit = Numbered(new QPushButton("Exit", this), kExitId);
  clear->setAutoDefault(false);
  exit->setAutoDefault(false);
  layout->addWidget(clear, 2, 0);
  layout->addWidget(exit, 2, 2);
  connect(clear, &QPushButton::clicked, this, &CSurfMaskDlg::OnClear);
  connect(exit, &QPushButton::clicked, this, &QDialog::close);
  // Typing takes the value but leaves the text alone; only editingFinished, connected below,
  // rewrites it.
  connect(Angle, &QLineEdit::textChanged, this, [this] { TakeEdit(IDC_MASK_ANGLE, false); });
  connect(Range, &QLineEdit::textChanged, this, [this] { TakeEdit(IDC_MASK_RANGE, false); });
  connect(Angle, &QLineEdit::editingFinished, this, [this] { TakeEdit(IDC_MASK_ANGLE, true); });
  connect(Range, &QLineEdit::editingFinished, this, [this] { TakeEdit(IDC_MASK_RANGE, true); });
  Timer104 = new QTimer(this);
  Timer104->setInterval(kMaskTimerMs);
  // The timer fires in the dialog's own thread, so the relief and the views are updated there and
  // not from the worker.
  connect(Timer104, &QTimer::timeout, this, [this] { ApplyResult(); });
  Timer104->start();
  PlaceDialogOnFrame(this);
  // The mask for the stored angle and range is computed at once, without waiting for an edit.
  StartSurfMaskThread(gRelief);
}

bool CSurfMaskDlg::ApplyResult() {
  if (!ApplySurfMaskResult(gRelief)) return false;
  if (Applied) Applied();
  return true;
}

// Both edits come through here. With reformat false the box is not touched, so a half-typed number
// is not rewritten under the cursor; with reformat true the stored value replaces a refused or
// differently written text.
void CSurfMaskDlg::TakeEdit(int controlId, bool reformat) {
  CLstEdit* box = controlId == IDC_MASK_ANGLE ? Angle : Range;
  const std::string text = box->text().toStdString();
  const bool taken = controlId == IDC_MASK_ANGLE ? TakeMaskAngleText(text) : TakeMaskRangeText(text);
  if (taken) StartSurfMaskThread(gRelief);
  if (!reformat) return;
  const QString shown = QString::fromStdString(controlId == IDC_MASK_ANGLE ? FormatMaskAngle() : FormatMaskRange());
  if (box->text() != shown) {
    // Unblocked, setText would send textChanged and come back into this method.
    const QSignalBlocker quiet(box);
    box->setText(shown);
  }
}

void CSurfMaskDlg::OnClear() {
  // When it answers false, neither the box is rewritten nor the worker restarted.
  if (!ClearMaskAngle()) return;
  {
    // Keeps the new text from starting the worker through textChanged; it is started once, below.
    const QSignalBlocker quiet(Angle);
    Angle->setText(QString::fromStdString(FormatMaskAngle()));
  }
  StartSurfMaskThread(gRelief);
}

void CSurfMaskDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (Angle->hasFocus()) TakeEdit(IDC_MASK_ANGLE, true);
    if (Range->hasFocus()) TakeEdit(IDC_MASK_RANGE, true);
    // Enter ends here and is not handed to QDialog, so it only takes the focused edit's text.
    return;
  }
  QDialog::keyPressEvent(event);
}

void CSurfMaskDlg::closeEvent(QCloseEvent* event) {
  // Stopped before the base class closes the dialog, because finished follows from that, and there
  // the panel stops the worker and takes the last result itself.
  Timer104->stop();
  QDialog::closeEvent(event);
}
