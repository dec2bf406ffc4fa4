/*
 * Lets the user edit the gradient settings held in XOptions. The constructor builds the controls
 * in the unit of the options, connects them and has ShowSettings fill them. OK hands the typed
 * texts to StoreGradientSettings and closes the dialog only when no field is reported wrong; Reset
 * puts the defaults into XOptions and fills the controls again.
 */
#include "document/ui/gradient_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "document/picture_dlgs/gradient_settings.h"
#include "document/ui/name_dlg_texts.h"
#include "document/ui/picture_dlg_texts.h"

namespace {

constexpr int GRAD_ASK_RESET = 260;  // "Reset settings to defaults?"

QString GradQ(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CDlgGradient::CDlgGradient(QWidget* parent) : QDialog(parent) {
  setObjectName("430");
  setWindowTitle(LoadQStr(STR_GRADIENT_CAPTION));
  setModal(true);
  const bool inches = XOptions.IsInches != 0;
  const QString unit = LoadQStr(inches ? STR_UNIT_INCH : STR_UNIT_MM);
  auto* grid = new QGridLayout(this);

  Width = Numbered(new CLstEdit(this), IDC_WIDTH);
  Height = Numbered(new CLstEdit(this), IDC_HEIGHT);
  // The limits are numbers in the unit shown and are set apart for each unit, not converted: a
  // width may reach 50 inches, which is 1270 mm, but only 1000 when typed in millimetres.
  if (inches) {
    Width->SetParams(NUMEDIT_STEP_KEYS, 0.5, 50, 0.1, 1, "%.1lf");
    Height->SetParams(NUMEDIT_STEP_KEYS, 0.1, 100, 0.1, 1, "%.1lf");
  } else {
    Width->SetParams(NUMEDIT_STEP_KEYS, 10, 1000, 1, 10, "%.0lf");
    Height->SetParams(NUMEDIT_STEP_KEYS, 1, 2000, 1, 10, "%.0lf");
  }
  Gap = Numbered(new CLstEdit(this), IDC_GAP);
  Gap->SetParams(NUMEDIT_STEP_KEYS, 0, 50, 1, 5, "%d");
  Tones = Numbered(new CLstEdit(this), IDC_TONES);
  Tones->SetParams(NUMEDIT_STEP_KEYS, 2, 256, 1, 8, "%d");
  BlackSide = Numbered(new QComboBox(this), IDC_BLACK_SIDE);
  // The order of the items matters: index 0 is left and 1 is right, and accept passes the index on
  // as the setting.
  BlackSide->addItem(QString::fromUtf8(BLACK_SIDE_LEFT));
  BlackSide->addItem(QString::fromUtf8(BLACK_SIDE_RIGHT));
  BorderLine = Numbered(new QCheckBox(LoadQStr(STR_BORDER_LINE), this), IDC_BORDER_LINE);
  auto* gapLength = Numbered(new QLabel(this), IDC_GAP_LENGTH);

  grid->addWidget(new QLabel(LoadQStr(STR_WIDTH_LABEL), this), 0, 0);
  grid->addWidget(Width, 0, 1);
  grid->addWidget(Numbered(new QLabel(unit, this), IDC_WIDTH_UNIT), 0, 2);
  grid->addWidget(new QLabel(LoadQStr(STR_HEIGHT_LABEL), this), 1, 0);
  grid->addWidget(Height, 1, 1);
  grid->addWidget(Numbered(new QLabel(unit, this), IDC_HEIGHT_UNIT), 1, 2);
  grid->addWidget(new QLabel(LoadQStr(STR_GAP_LABEL), this), 2, 0);
  grid->addWidget(Gap, 2, 1);
  grid->addWidget(new QLabel(LoadQStr(STR_PIXEL), this), 2, 2);
  grid->addWidget(gapLength, 2, 3);
  grid->addWidget(new QLabel(LoadQStr(STR_TONES_LABEL), this), 3, 0);
  grid->addWidget(Tones, 3, 1);
  grid->addWidget(new QLabel(LoadQStr(STR_TONES_HINT), this), 3, 2);
  grid->addWidget(new QLabel(LoadQStr(STR_BLACK_SIDE), this), 4, 0);
  grid->addWidget(BlackSide, 4, 1);
  grid->addWidget(BorderLine, 5, 0, 1, 2);

  auto* ok = Numbered(new QPushButton(LoadQStr(STR_OK), this), 1);
  ok->setDefault(true);
  auto* cancel = Numbered(new QPushButton(LoadQStr(STR_CANCEL), this), 2);
  auto* reset = Numbered(new QPushButton(LoadQStr(STR_RESET), this), IDC_RESET);
  grid->addWidget(ok, 0, 4);
  grid->addWidget(cancel, 1, 4);
  grid->addWidget(reset, 2, 4);

  // Connected before ShowSettings runs, so that filling in the gap also fills the length label.
  // The label is the context object, which ends the connection when it is destroyed.
  connect(Gap, &QLineEdit::textChanged, gapLength, [gapLength](const QString& text) {
    gapLength->setText(GradQ(GradientGapLength(text.toStdString())));
  });
  connect(ok, &QPushButton::clicked, this, &CDlgGradient::accept);
  connect(cancel, &QPushButton::clicked, this, &CDlgGradient::reject);
  connect(reset, &QPushButton::clicked, this, &CDlgGradient::OnReset);
  ShowSettings();
}

// Overwrites whatever has been typed with the values of XOptions.
void CDlgGradient::ShowSettings() {
  const TGradientTexts texts = ShowGradientSettings(XOptions);
  Width->setText(GradQ(texts.Width));
  Height->setText(GradQ(texts.Height));
  Gap->setText(GradQ(texts.Gap));
  Tones->setText(GradQ(texts.Tones));
  // The box has two items, so a nonzero setting of whatever size selects the second.
  BlackSide->setCurrentIndex(XOptions.GradBlackSide != 0 ? 1 : 0);
  BorderLine->setChecked(XOptions.IsGradBorder != 0);
}

void CDlgGradient::OnReset() {
  // The second button, No, is the default, so pressing Enter resets nothing. After a Yes the
  // defaults go straight into XOptions, and a later Cancel does not bring the former settings
  // back.
  if (YesNoDialogId(GRAD_ASK_RESET, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  ResetGradientSettings(XOptions);
  ShowSettings();
}

// Finds the edit field for the number StoreGradientSettings reports. Other numbers than the three
// listed give Tones, so the result is never without a field to focus.
CLstEdit* CDlgGradient::EditOf(int id) const {
  switch (id) {
    case IDC_WIDTH: return Width;
    case IDC_HEIGHT: return Height;
    case IDC_GAP: return Gap;
    default: return Tones;
  }
}

void CDlgGradient::accept() {
  // The texts are matched to the members by position, so this order must follow their declaration
  // in TGradientTexts.
  const TGradientTexts typed{Width->text().toStdString(), Height->text().toStdString(),
                             Gap->text().toStdString(), Tones->text().toStdString()};
  const int wrong =
      StoreGradientSettings(XOptions, typed, BlackSide->currentIndex(), BorderLine->isChecked());
  // Zero means that no field was wrong; otherwise the value is the control number of the field to
  // correct, and the dialog stays open with the focus there.
  if (wrong != 0) {
    EditOf(wrong)->setFocus();
    return;
  }
  QDialog::accept();
}
