/*
 * Keeps six number edits, width and height in three kinds of unit, in step while the user types,
 * and leaves the arithmetic to Calc. Typed text goes through Calc.Follow, which gives a size pair
 * that ShowFollowers writes into the other edits. Only Commit, on loss of focus or on OK, makes
 * such a pair the new size with SetNew. Pending holds the edits typed in but not yet committed, in
 * typing order, so that accept can replay them. Texts the dialog writes itself are set with
 * signals blocked, so they don't come back as typing.
 */
#include "document/ui/img_size_dlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <initializer_list>

#include "common/frame/message_boxes.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "document/ui/name_dlg_texts.h"
#include "document/ui/picture_dlg_texts.h"

namespace {

constexpr int IMGSIZE_MSG_WRONG_VALUE = 838;  // "Wrong value, please correct"

// Most labels made here are not kept in a member: the number given is how SetDlgItemTextIfChanged
// reaches them later.
QLabel* IszLabel(QWidget* parent, int id, const QString& text = {}) {
  return Numbered(new QLabel(text, parent), id);
}

QString IszQ(const std::string& text) { return QString::fromStdString(text); }

// Sets the edit's text as the program shows it, which the edit must not take as typing.
void IszSetEditText(QLineEdit* edit, const QString& text) {
  // Without the blocker, setText would emit textChanged, and an edit holding the focus would start
  // another round of followers from a text the user did not type.
  const QSignalBlocker quiet(edit);
  edit->setText(text);
}

}  // namespace

// The controls must exist before the sizes are shown, since both Show calls write into them. The
// first fill is forced because the edits have no text of the program's yet.
CDlgImgSize::CDlgImgSize(QWidget* parent, const TLayer& layer, int slot)
    : QDialog(parent), Calc(layer, slot) {
  setObjectName("160");
  setWindowTitle(LoadQStr(STR_IMGSIZE_CAPTION));
  setModal(true);
  BuildControls();
  ShowOldSizes();
  ShowAllEdits(true);
  EnableUnitsPair();
  CircleButton->setEnabled(Calc.CanCircle());
  // This comes after EnableUnitsPair because Qt gives no focus to a disabled widget, and the width
  // edit of the chosen kind is enabled only there.
  for (const TSizeEdit& e : Edits) {
    if (e.Kind == Calc.UnitsMode() && e.Dim == IMGSIZE_WIDTH) e.Edit->setFocus();
  }
}

