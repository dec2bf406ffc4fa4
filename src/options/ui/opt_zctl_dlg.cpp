/*
 * Edits the level sensor's parameter words in Params, a working copy that accept writes to
 * XOptionsEdit.ZCtl. Fill moves values from Params to the edits and ReadBack moves them back, on
 * OK and also while the user types in a field that a computed hint depends on, so the hints follow
 * the typing. Choosing a sensor kind or resetting loads new values into Params; Suppress then
 * keeps the text changes of the refill from reading half-filled fields back.
 */
#include "options/ui/opt_zctl_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "options/opt_page_format.h"
#include "options/ui/opt_page_table.h"
#include "options/zctl_fields.h"

namespace {

constexpr int kZCtlTemplate = 279, kZCtlReset = 1399;
constexpr int kZCtlChanged = 116, kZCtlAskCancelChanges = 118;

bool StoppedAt(int index, std::initializer_list<int> words) {
  return std::find(words.begin(), words.end(), index) != words.end();
}

}  // namespace

COptZCtlDlg::COptZCtlDlg(CDlgOptions& options) : COptPage(options, kZCtlTemplate, OPTDIF_ZCTL) {
  setWindowTitle("Additional settings");
  auto* top = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  const std::map<int, int> hintOf = {
      {ZW_N_ZCTL, ZCTL_SPEED_HINT}, {ZW_N_CTL, ZCTL_CTL_HINT},    {ZW_N_OUTSURF, ZCTL_OUTSURF_HINT},
      {ZW_N_OUT, ZCTL_OUT_HINT},    {ZW_Z_MOVE, ZCTL_ZMOVE_HINT}, {ZW_TH_MIN, ZCTL_THMIN_HINT}};
  // The hint column takes a numbered label, filled later, for the words in hintOf, otherwise the
  // field's fixed hint text, otherwise nothing.
  auto addField = [&](const TZCtlField& f, int row, int col) {
    Labels[f.Index] = new QLabel(f.Label, this);
    Edits[f.Index] = NewEdit(f.Control, f.Min, f.Max, f.Step, f.CtrlStep, f.ArrowFormat);
    Labels[f.Index]->setBuddy(Edits[f.Index]);
    grid->addWidget(Labels[f.Index], row, col);
    grid->addWidget(Edits[f.Index], row, col + 1);
    QLabel* hint = nullptr;
    if (const auto h = hintOf.find(f.Index); h != hintOf.end())
      hint = Hints[h->second] = Numbered(new QLabel(this), h->second);
    else if (f.Hint)
      hint = new QLabel(f.Hint, this);
    if (hint) grid->addWidget(hint, row, col + 2);
  };
  grid->addWidget(new QLabel("Level sensor", this), 0, 0);
  grid->addWidget(new QLabel("Other", this), 0, 3);
  int left = 1, right = 1;
  for (const TZCtlField& f : ZCtlFields()) {
    // Words below ZW_KIND go under the level sensor, the others to the right. The two row counters
    // are separate, and left ends at the free row that the sensor type then takes.
    if (f.Index < ZW_KIND)
      addField(f, left++, 0);
    else
      addField(f, right++, 3);
  }
  Labels[ZW_KIND] = Numbered(new QLabel("Sensor type:", this), ZCTL_KIND_LABEL);
  Kind = Numbered(new QComboBox(this), ZCTL_COMBO);
  for (const char* name : ZCtlKindNames) Kind->addItem(name);
  Labels[ZW_KIND]->setBuddy(Kind);
  grid->addWidget(Labels[ZW_KIND], left, 0);
  grid->addWidget(Kind, left, 1);
  Custom = Numbered(new QLabel(this), ZCTL_CUSTOM_LABEL);
  grid->addWidget(Custom, left, 2);
  char hint[64];
  // Gives "mm (20..500)"; the next hint becomes "mks,(4 = off)".
  std::snprintf(hint, sizeof hint, "mm (%.0lf..%.0lf)", 20.0, 500.0);
  Hints[ZCTL_ZMOVE_HINT]->setText(hint);
  std::snprintf(hint, sizeof hint, "mks,(%d = off)", 4);
  Hints[ZCTL_THMIN_HINT]->setText(hint);

  auto* column = new QVBoxLayout;
  top->addLayout(column);
  QPushButton* reset = AddButtons(column, kZCtlReset);
  column->addStretch();
  connect(reset, &QPushButton::clicked, this, &COptZCtlDlg::OnReset);
  connect(Kind, &QComboBox::activated, this, &COptZCtlDlg::OnKindChange);
  const std::pair<int, void (COptZCtlDlg::*)()> handlers[] = {
      {ZW_N_ZCTL, &COptZCtlDlg::OnNZCtl},
      {ZW_N_CTL, &COptZCtlDlg::OnNCtl},
      {ZW_N_OUT, &COptZCtlDlg::OnNOut},
      {ZW_N_OUTSURF, &COptZCtlDlg::OnNOutSurf},
      {ZW_T_REQ, &COptZCtlDlg::OnTReq}};
  for (const auto& [word, handler] : handlers)
    connect(Edits[word], &QLineEdit::textChanged, this, handler);

  std::vector<std::pair<int, QWidget*>> marks;
  for (const auto& [word, label] : Labels) marks.emplace_back(word, label);
  PaintDifferences(marks);
  Params = XOptionsEdit.ZCtl;
  Fill(true);
}

