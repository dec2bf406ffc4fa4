/*
 * Two modal warnings built from the same small helpers: a text, a check box that writes through a
 * switch pointer, and two buttons. Each button ends its dialog with 6 or 7, and both reject()
 * overrides end it with 2. The Show functions build the dialog on the stack, place it, run it and
 * pass the result through WarnAnswer. The switch is written when the box is toggled, not when the
 * dialog ends, so a tick holds even after Escape.
 */
#include "work/ui/warn_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/numbered_widget.h"

namespace {

constexpr int kWarnTemplate = 331, kWarnText = 1506;
constexpr int kChangeOptionsTemplate = 672, kChangeOptionsText = 1975;
constexpr int kWarnDoNotShow = 1495;
// These ids serve both as object names of the buttons and as results of exec(), so changing one
// changes what callers receive.
constexpr int kWarnYes = 6, kWarnNo = 7, kWarnCancel = 2;
constexpr int kWarnExitText = 874;
constexpr const char* kWarnDoNotShowText = "Do not show this message again";

QLabel* WarnText(QWidget* parent, int id, const QString& text) {
  auto* label = Numbered(new QLabel(text, parent), id);
  label->setWordWrap(true);
  return label;
}

QPushButton* WarnButton(QWidget* parent, int id, const QString& text) {
  return Numbered(new QPushButton(text, parent), id);
}

// The box starts clear; ticking it switches the warning off at once.
QCheckBox* WarnDoNotShowBox(QWidget* parent, int* showSwitch) {
  auto* box = Numbered(new QCheckBox(kWarnDoNotShowText, parent), kWarnDoNotShow);
  box->setEnabled(showSwitch != nullptr);
  // The handler keeps the raw pointer, so the switch must outlive the dialog. Ticking writes 0,
  // and clearing the box again writes 1.
  QObject::connect(box, &QCheckBox::toggled, parent, [showSwitch](bool ticked) {
    if (showSwitch) *showSwitch = ticked ? 0 : 1;
  });
  return box;
}

// Folds each result other than 6 and 7 into 2, so a plain 0 from QDialog would also come out as
// Cancel.
int WarnAnswer(int result) {
  return result == kWarnYes || result == kWarnNo ? result : kWarnCancel;
}

}  // namespace

CDlgWarn::CDlgWarn(QWidget* parent, int textId, int* showSwitch)
    : QDialog(parent), Switch(showSwitch) {
  Build(LoadQStr(textId));
}

CDlgWarn::CDlgWarn(QWidget* parent, const std::string& text, int* showSwitch)
    : QDialog(parent), Switch(showSwitch) {
  Build(QString::fromStdString(text));
}

void CDlgWarn::Build(const QString& text) {
  setObjectName(QString::number(kWarnTemplate));
  setWindowTitle(LoadQStr(STR_CAPTION_WARNING));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WarnText(this, kWarnText, text));
  layout->addWidget(WarnDoNotShowBox(this, Switch));
  auto* row = new QHBoxLayout;
  QPushButton* yes = WarnButton(this, kWarnYes, "Yes");
  QPushButton* no = WarnButton(this, kWarnNo, "No");
  row->addWidget(yes);
  row->addWidget(no);
  layout->addLayout(row);
  yes->setDefault(true);
  connect(yes, &QPushButton::clicked, this, [this] { done(kWarnYes); });
  connect(no, &QPushButton::clicked, this, [this] { done(kWarnNo); });
}

// Escape and closing the window both arrive here; without the override they would end with
// QDialog's 0.
void CDlgWarn::reject() { done(kWarnCancel); }

// The warning is read during construction; of its fields only the switch pointer lives on, in the
// member and in the box's handler.
CDlgWarnChangeOptions::CDlgWarnChangeOptions(QWidget* parent,
                                             const TChangeOptionsWarning& warning)
    : QDialog(parent), Switch(warning.ShowSwitch) {
  setObjectName(QString::number(kChangeOptionsTemplate));
  setWindowTitle(QString::fromStdString(warning.Caption));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WarnText(this, kChangeOptionsText, QString::fromStdString(warning.Text)));
  QCheckBox* box = WarnDoNotShowBox(this, Switch);
  // The box is created even when it is not wanted, and hidden. The operator cannot toggle it then,
  // so the switch keeps its value.
  if (!warning.ShowCheckBox) box->hide();
  layout->addWidget(box);
  auto* row = new QHBoxLayout;
  QPushButton* change = WarnButton(this, kWarnYes, "Change options");
  // Only the label depends on ExitButton; the answer is 7 in both cases, so the caller must know
  // which meaning it asked for.
  QPushButton* go = WarnButton(this, kWarnNo, warning.ExitButton ? LoadQStr(kWarnExitText) : "Continue");
  row->addWidget(change);
  row->addWidget(go);
  layout->addLayout(row);
  change->setDefault(true);
  connect(change, &QPushButton::clicked, this, [this] { done(kWarnYes); });
  connect(go, &QPushButton::clicked, this, [this] { done(kWarnNo); });
}

void CDlgWarnChangeOptions::reject() { done(kWarnCancel); }

int ShowWarnDlg(QWidget* parent, const std::string& text, int* showSwitch) {
  CDlgWarn dlg(parent, text, showSwitch);
  PlaceDialogOnFrame(&dlg, parent);
  return WarnAnswer(dlg.exec());
}

int ShowWarnChangeOptionsDlg(QWidget* parent, const TChangeOptionsWarning& warning) {
  CDlgWarnChangeOptions dlg(parent, warning);
  PlaceDialogOnFrame(&dlg, parent);
  return WarnAnswer(dlg.exec());
}
