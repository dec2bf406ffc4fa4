/*
 * Shows the outcome of a deep-dive check and turns the operator's choice into the dialog's result
 * code. The constructor creates the widgets, then ShowView fills them from the stored summary and
 * the global XOptions. Ticking a fix box re-evaluates the Fix button through ReadForm. Fix, Exit
 * and Recalculate each produce a TZLimResultStep for Take, which ends the dialog or keeps it open,
 * while Show ends it directly. Widgets without a member pointer are found by their number, so
 * those numbers have to be unique within the dialog.
 */
#include "toolpath/ui/dlg_mill_zlim_result.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"

namespace {

// The rows of the three kinds: label, count and swatch.
struct TZlrKindRow {
  const char* Label;
  int LabelId, CountId, SwatchId;
};

// The position in this table is the kind's index: the same k picks DIVE_KIND_COLOURS[k], Counts[k]
// and KindEnabled[k], so the rows must keep the order of those arrays.
constexpr TZlrKindRow kZlrKindRows[3] = {
    {"1. Next line Y moves:", ZLR_LINK_LABEL, ZLR_LINK_COUNT, ZLR_LINK_SWATCH},
    {"2. Line passes:", ZLR_PASS_LABEL, ZLR_PASS_COUNT, ZLR_PASS_SWATCH},
    {"3. Single lines:", ZLR_SINGLE_LABEL, ZLR_SINGLE_COUNT, ZLR_SINGLE_SWATCH},
};

// The empty default is for labels whose text ShowView sets later by the same id.
QLabel* ZlrLabel(QWidget* parent, int id, const QString& text = {}) {
  return Numbered(new QLabel(text, parent), id);
}

// A swatch is a small field filled with the colour that marks its kind.
QLabel* ZlrSwatch(QWidget* parent, int id, unsigned rgb) {
  QLabel* swatch = ZlrLabel(parent, id);
  swatch->setFixedSize(24, 14);
  // A plain label does not paint its own Window colour, so without this the palette change below
  // would not show.
  swatch->setAutoFillBackground(true);
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(rgb));
  swatch->setPalette(palette);
  return swatch;
}

// Finds the label by its object name, the id in decimal; an id without such a child is skipped
// silently.
void ZlrSetText(QWidget* dlg, int id, const std::string& text) {
  if (auto* label = dlg->findChild<QLabel*>(QString::number(id)))
    label->setText(QString::fromStdString(text));
}

void ZlrEnable(QWidget* dlg, int id, bool on) {
  if (auto* w = dlg->findChild<QWidget*>(QString::number(id))) w->setEnabled(on);
}

}  // namespace

// Keeps the summary as a member because ShowView, UpdateFixButton and the Fix click all work from
// it after the arguments are gone.
CDlgMillZLimResult::CDlgMillZLimResult(const TDiveSummary& summary, QWidget* parent)
    : QDialog(parent), Summary(summary) {
  setObjectName(QString::number(ZLIM_RESULT_DLG_ID));
  setWindowTitle("Depth dives information");
  setFont(QFont("Arial", 9));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ZlrLabel(this, ZLR_LIMIT_TEXT));
  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(new QLabel("Y step:", this), row, 0);
  grid->addWidget(ZlrLabel(this, ZLR_STEP), row, 1);
  // The increment sits in the last cell of each line, so the cells before it share one row number:
  // the step is row 0, the feed row 1, the kinds rows 2 to 4 and the total row 5.
  grid->addWidget(new QLabel("mm", this), row++, 2);
  grid->addWidget(new QLabel("Feed:", this), row, 0);
  grid->addWidget(ZlrLabel(this, ZLR_FEED), row, 1);
  grid->addWidget(new QLabel("mm/min", this), row++, 2);
  for (int k = 0; k < 3; ++k) {
    const TZlrKindRow& r = kZlrKindRows[k];
    grid->addWidget(ZlrLabel(this, r.LabelId, r.Label), row, 0);
    grid->addWidget(ZlrLabel(this, r.CountId), row, 1);
    grid->addWidget(ZlrSwatch(this, r.SwatchId, DIVE_KIND_COLOURS[k]), row++, 2);
  }
  grid->addWidget(ZlrLabel(this, ZLR_TOTAL_LABEL, "Total deep dives:"), row, 0);
  grid->addWidget(ZlrLabel(this, ZLR_TOTAL_COUNT), row++, 1);
  layout->addLayout(grid);
  layout->addWidget(ZlrLabel(this, ZLR_MAX_DEPTH));
  QLabel* info = ZlrLabel(this, ZLR_INFO);
  info->setWordWrap(true);
  layout->addWidget(info);

  NPasses = Numbered(new QCheckBox("Multiple Z passes", this), ZLR_NPASSES);
  layout->addWidget(NPasses);
  auto* slowRow = new QHBoxLayout;
  SlowDown = Numbered(new QCheckBox("Slow down,", this), ZLR_SLOW_DOWN);
  SlowFeed = Numbered(new CLstEdit(this), ZLR_SLOW_FEED);
  const TNumberEditParams p = ZLimSlowFeedParams();
  SlowFeed->SetParams(p.Options, p.Min, p.Max, p.Step, p.CtrlStep, p.Format);
  slowRow->addWidget(SlowDown);
  slowRow->addWidget(ZlrLabel(this, ZLR_SLOW_FEED_LABEL, "F="));
  slowRow->addWidget(SlowFeed);
  layout->addLayout(slowRow);
  FixLines = Numbered(new QCheckBox("Fix toolpath", this), ZLR_FIX_LINES);
  layout->addWidget(FixLines);
  ShowOnOpen = Numbered(new QCheckBox("Show this window when toolpath file is opened", this),
                        ZLR_SHOW_ON_OPEN);
  layout->addWidget(ShowOnOpen);

  auto* buttons = new QHBoxLayout;
  Fix = Numbered(new QPushButton("Fix", this), IDOK);
  Exit = Numbered(new QPushButton("Exit", this), IDCANCEL);
  auto* show = Numbered(new QPushButton("Show", this), ZLR_SHOW);
  auto* recalculate = Numbered(new QPushButton("Recalculate...", this), ZLR_RECALCULATE);
  for (QPushButton* b : {Fix, Exit, show, recalculate}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(Fix, &QPushButton::clicked, this, [this] { Take(ZLimResultFix(Summary, ReadForm())); });
  // Goes to the override below, so Exit takes the same way out as Esc.
  connect(Exit, &QPushButton::clicked, this, &CDlgMillZLimResult::reject);
  // Ends with its own code without reading the form, so the ticks and the feed are not passed on.
  connect(show, &QPushButton::clicked, this, [this] { done(ZLR_SHOW); });
  connect(recalculate, &QPushButton::clicked, this, [this] { Take(ZLimResultRecalculate()); });
  // Only these three boxes are watched; typing a feed does not run UpdateFixButton.
  for (QCheckBox* box : {NPasses, SlowDown, FixLines})
    connect(box, &QCheckBox::toggled, this, &CDlgMillZLimResult::UpdateFixButton);

  ShowView();
}