// Shows Params in the edits and renews the mark on the labels of words 0 to ZW_KIND that differ
// from the preset; later words carry no such mark. With withCombo false the combo box and the
// custom label are left alone, as after a choice of kind, when the combo box is already right.
void COptZCtlDlg::Fill(bool withCombo) {
  for (const TZCtlField& f : ZCtlFields())
    Edits[f.Index]->setText(
        QString::fromStdString(FormatZCtlField(f, Params.Val[static_cast<size_t>(f.Index)])));
  for (int word = 0; word <= ZW_KIND; ++word) {
    QLabel* label = Labels[word];
    // The label's current text is the input, so it may already carry the mark from an earlier
    // call.
    const QString text = QString::fromStdString(
        ZCtlMarkedLabel(label->text().toStdString(), ZCtlDiffersFromPreset(Params, word)));
    if (text != label->text()) label->setText(text);
  }
  if (!withCombo) return;
  Kind->setCurrentIndex(ZCtlItemOfKind(Params.Val[ZW_KIND]));
  Custom->setText((Params.Val[ZW_KIND] & ZCTL_MODIFIED_BIT)
                      ? QString::fromStdString(LoadStr(kZCtlChanged))
                      : QString());
}

// Stores the edits into Params and returns the word that was refused, or a negative number when
// there was none.
int COptZCtlDlg::ReadBack() {
  return ReadZCtlFields(Params, [this](int word) { return Edits[word]->text().toStdString(); });
}

void COptZCtlDlg::accept() {
  const int bad = ReadBack();
  if (bad >= 0) {
    // The sensor kind has a combo box and no entry in Edits, so it needs its own case.
    Refuse(bad == ZW_KIND ? static_cast<QWidget*>(Kind) : Edits[bad]);
    return;
  }
  // The custom mark depends on the values just read, so it is renewed before Params is copied.
  UpdateZCtlCustomMark(Params);
  XOptionsEdit.ZCtl = Params;
  QDialog::accept();
}

