/*
 * Collects width, height, step and feed for a new relief in a form copied from XOptions. The boxes
 * hold plain text: Check takes it into a form, and only OK stores the form back into XOptions. A
 * new step text brings a recommended feed with it, while a one-second timer works out the time
 * from whatever the boxes hold. ShowAll goes the other way and writes the form's values into the
 * boxes, with Updating set meanwhile.
 */
#include "work/ui/surf_new_laser_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "common/ui/ok_cancel_reset.h"

namespace {

enum : int {
  IDC_NEWREL_WIDTH = 1280,
  IDC_NEWREL_HEIGHT = 1281,
  IDC_NEWREL_STEP = 1282,
  IDC_NEWREL_STEP_SPIN = 1283,
  IDC_NEWREL_FEED = 1949,
  IDC_NEWREL_RECOMMEND = 1960,
  IDC_NEWREL_TIME = 1961,
  IDC_NEWREL_UNIT_FIRST = 1366,
  IDC_NEWREL_RESET = 7,
};

constexpr int kSnlTimerMs = 1000;
constexpr int kSnlAskReset = 260;
constexpr int kSnlTitle = 61700;
constexpr int kSnlLabelWidth = 61310, kSnlLabelHeight = 61311;
constexpr int kSnlLabelStep = 61701, kSnlLabelFeed = 61702, kSnlLabelTime = 61704;
constexpr int kSnlUnitInch = 191, kSnlUnitMm = 813;
constexpr int kSnlUnitInchPerMin = 201, kSnlUnitMmPerMin = 200;
constexpr double kSnlMaxSizeMm = 2500.0;
constexpr double kSnlMmPerInch = 25.4;

QString SnlText(int id) { return QString::fromStdString(LoadStr(id)); }

}  // namespace

CDlgSurfNewLaser::CDlgSurfNewLaser(QWidget* parent) : QDialog(parent), Form(XOptions) {
  setObjectName("968");
  setWindowTitle(SnlText(kSnlTitle));
  const bool in = Form.Inches;
  const double unit = in ? kSnlMmPerInch : 1.0;
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // The unit labels take consecutive ids from 1366, so row 2 gets 1368. They stand in column 3
  // because column 2 holds the step's arrow buttons.
  const auto addRow = [&](int row, int label, CLstEdit*& edit, int id, int unitText) {
    grid->addWidget(new QLabel(SnlText(label), this), row, 0);
    edit = Numbered(new CLstEdit(this), id);
    grid->addWidget(edit, row, 1);
    grid->addWidget(Numbered(new QLabel(SnlText(unitText), this), IDC_NEWREL_UNIT_FIRST + row), row, 3);
  };
  const int lengthUnit = in ? kSnlUnitInch : kSnlUnitMm;
  addRow(0, kSnlLabelWidth, Width, IDC_NEWREL_WIDTH, lengthUnit);
  addRow(1, kSnlLabelHeight, Height, IDC_NEWREL_HEIGHT, lengthUnit);
  addRow(2, kSnlLabelStep, Step, IDC_NEWREL_STEP, lengthUnit);
  addRow(3, kSnlLabelFeed, Feed, IDC_NEWREL_FEED, in ? kSnlUnitInchPerMin : kSnlUnitMmPerMin);
  auto* spin = Numbered(new QWidget(this), IDC_NEWREL_STEP_SPIN);
  auto* spinRow = new QVBoxLayout(spin);
  spinRow->setContentsMargins(0, 0, 0, 0);
  spinRow->setSpacing(0);
  auto* up = new QToolButton(spin);
  up->setArrowType(Qt::UpArrow);
  up->setObjectName("up");
  auto* down = new QToolButton(spin);
  down->setArrowType(Qt::DownArrow);
  down->setObjectName("down");
  spinRow->addWidget(up);
  spinRow->addWidget(down);
  grid->addWidget(spin, 2, 2);
  Recommend = Numbered(new QLabel(this), IDC_NEWREL_RECOMMEND);
  layout->addWidget(Recommend);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(new QLabel(SnlText(kSnlLabelTime), this));
  WorkTime = Numbered(new QLabel(this), IDC_NEWREL_TIME);
  timeRow->addWidget(WorkTime, 1);
  layout->addLayout(timeRow);
  AddOkCancelResetRow(this, layout, IDC_NEWREL_RESET, [this] { OnReset(); });

  const double q = Form.StepArrowStep();
  // The form's step limits count 16000 to the mm: a limit of 400 gives 0.025 mm, or about 0.001
  // inch after the second division.
  Step->SetParams(NUMEDIT_STEP_KEYS, Form.MinStep / 16000.0 / unit, Form.MaxStep / 16000.0 / unit,
                  q, q, in ? "%.4lf" : "%.3lf");
  // The limits are in mm per minute and are converted, so the lower 100 becomes about 3.9 inches
  // per minute; the arrow steps are chosen for each unit instead.
  Feed->SetParams(NUMEDIT_STEP_KEYS, 100 / unit, Form.VMax / unit, in ? 0.1 : 1, in ? 1 : 10,
                  in ? "%.1lf" : "%.0lf");
  connect(up, &QToolButton::clicked, this, [this] { StepBy(true); });
  connect(down, &QToolButton::clicked, this, [this] { StepBy(false); });
  // Connected before ShowAll, so that the first fill also shows the recommendation line.
  connect(Step, &QLineEdit::textChanged, this, [this] { OnStepText(); });
  ShowAll();
  // Width, height and feed have no change handler here, so the work time follows them through this
  // timer, up to a second late.
  connect(&Timer, &QTimer::timeout, this, [this] { Tick(); });
  Timer.start(kSnlTimerMs);
}