void CDlgMillZLimResult::ShowView() {
  const TZLimResultView v = ZLimResultViewFrom(Summary, XOptions);
  ZlrSetText(this, ZLR_LIMIT_TEXT, v.LimitText);
  ZlrSetText(this, ZLR_STEP, v.Step);
  ZlrSetText(this, ZLR_FEED, v.Feed);
  for (int k = 0; k < 3; ++k) {
    const TZlrKindRow& r = kZlrKindRows[k];
    ZlrSetText(this, r.CountId, v.Counts[k]);
    ZlrEnable(this, r.LabelId, v.KindEnabled[k]);
    ZlrEnable(this, r.CountId, v.KindEnabled[k]);
  }
  ZlrSetText(this, ZLR_TOTAL_COUNT, v.Total);
  ZlrSetText(this, ZLR_MAX_DEPTH, v.MaxDepth);
  ZlrSetText(this, ZLR_INFO, v.Info);
  for (int id : {ZLR_TOTAL_LABEL, ZLR_TOTAL_COUNT, ZLR_MAX_DEPTH})
    ZlrEnable(this, id, v.TotalEnabled);
  // The feed field and its label follow PassFixEnabled, not the "Slow down" tick.
  for (int id : {ZLR_NPASSES, ZLR_SLOW_DOWN, ZLR_SLOW_FEED, ZLR_SLOW_FEED_LABEL})
    ZlrEnable(this, id, v.PassFixEnabled);
  FixLines->setEnabled(v.FixLinesEnabled);
  ZlrEnable(this, ZLR_SHOW, v.ShowEnabled);

  const TZLimResultForm form = ZLimResultFormFrom(XOptions);
  NPasses->setChecked(form.NPasses);
  SlowDown->setChecked(form.SlowDown);
  SlowFeed->setText(QString::fromStdString(form.SlowFeed));
  FixLines->setChecked(form.FixLines);
  ShowOnOpen->setChecked(form.ShowOnOpen);
  // A box emits toggled only when its state changes, so if all three stay unticked nothing above
  // has set the buttons yet. If some did change, their calls saw a half-filled form, and this one
  // settles the result.
  UpdateFixButton();
}

TZLimResultForm CDlgMillZLimResult::ReadForm() const {
  TZLimResultForm form;
  form.NPasses = NPasses->isChecked();
  form.SlowDown = SlowDown->isChecked();
  form.SlowFeed = SlowFeed->text().toStdString();
  form.FixLines = FixLines->isChecked();
  form.ShowOnOpen = ShowOnOpen->isChecked();
  return form;
}

// Moves the default to Exit whenever Fix is off, so that Enter does not point at a disabled
// button.
void CDlgMillZLimResult::UpdateFixButton() {
  const bool on = IsZLimFixEnabled(Summary, ReadForm());
  Fix->setEnabled(on);
  Fix->setDefault(on);
  Exit->setDefault(!on);
}

// A step with End closes the dialog with its code; one with WrongFeed keeps it open with the feed
// selected for retyping; one with neither changes nothing.
void CDlgMillZLimResult::Take(const TZLimResultStep& step) {
  if (step.End) {
    done(step.Code);
    return;
  }
  if (step.WrongFeed) {
    SlowFeed->setFocus();
    SlowFeed->selectAll();
  }
}

// Does not call QDialog::reject, which would close unconditionally with Rejected; here the step
// decides both whether the dialog closes and with which code.
void CDlgMillZLimResult::reject() { Take(ZLimResultExit(ReadForm())); }