void COptZCtlDlg::OnReset() {
  if (!AskReset()) return;
  if ((Params.Val[ZW_KIND] & ZCTL_MODIFIED_BIT) &&
      YesNoDialogId(kZCtlAskCancelChanges, STR_CAPTION_WARNING,
                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  // The mask keeps only the low byte as the kind; a word of 0x102, for example, gives 2.
  SetZCtlDefaultsByKind(Params, Params.Val[ZW_KIND] & 0xFF, XOptionsEdit.Pwr);
  // Each changed text would otherwise run a hint handler, and ReadBack would overwrite new values
  // in Params with old text not yet refilled.
  Suppress = true;
  Fill(true);
  Suppress = false;
}

// The combo box has already moved when this runs, so refusing to drop custom changes has to put it
// back. InKindChange turns away a second call that arrives while the question is open.
void COptZCtlDlg::OnKindChange(int item) {
  if (InKindChange) return;
  InKindChange = true;
  if ((Params.Val[ZW_KIND] & ZCTL_MODIFIED_BIT) &&
      YesNoDialogId(kZCtlAskCancelChanges, STR_CAPTION_WARNING,
                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    Kind->setCurrentIndex(ZCtlItemOfKind(Params.Val[ZW_KIND]));
    InKindChange = false;
    return;
  }
  ApplyZCtlKindPreset(Params, ZCtlKindOfItem(item));
  Suppress = true;
  Fill(false);
  Suppress = false;
  // Fill(false) does not touch this label, and it would still speak of the changes just dropped.
  Custom->clear();
  InKindChange = false;
}

// No word has the index -2, so under Suppress the callers see no refusal and build their hints
// from Params as it stands.
int COptZCtlDlg::HintReadBack() { return Suppress ? -2 : ReadBack(); }

// The speed hint goes blank when ZW_T_REQ or ZW_N_ZCTL was refused. OnNCtl follows because its
// time is computed from ZW_N_ZCTL too.
void COptZCtlDlg::OnNZCtl() {
  const int stop = HintReadBack();
  QString text;
  if (!StoppedAt(stop, {ZW_T_REQ, ZW_N_ZCTL}))
    text = QString::fromStdString(
        ZCtlSpeedHint(ZCtlTrackingSpeed(Params, XOptionsEdit, XOptions.IsLaserEngrave != 0)));
  Hints[ZCTL_SPEED_HINT]->setText(text);
  OnNCtl();
}

void COptZCtlDlg::OnNCtl() {
  const int stop = HintReadBack();
  QString text;
  // The time comes from these three words, so a refusal of one blanks it, while a refusal of an
  // unrelated word does not.
  if (!StoppedAt(stop, {ZW_T_REQ, ZW_N_ZCTL, ZW_N_CTL}))
    text = QString::fromStdString(
        ZCtlTimeHint(Params.Val[ZW_N_CTL], Params.Val[ZW_T_REQ], Params.Val[ZW_N_ZCTL]));
  Hints[ZCTL_CTL_HINT]->setText(text);
}

void COptZCtlDlg::OnNOut() {
  const int stop = HintReadBack();
  QString text;
  // This time needs only two words; ZW_N_ZCTL plays no part in it, unlike in OnNCtl.
  if (!StoppedAt(stop, {ZW_N_OUT, ZW_T_REQ}))
    text = QString::fromStdString(ZCtlTimeHint(Params.Val[ZW_N_OUT], Params.Val[ZW_T_REQ]));
  Hints[ZCTL_OUT_HINT]->setText(text);
}

void COptZCtlDlg::OnNOutSurf() {
  const int stop = HintReadBack();
  QString text;
  if (!StoppedAt(stop, {ZW_N_OUTSURF, ZW_T_REQ}))
    text = QString::fromStdString(ZCtlTimeHint(Params.Val[ZW_N_OUTSURF], Params.Val[ZW_T_REQ]));
  Hints[ZCTL_OUTSURF_HINT]->setText(text);
}

// ZW_T_REQ enters all four computed hints; the one for ZW_N_CTL is renewed through OnNZCtl.
void COptZCtlDlg::OnTReq() {
  OnNZCtl();
  OnNOut();
  OnNOutSurf();
}

void OpenZCtlPage(CDlgOptions& dlg) {
  COptZCtlDlg page(dlg);
  // The result is not needed, since accept has already written Params to XOptionsEdit.
  page.exec();
}