void CDlgSurfNewLaser::ShowAll() {
  // Width and height step by the scan step.
  const double unit = Form.Inches ? kSnlMmPerInch : 1.0;
  // Read anew at each call, since the form may have changed through Reset or Check.
  const double size = Form.SizeArrowStep();
  const char* format = Form.Inches ? "%.3lf" : "%.2lf";
  Width->SetParams(NUMEDIT_STEP_KEYS, 1.0 / unit, kSnlMaxSizeMm / unit, size, size, format);
  Height->SetParams(NUMEDIT_STEP_KEYS, 1.0 / unit, kSnlMaxSizeMm / unit, size, size, format);
  // Setting the step text runs OnStepText; the flag lets it renew the recommendation line but
  // keeps it from writing the recommended feed over the form's own.
  Updating = true;
  Width->setText(QString::fromStdString(Form.WidthText()));
  Height->setText(QString::fromStdString(Form.HeightText()));
  Step->setText(QString::fromStdString(Form.StepText()));
  Feed->setText(QString::fromStdString(Form.FeedText()));
  Updating = false;
  // Shows the time for the new values at once instead of at the next tick.
  Tick();
}

// StepValue gets the opposite of up: false for the up arrow, true for the down arrow. A step that
// changes the text then runs OnStepText like typing does.
void CDlgSurfNewLaser::StepBy(bool up) { Step->StepValue(!up, 1, false); }

void CDlgSurfNewLaser::OnStepText() {
  int feed = 0;
  std::string line;
  // A text that gives no recommendation leaves the line and the feed as they were.
  if (!Form.Recommend(Step->text().toStdString(), feed, line)) return;
  Recommend->setText(QString::fromStdString(line));
  // A step changed by the user replaces the feed, even one typed by hand before; a feed of one's
  // own must be entered after the step.
  if (!Updating) Feed->setText(QString::number(feed));
}

void CDlgSurfNewLaser::Tick() {
  // Checked on a copy, because the boxes may hold half-typed text that must not get into Form.
  // When a value is refused the time is left blank.
  TNewReliefForm probe = Form;
  const TNewReliefRefusal r =
      probe.Check(Width->text().toStdString(), Height->text().toStdString(),
                  Step->text().toStdString(), Feed->text().toStdString());
  WorkTime->setText(r.Field == TNewReliefField::None
                        ? QString::fromStdString(probe.WorkTimeText())
                        : QString());
}

CLstEdit* CDlgSurfNewLaser::FieldOf(TNewReliefField f) const {
  switch (f) {
    case TNewReliefField::Width: return Width;
    case TNewReliefField::Height: return Height;
    case TNewReliefField::Step: return Step;
    case TNewReliefField::Feed: return Feed;
    default: return nullptr;
  }
}

void CDlgSurfNewLaser::accept() {
  // Unlike Tick, this checks Form itself, so the form may take values even when one is refused.
  // XOptions is written only after all of them pass.
  const TNewReliefRefusal r =
      Form.Check(Width->text().toStdString(), Height->text().toStdString(),
                 Step->text().toStdString(), Feed->text().toStdString());
  if (r.Field == TNewReliefField::None) {
    Form.Store(XOptions);
    Timer.stop();
    QDialog::accept();
    return;
  }
  ErrorWinStr(r.Text, STR_CAPTION_ERROR);
  // A refusal puts the form's values back into all the boxes, except message 838, which leaves the
  // typed texts standing.
  if (r.MessageId != 838) ShowAll();
  // Comes after ShowAll, since setting a text would drop the selection. A refusal that names no
  // field gives null here and the focus stays where it is.
  if (CLstEdit* field = FieldOf(r.Field)) {
    field->setFocus();
    field->selectAll();
  }
}

void CDlgSurfNewLaser::OnReset() {
  // No is the default button, so Enter alone keeps the values.
  if (YesNoDialogId(kSnlAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  // Only the form and the boxes are reset; XOptions stays as it is until OK.
  Form.Reset();
  ShowAll();
}

int RunSurfNewLaserDlg(QWidget* parent) {
  CDlgSurfNewLaser dlg(parent);
  PlaceDialogOnFrame(&dlg, parent);
  // Qt's Accepted and Rejected, 1 and 0, are turned into the button ids callers test: anything but
  // OK gives IDCANCEL.
  return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