// The grid has the old sizes in rows 1 to 3, the headings of the new ones in row 4, the edits in
// rows 5 and 6, and the choices below. Signals of the choices are connected last, so setting their
// first state runs no handler.
void CDlgImgSize::BuildControls() {
  const bool vector = Calc.IsVector();
  const bool inches = Calc.IsInches();
  auto* grid = new QGridLayout;

  Basis = Numbered(new QComboBox(this), IDC_BASIS);
  Basis->addItem(LoadQStr(STR_BASIS_IMAGE));
  Basis->addItem(LoadQStr(STR_BASIS_WORK_REGION));
  // The item order must match the basis values of Calc: the index is set from Calc.Basis() here
  // and handed unchanged to LoadSizes in OnBasisChanged.
  Basis->setCurrentIndex(Calc.Basis());
  Basis->setEnabled(Calc.HasWorkRegion());
  grid->addWidget(Basis, 0, 0, 1, 3);

  const QString unit = IszQ(Calc.UnitName());
  const QString noSize = IszQ(FormatF(LoadStr(STR_IMGSIZE_FILE_SIZE).c_str(), 0));
  grid->addWidget(new QLabel(LoadQStr(STR_WIDTH_LABEL), this), 1, 0);
  grid->addWidget(new QLabel(LoadQStr(STR_HEIGHT_LABEL), this), 2, 0);
  QLabel* oldPix[] = {IszLabel(this, IDC_OLD_WIDTH_PIX), IszLabel(this, IDC_OLD_HEIGHT_PIX)};
  QLabel* oldPixLabel = IszLabel(this, IDC_OLD_PIX_LABEL, LoadQStr(STR_PIXELS));
  grid->addWidget(oldPix[0], 1, 1);
  grid->addWidget(oldPix[1], 2, 1);
  grid->addWidget(oldPixLabel, 1, 2);
  grid->addWidget(IszLabel(this, IDC_OLD_WIDTH_UNITS), 1, 3);
  grid->addWidget(IszLabel(this, IDC_OLD_HEIGHT_UNITS), 2, 3);
  grid->addWidget(IszLabel(this, IDC_OLD_UNIT_NAME, unit), 1, 4);
  grid->addWidget(IszLabel(this, IDC_OLD_FILE_SIZE, noSize), 3, 1, 1, 2);

  // Read as ids[kind][dim], so the rows must keep the order of the kind values and the columns
  // that of the dimension values.
  const int ids[3][2] = {{IDC_WIDTH_PIX, IDC_HEIGHT_PIX},
                         {IDC_WIDTH_UNITS, IDC_HEIGHT_UNITS},
                         {IDC_WIDTH_PERCENT, IDC_HEIGHT_PERCENT}};
  size_t n = 0;
  for (int kind : {IMGSIZE_PIXELS, IMGSIZE_UNITS, IMGSIZE_PERCENT}) {
    for (int dim : {IMGSIZE_WIDTH, IMGSIZE_HEIGHT}) {
      auto* edit = Numbered(new CLstEdit(this), ids[kind][dim]);
      if (kind == IMGSIZE_PIXELS)
        edit->SetParams(NUMEDIT_STEP_KEYS, 1, 30000, 1, 10, "%.0f");
      else if (kind == IMGSIZE_PERCENT)
        edit->SetParams(NUMEDIT_STEP_KEYS, 0.1, 10000, 1, 10, "%.1f");
      else if (inches)
        edit->SetParams(NUMEDIT_STEP_KEYS, 0.05, 100, 0.1, 1, "%.3lf");
      else
        edit->SetParams(NUMEDIT_STEP_KEYS, 1, 10000, 1, 10, "%.2lf");
      Edits[n] = {edit, kind, dim};
      // Each lambda takes its own copy of the finished entry, since the loop variables are gone by
      // the time a signal arrives.
      const TSizeEdit entry = Edits[n];
      // Qt emits textChanged for changes made by setText too, but textEdited only for the user's
      // own editing. Only the second handler may therefore put the edit into Pending.
      connect(edit, &QLineEdit::textChanged, this, [this, entry] { OnTextChanged(entry); });
      connect(edit, &QLineEdit::textEdited, this, [this, entry] { OnTextEdited(entry); });
      edit->installEventFilter(this);
      // For the height in percent (kind 2, dimension 1) this gives row 6, column 5, next to its
      // percent sign in column 6.
      grid->addWidget(edit, 5 + dim, 1 + 2 * kind);
      ++n;
    }
  }
  grid->addWidget(new QLabel(LoadQStr(STR_WIDTH_LABEL), this), 5, 0);
  grid->addWidget(new QLabel(LoadQStr(STR_HEIGHT_LABEL), this), 6, 0);
  QLabel* newPixLabel = IszLabel(this, IDC_NEW_PIX_LABEL, LoadQStr(STR_PIXELS));
  QLabel* newSize = IszLabel(this, IDC_NEW_FILE_SIZE, noSize);
  grid->addWidget(newPixLabel, 4, 1);
  grid->addWidget(IszLabel(this, IDC_NEW_UNIT_NAME, unit), 4, 3);
  grid->addWidget(IszLabel(this, IDC_WIDTH_PERCENT_SIGN, LoadQStr(STR_PERCENT_SIGN)), 5, 6);
  grid->addWidget(IszLabel(this, IDC_HEIGHT_PERCENT_SIGN, LoadQStr(STR_PERCENT_SIGN)), 6, 6);
  grid->addWidget(newSize, 7, 1, 1, 2);

  Units = Numbered(new QComboBox(this), IDC_UNITS);
  if (!vector) Units->addItem(LoadQStr(STR_PIXEL));
  Units->addItem(unit);
  Units->addItem(LoadQStr(STR_PERCENT));
  // A vector layer's list has no pixel item, so its indexes are one lower than the modes: mode 1
  // (units) is index 0 there and index 1 for a raster layer. OnUnitsChanged adds the one back.
  Units->setCurrentIndex(Calc.UnitsMode() - (vector ? 1 : 0));
  grid->addWidget(Units, 8, 1, 1, 3);
  Proportional = Numbered(new QCheckBox(LoadQStr(STR_PROPORTIONAL), this), IDC_PROPORTIONAL);
  Proportional->setChecked(Calc.IsProportional());
  grid->addWidget(Proportional, 9, 1, 1, 4);

  // A drawing has no pixels: its pixel row is not shown.
  if (vector) {
    // The loop above makes the pixel kind first, so entries 0 and 1 are its width and height. They
    // stay in Edits and are still written while hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{
             oldPix[0], oldPix[1], oldPixLabel, newPixLabel, newSize, Edits[0].Edit, Edits[1].Edit})
      w->hide();
  }

  auto* ok = Numbered(new QPushButton(LoadQStr(STR_OK), this), 1);
  ok->setDefault(true);
  auto* cancel = Numbered(new QPushButton(LoadQStr(STR_CANCEL), this), 2);
  CircleButton = Numbered(new QPushButton(LoadQStr(STR_CIRCLE), this), IDC_CIRCLE);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(CircleButton);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &CDlgImgSize::accept);
  connect(cancel, &QPushButton::clicked, this, &CDlgImgSize::reject);
  connect(CircleButton, &QPushButton::clicked, this, &CDlgImgSize::OnCircle);
  // The activated signal comes only from the user's choice, not from setCurrentIndex.
  connect(Basis, qOverload<int>(&QComboBox::activated), this, &CDlgImgSize::OnBasisChanged);
  connect(Units, qOverload<int>(&QComboBox::activated), this, &CDlgImgSize::OnUnitsChanged);
  connect(Proportional, &QCheckBox::toggled, this, &CDlgImgSize::OnProportional);
}

