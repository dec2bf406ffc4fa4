/*
 * Builds a grid of numeric boxes from the kEScanParams table, one row for each value, and reads
 * them back on OK. The constructor connects the boxes before Show fills them, so the first fill
 * also works out the two slope texts. Until OK the boxes alone hold the edited values: Result
 * keeps those the dialog was opened with, and accept replaces it only when every text could be
 * read. Reset just refills the boxes, so Cancel still drops it.
 */
#include "work/ui/escan_param_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "document/ui/name_dlg_texts.h"
#include "document/ui/picture_dlg_texts.h"

namespace {

constexpr int kEScanAskReset = 260;   // "Reset settings to defaults?"
constexpr int kEScanWrongValue = 838;  // "Wrong value, please correct"
constexpr const char* kEScanHint =
    " Set laser mark on the workpiece surface\n 1..2 mm close to the workpiece edge";
// The boxes of the edge pair and of the plane pair (L, Z).
constexpr int kEScanPairs[2][2] = {{0, 1}, {2, 3}};

}  // namespace

CDlgEScanParam::CDlgEScanParam(QWidget* parent, const TEScanValues& values)
    : QDialog(parent), Result(values) {
  setObjectName("985");
  setWindowTitle("Scan workpiece contour");
  setModal(true);
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < ESCAN_PARAM_COUNT; ++i) {
    const TEScanParamInfo& p = kEScanParams[static_cast<size_t>(i)];
    auto* edit = new CLstEdit(this);
    edit->setObjectName(p.Key);
    edit->SetParams(NUMEDIT_STEP_KEYS, p.Min, p.Max, p.Step, p.CtrlStep, "%d");
    Edits[static_cast<size_t>(i)] = edit;
    grid->addWidget(new QLabel(QString::fromUtf8(p.Label), this), i, 0);
    grid->addWidget(edit, i, 1);
  }
  for (int pair = 0; pair < 2; ++pair) {
    auto* slope = new QLabel(this);
    slope->setObjectName(pair == 0 ? "EdgeSlope" : "PlaneSlope");
    Slopes[static_cast<size_t>(pair)] = slope;
    // The slope stands in the row of the pair's second box: row 1 for the edge pair, row 3 for the
    // plane pair.
    grid->addWidget(slope, kEScanPairs[pair][1], 2);
    for (int box : kEScanPairs[pair])
      connect(Edits[static_cast<size_t>(box)], &QLineEdit::textChanged, this,
              [this, pair] { UpdateSlope(pair); });
  }
  grid->addWidget(new QLabel(QString::fromUtf8(kEScanHint), this), ESCAN_PARAM_COUNT, 0, 1, 3);
  auto* ok = new QPushButton(LoadQStr(STR_OK), this);
  ok->setObjectName("1");
  ok->setDefault(true);
  auto* cancel = new QPushButton(LoadQStr(STR_CANCEL), this);
  cancel->setObjectName("2");
  auto* reset = new QPushButton(LoadQStr(STR_RESET), this);
  reset->setObjectName("Reset");
  grid->addWidget(ok, 0, 3);
  grid->addWidget(cancel, 1, 3);
  grid->addWidget(reset, 2, 3);
  connect(ok, &QPushButton::clicked, this, &CDlgEScanParam::accept);
  connect(cancel, &QPushButton::clicked, this, &CDlgEScanParam::reject);
  connect(reset, &QPushButton::clicked, this, &CDlgEScanParam::OnReset);
  Show(values);
}

// Setting a text fires textChanged, so the slopes follow without a call from here. While a pair is
// half filled, its slope is briefly worked out from one new and one old text.
void CDlgEScanParam::Show(const TEScanValues& values) {
  for (size_t i = 0; i < Edits.size(); ++i) Edits[i]->setText(QString::number(values[i]));
}

void CDlgEScanParam::UpdateSlope(int pair) {
  const int l = kEScanPairs[pair][0], z = kEScanPairs[pair][1];
  const std::string text =
      EScanSlopeText(Edits[static_cast<size_t>(l)]->text().toStdString(), l,
                     Edits[static_cast<size_t>(z)]->text().toStdString(), z);
  Slopes[static_cast<size_t>(pair)]->setText(QString::fromStdString(text));
}

void CDlgEScanParam::OnReset() {
  // No is the default button, so an Enter pressed by habit keeps the values.
  if (YesNoDialogId(kEScanAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  Show(DefaultEScanValues());
}

void CDlgEScanParam::accept() {
  std::array<std::string, ESCAN_PARAM_COUNT> texts;
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = Edits[i]->text().toStdString();
  const TEScanRead read = ReadEScanTexts(texts);
  // A negative BadIndex means that every text was read. Otherwise it is the index of the box to
  // correct, and returning before QDialog::accept keeps the dialog open and Result unchanged.
  if (read.BadIndex >= 0) {
    ErrorWinId(kEScanWrongValue, STR_CAPTION_ERROR);
    Edits[static_cast<size_t>(read.BadIndex)]->setFocus();
    return;
  }
  Result = read.Values;
  QDialog::accept();
}
