/*
 * Ties one modal colour dialog to a single TMtColor, which holds the value while every control is
 * only a view of it. A user action goes to a TMtColor method first, and UpdateControls then writes
 * the result back into the groups of controls its bits name. The Updating flag is raised during
 * those writes, so that a control changed by code is not taken for one changed by the user. The
 * red, green and blue parts act while they are typed, the code only when its edit loses the focus.
 */
#include "materials/ui/mt_color_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "common/frame/ui_services.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "materials/ui/mt_dlg_texts.h"

namespace {

constexpr int kMtColorPartStep = 1;
constexpr int kMtColorPartCtrlStep = 8;

}  // namespace

// Reads the colour from the dialog at each paint, so a repaint is all the swatch needs after a
// change. The switched-off look is a 4-pixel grey frame with both diagonals.
void CImgMtcColor::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = width(), h = height();
  if (Dialog.Value().Active()) {
    p.fillRect(rect(), QColor::fromRgba(Dialog.Value().SwatchColor()));
    return;
  }
  p.fillRect(rect(), QColor::fromRgba(0xFFD3D3D3u));
  p.setPen(QPen(QColor::fromRgba(0xFFA9A9A9u), 4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0, 0, w - 1, h - 1));
  p.drawLine(QPointF(0, 0), QPointF(w - 1, h - 1));
  p.drawLine(QPointF(0, h - 1), QPointF(w - 1, 0));
}

// Fills the controls before any handler is connected: adding the first row to an empty QComboBox
// already makes it current, and that must not count as a choice.
CDlgMtColor::CDlgMtColor(QWidget* parent, uint32_t color) : QDialog(parent), Color(color) {
  Numbered(this, MTCOL_DLG_ID);
  setWindowTitle(LoadQStr(STR_MTD_COLOR_CAPTION));
  setFont(QFont("Arial", 9));
  setModal(true);
  auto* grid = new QGridLayout(this);
  Active = Numbered(new QCheckBox(LoadQStr(STR_MTD_COLOR_ACTIVE), this), MTCOL_ACTIVE);
  grid->addWidget(Active, 0, 0, 1, 2);
  grid->addWidget(new QLabel(LoadQStr(STR_MTD_CODE), this), 1, 0);
  Code = Numbered(new QLineEdit(this), MTCOL_CODE_EDIT);
  grid->addWidget(Code, 1, 1);
  const int partIds[3] = {MTCOL_RED, MTCOL_GREEN, MTCOL_BLUE};
  const int partLabels[3] = {STR_MTD_RED, STR_MTD_GREEN, STR_MTD_BLUE};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(LoadQStr(partLabels[i]), this), 2 + i, 0);
    Parts[static_cast<size_t>(i)] = Numbered(new CLstEdit(this), partIds[i]);
    Parts[static_cast<size_t>(i)]->SetParams(NUMEDIT_STEP_KEYS, 0, 255, kMtColorPartStep,
                                             kMtColorPartCtrlStep, "%d");
    grid->addWidget(Parts[static_cast<size_t>(i)], 2 + i, 1);
  }
  Swatch = Numbered(new CImgMtcColor(this, *this), MTCOL_SWATCH_ID);
  Swatch->setMinimumSize(64, 64);
  grid->addWidget(Swatch, 0, 2, 5, 1);
  grid->addWidget(new QLabel(LoadQStr(STR_MTD_PREDEFINED), this), 5, 0);
  Rows = Numbered(new QComboBox(this), MTCOL_LIST);
  for (int row = 0; row < MT_COLOR_ROWS; ++row)
    Rows->addItem(QString::fromStdString(MaterialColorName(row)));
  grid->addWidget(Rows, 5, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  auto* ok = Numbered(new QPushButton(LoadQStr(STR_MTD_OK), this), IDOK);
  auto* cancel = Numbered(new QPushButton(LoadQStr(STR_MTD_CANCEL), this), IDCANCEL);
  ok->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 6, 0, 1, 3);

  UpdateControls(MTCOL_ALL);

  // Uses clicked, not toggled: the setChecked in UpdateControls emits no clicked, so the colour is
  // switched once per user click.
  connect(Active, &QCheckBox::clicked, this, [this] {
    Color.ToggleActive();
    UpdateControls(MTCOL_ALL);
  });
  for (CLstEdit* part : Parts) {
    connect(part, &QLineEdit::textChanged, this, &CDlgMtColor::OnPartChanged);
    part->installEventFilter(this);
  }
  Code->installEventFilter(this);
  connect(Rows, &QComboBox::currentIndexChanged, this, &CDlgMtColor::OnRowChosen);
  connect(ok, &QPushButton::clicked, this, &CDlgMtColor::accept);
  connect(cancel, &QPushButton::clicked, this, &CDlgMtColor::reject);
}

// Restores the flag it found instead of clearing it, so a call made from OnRowChosen, which has
// raised the flag itself, leaves the guard up for its caller.
void CDlgMtColor::UpdateControls(int bits) {
  const bool was = Updating;
  Updating = true;
  if (bits & MTCOL_RGB) {
    for (int i = 0; i < 3; ++i) {
      CLstEdit* part = Parts[static_cast<size_t>(i)];
      part->setText(QString::fromStdString(Color.PartText(i)));
      part->setEnabled(Color.Active());
    }
    Active->setChecked(Color.Active());
  }
  if (bits & MTCOL_CODE) {
    Code->setText(QString::fromStdString(Color.CodeText()));
    Code->setEnabled(Color.Active());
  }
  if (bits & MTCOL_SWATCH) {
    Swatch->repaint();
    // The list moves only when FollowRow allows it; otherwise it keeps the row it shows.
    if (Color.FollowRow()) Rows->setCurrentIndex(Color.Row());
  }
  Updating = was;
}

// Refreshes the swatch and the code but not the parts, since rewriting the edit being typed in
// would disturb its cursor. When TakeParts returns false nothing is redrawn.
void CDlgMtColor::OnPartChanged() {
  if (Updating) return;
  if (Color.TakeParts(Parts[0]->text().toStdString(), Parts[1]->text().toStdString(),
                      Parts[2]->text().toStdString()))
    UpdateControls(MTCOL_SWATCH | MTCOL_CODE);
}

// A refused choice puts the list back on the colour's own row. That happens under the flag, or the
// index change would enter here again.
void CDlgMtColor::OnRowChosen(int row) {
  if (Updating || row == Color.Row()) return;
  Updating = true;
  if (Color.ChooseRow(row))
    UpdateControls(MTCOL_ALL);
  else
    Rows->setCurrentIndex(Color.Row());
  Updating = false;
}

// Leaving the code edit rewrites all the controls, so the edit then shows the code as TMtColor now
// holds it. Leaving a part replaces its text by what LeavePart returns; the flag is down there, so
// a changed text passes through OnPartChanged like typing. The event still goes to the base class.
bool CDlgMtColor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == Code) {
      Color.TakeCode(Code->text().toStdString());
      Updating = true;
      UpdateControls(MTCOL_ALL);
      Updating = false;
    }
    for (int i = 0; i < 3; ++i) {
      CLstEdit* part = Parts[static_cast<size_t>(i)];
      if (watched == part && part->isEnabled())
        part->setText(QString::fromStdString(Color.LeavePart(i, part->text().toStdString())));
    }
  }
  return QDialog::eventFilter(watched, event);
}