void CDlgImgSize::ShowOldSizes() {
  SetDlgItemTextIfChanged(this, IDC_OLD_WIDTH_PIX, IszQ(Calc.OldPixelsText(IMGSIZE_WIDTH)));
  SetDlgItemTextIfChanged(this, IDC_OLD_HEIGHT_PIX, IszQ(Calc.OldPixelsText(IMGSIZE_HEIGHT)));
  SetDlgItemTextIfChanged(this, IDC_OLD_WIDTH_UNITS, IszQ(Calc.OldUnitsText(IMGSIZE_WIDTH)));
  SetDlgItemTextIfChanged(this, IDC_OLD_HEIGHT_UNITS, IszQ(Calc.OldUnitsText(IMGSIZE_HEIGHT)));
  SetDlgItemTextIfChanged(this, IDC_OLD_FILE_SIZE, IszQ(Calc.OldFileSizeText()));
}

// Works from the committed size in Calc.New(), so a differing text that was typed but not
// committed is replaced. Unless forced, a matching text is left alone, because setText moves the
// cursor to the end and drops the selection.
void CDlgImgSize::ShowAllEdits(bool forced) {
  for (const TSizeEdit& e : Edits) {
    const QString text = IszQ(Calc.ShowValue(e.Kind, e.Dim, Calc.New()[e.Dim]));
    if (forced || e.Edit->text() != text) IszSetEditText(e.Edit, text);
  }
  ShowNewFileSize(Calc.New());
}

void CDlgImgSize::ShowFollowers(const TSizeEdit& changed, const TSizePair& size) {
  for (const TSizeEdit& e : Edits) {
    // The edit being typed in is left as it is; rewriting it could reformat a half-typed number
    // and move the cursor.
    if (e.Edit == changed.Edit) continue;
    // After a change of the pixel width, the width in units and in percent follow; the three
    // height edits join them only when the size is proportional.
    if (e.Dim != changed.Dim && !Calc.IsProportional()) continue;
    const QString text = IszQ(Calc.ShowValue(e.Kind, e.Dim, size[e.Dim]));
    if (e.Edit->text() != text) IszSetEditText(e.Edit, text);
  }
  ShowNewFileSize(size);
}

void CDlgImgSize::ShowNewFileSize(const TSizePair& size) {
  if (!Calc.IsVector())
    SetDlgItemTextIfChanged(this, IDC_NEW_FILE_SIZE, IszQ(Calc.NewFileSizeText(size)));
}

