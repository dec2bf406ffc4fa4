/*
 * Builds the rows of the option pages and carries values between a page's controls and plain data.
 * Controls and tables are tied only by number: the decimal number serves as the widget's object
 * name, and the state and mark functions search for it below the page. A number with no matching
 * control is passed over silently, so a table or state may name controls that a page lacks.
 */
#include "options/ui/page_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "common/ui/light_button.h"
#include "common/ui/numbered_widget.h"
#include "options/ui/opt_page.h"

void ApplyPageEdit(CLstEdit* edit, const TPageEdit& p, CLstEdit::TCallback callback) {
  edit->SetParams(NUMEDIT_STEP_KEYS, p.Min, p.Max, p.Step, p.CtrlStep, p.Format,
                  std::move(callback));
}

// The first row wins when a control is listed twice.
TPageEdit FindPageEdit(const std::vector<TPageEdit>& edits, int control) {
  for (const TPageEdit& e : edits) {
    if (e.Control == control) return e;
  }
  return {};
}

QLabel* NewLabel(QWidget* parent, const QString& text, int id) {
  auto* label = new QLabel(text, parent);
  return id ? Numbered(label, id) : label;
}

// The grid must already be set on its page: parentWidget() is null before that, and the new
// controls take their parent from it.
CLstEdit* AddEditRow(QGridLayout* grid, int row, int control, const QString& caption,
                     const QString& unit, int unitId) {
  QWidget* parent = grid->parentWidget();
  grid->addWidget(NewLabel(parent, caption), row, 0);
  auto* edit = Numbered(new CLstEdit(parent), control);
  grid->addWidget(edit, row, 1);
  // An empty unit with a number still gets its label, which can then be found by that number and
  // filled later.
  if (!unit.isEmpty() || unitId) grid->addWidget(NewLabel(parent, unit, unitId), row, 2);
  return edit;
}

// A text or choice that changes here emits its control's signal, so connected slots run while the
// state is only partly shown.
void ShowPageState(QWidget* page, const TPageState& state) {
  for (const auto& [id, text] : state.Texts) {
    const QString name = QString::number(id);
    if (auto* e = page->findChild<QLineEdit*>(name)) e->setText(QString::fromStdString(text));
    if (auto* t = page->findChild<QPlainTextEdit*>(name))
      t->setPlainText(QString::fromStdString(text));
  }
  for (const auto& [id, choice] : state.Choices) {
    const QString name = QString::number(id);
    if (auto* c = page->findChild<QCheckBox*>(name)) c->setChecked(choice != 0);
    if (auto* c = page->findChild<QComboBox*>(name)) c->setCurrentIndex(choice);
  }
}

TPageState ReadPageState(const QWidget* page) {
  TPageState s;
  bool ok = false;
  for (const QLineEdit* e : page->findChildren<QLineEdit*>()) {
    const int id = e->objectName().toInt(&ok);
    // A combo box's own line edit has no number.
    if (ok) s.Texts[id] = e->text().toStdString();
  }
  for (const QPlainTextEdit* t : page->findChildren<QPlainTextEdit*>()) {
    const int id = t->objectName().toInt(&ok);
    if (ok) s.Texts[id] = t->toPlainText().toStdString();
  }
  for (const QCheckBox* c : page->findChildren<QCheckBox*>()) {
    const int id = c->objectName().toInt(&ok);
    if (ok) s.Choices[id] = c->isChecked() ? 1 : 0;
  }
  for (const QComboBox* c : page->findChildren<QComboBox*>()) {
    const int id = c->objectName().toInt(&ok);
    // With no item selected this is -1, which ShowPageState writes back as no selection.
    if (ok) s.Choices[id] = c->currentIndex();
  }
  return s;
}

void PaintPageMarks(QWidget* page, const std::vector<TPageMark>& marks, int32_t word, QRgb color) {
  for (const TPageMark& m : marks) {
    QWidget* w = page->findChild<QWidget*>(QString::number(m.Control));
    if (!w) continue;
    // One common bit is enough: Bits 6 meets the word 2.
    const bool on = (word & m.Bits) != 0;
    if (auto* b = qobject_cast<CLightButton*>(w)) {
      b->SetNormalColor(on ? color : 0);
      b->update();
      continue;
    }
    PaintControl(w, on, color);
  }
}