void CDlgImgSize::EnableUnitsPair() {
  for (const TSizeEdit& e : Edits) e.Edit->setEnabled(e.Kind == Calc.UnitsMode());
}

void CDlgImgSize::OnTextChanged(const TSizeEdit& e) {
  // A change in an edit without the focus is not followed here; OnTextEdited covers typing in that
  // state. When both handlers run for one keystroke, the comparison in ShowFollowers keeps the
  // second from rewriting matching texts.
  if (!e.Edit->hasFocus()) return;
  ShowFollowers(e, Calc.Follow(e.Kind, e.Dim, e.Edit->text().toStdString()));
}

void CDlgImgSize::OnTextEdited(const TSizeEdit& e) {
  // Erasing before adding keeps each edit in the list once, at the place of its last change:
  // typing in width, height and width again leaves height, width.
  std::erase(Pending, e.Edit);
  Pending.push_back(e.Edit);
  ShowFollowers(e, Calc.Follow(e.Kind, e.Dim, e.Edit->text().toStdString()));
}

// Also runs when an edit loses the focus without having been typed in. Leaving Pending marks the
// text as taken, so accept doesn't replay it.
void CDlgImgSize::Commit(const TSizeEdit& e) {
  std::erase(Pending, e.Edit);
  const TSizePair size = Calc.Follow(e.Kind, e.Dim, e.Edit->text().toStdString());
  ShowFollowers(e, size);
  Calc.SetNew(size);
}

// The edits are child widgets, deleted by the base class after this class's own members, so the
// filter is taken off while Edits still exists.
CDlgImgSize::~CDlgImgSize() {
  // The edits lose the focus as they go, when nothing is left to follow them.
  for (const TSizeEdit& e : Edits) e.Edit->removeEventFilter(this);
}

bool CDlgImgSize::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (const TSizeEdit& e : Edits) {
      if (e.Edit == watched) Commit(e);
    }
  }
  // The event is passed on, not swallowed, so the edit still does its own work on losing the
  // focus.
  return QDialog::eventFilter(watched, event);
}

// LoadSizes has to come first: both Show calls read the sizes it leaves in Calc.
void CDlgImgSize::OnBasisChanged(int index) {
  Calc.LoadSizes(index);
  ShowOldSizes();
  ShowAllEdits(true);
}

// Undoes the shift of the vector list, where index 0 stands for mode 1. Only the enabled pair
// changes; the texts stay.
void CDlgImgSize::OnUnitsChanged(int index) {
  Calc.SetUnitsMode(index + (Calc.IsVector() ? 1 : 0));
  EnableUnitsPair();
}

void CDlgImgSize::OnProportional(bool on) {
  Calc.SetProportional(on);
  // Switching it off needs no new texts: both dimensions keep their values and merely stop
  // following each other.
  if (on) ShowAllEdits(false);
}

void CDlgImgSize::OnCircle() {
  Calc.Circle();
  ShowAllEdits(false);
}

void CDlgImgSize::accept() {
  // The OK button may be pressed without the edit losing the focus first, or text typed while
  // another window held the focus, when no edit lost it between two typed sizes: each edited
  // size is taken, in the order typed.
  for (const TSizeEdit& e : Edits) {
    // A focused edit that is also in Pending is left to the next loop, so that its place in the
    // typing order is kept.
    if (e.Edit->hasFocus() && std::find(Pending.begin(), Pending.end(), e.Edit) == Pending.end())
      Commit(e);
  }
  // A copy is walked because Commit erases from Pending, which would invalidate the iterators of a
  // loop over Pending itself.
  const std::vector<CLstEdit*> edited = Pending;
  for (CLstEdit* edit : edited) {
    for (const TSizeEdit& e : Edits) {
      if (e.Edit == edit) Commit(e);
    }
  }
  // Checked only after all commits, since it judges the size they leave in Calc. A wrong size
  // keeps the dialog open, and StoreChoices is not reached.
  if (!Calc.IsNewSizeValid()) {
    ErrorWinId(IMGSIZE_MSG_WRONG_VALUE, STR_CAPTION_ERROR);
    return;
  }
  Calc.StoreChoices();
  QDialog::accept();
}
