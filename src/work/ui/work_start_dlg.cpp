/*
 * Collects the operator's choices before engraving and hands them to the start or cancel action.
 * The constructor fills the lines from the request, and a mode change fills them again. The chosen
 * mode lives in ZCtlMode until OnStart puts it, with both check boxes and the top line, into one
 * TWStartChoice. A timer started in the constructor gives the dialog time to appear before it may
 * ask about the sensor. Start closes the dialog only if its action agrees; cancelling always
 * closes it.
 */
#include "work/ui/work_start_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/numbered_widget.h"
#include "work/dialogs/work_start_texts.h"
#include "work/ui/zctl_mode_menu.h"
#include "work/wstart/wstart_actions.h"
#include "work/wstart/wstart_top_line.h"
#include "work/wstart/zctl_mode.h"

namespace {

enum : int {
  WSTART_TOP_LINE = 1529,
  WSTART_POSITION = 1211,
  WSTART_USING = 1204,
  WSTART_WZERO = 1206,
  WSTART_OFFSET = 1207,
  WSTART_FRAME = 1209,
  WSTART_MODE_BUTTON = 3,
  WSTART_AUTO_CLRN = 1271,
  WSTART_FOCUS_AT_WPZ = 1272,
  WSTART_MSG_AUTOFOCUS = 777,
  WSTART_MSG_TURN_ON_SENSOR = 1279,
  WSTART_CAPTION_WARNING = 811,
  WSTART_TIMER = 110,
  WSTART_TIMER_MS = 300
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

QLabel* AddLine(QWidget* dialog, QVBoxLayout* layout, int id, const QString& text = {}) {
  auto* label = new QLabel(text, dialog);
  Numbered(label, id);
  layout->addWidget(label);
  return label;
}

}  // namespace

CDlgWStart::CDlgWStart(const TWorkStartDlgRequest& req, QWidget* parent)
    : QDialog(parent), Req(req) {
  setObjectName("195");
  // Must be set before UpdateTexts() and UpdateFocusCheck(), which both work from this mode.
  ZCtlMode = GetStartZCtlMode();
  auto* layout = new QVBoxLayout(this);
  // This line is made once; UpdateTexts() does not renew it, and OnStart reads it back from the
  // label.
  TopLine =
      AddLine(this, layout, WSTART_TOP_LINE, Q(MakeWStartTopLine(GatherWStartTopLineFacts(req))));
  Position = AddLine(this, layout, WSTART_POSITION);
  AddLine(this, layout, WSTART_USING, "The machine will move to start point using:");
  WZero = AddLine(this, layout, WSTART_WZERO);
  Offset = AddLine(this, layout, WSTART_OFFSET);
  StartFrame = AddLine(this, layout, WSTART_FRAME);

  auto* level = new QHBoxLayout;
  level->addWidget(new QLabel("Surface level:", this));
  ModeButton = Numbered(new QPushButton(this), WSTART_MODE_BUTTON);
  // Keeps Enter with Start even while this button has the focus; Cancel is set the same way.
  ModeButton->setAutoDefault(false);
  level->addWidget(ModeButton);
  level->addStretch();
  layout->addLayout(level);
  AutoClrn = Numbered(new QCheckBox("Auto clearance", this), WSTART_AUTO_CLRN);
  FocusAtWpz = Numbered(new QCheckBox("Set focus at WPZ", this), WSTART_FOCUS_AT_WPZ);
  layout->addWidget(AutoClrn);
  layout->addWidget(FocusAtWpz);

  auto* buttons = new QHBoxLayout;
  auto* start = Numbered(new QPushButton("Start", this), IDYES);
  start->setDefault(true);
  auto* cancel = Numbered(new QPushButton("Cancel", this), IDCANCEL);
  cancel->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(start);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // On a laser the same check box carries the autofocus text. On other machines it keeps its
  // clearance label and the focus box is hidden.
  if (IsLaserEngrave()) {
    AutoClrn->setText(Q(LoadStr(WSTART_MSG_AUTOFOCUS)));
    UpdateFocusCheck();
  } else {
    FocusAtWpz->hide();
  }
  UpdateTexts();
  Timer = Numbered(new QTimer(this), WSTART_TIMER);
  Timer->setInterval(WSTART_TIMER_MS);
  connect(Timer, &QTimer::timeout, this, &CDlgWStart::OnTimer);
  Timer->start();
  FixWStartCheckPos();

  connect(ModeButton, &QPushButton::clicked, this, &CDlgWStart::OnModeButton);
  connect(start, &QPushButton::clicked, this, &CDlgWStart::OnStart);
  connect(cancel, &QPushButton::clicked, this, &CDlgWStart::reject);
}

// Everything but IDYES counts as Cancel, so callers see just two results.
int CDlgWStart::Run() { return exec() == IDYES ? IDYES : IDCANCEL; }

void CDlgWStart::UpdateTexts() {
  const TWorkStartDlgTexts texts = MakeWorkStartDlgTexts(Req);
  setWindowTitle(Q(texts.Title));
  Position->setText(Q(texts.Position));
  WZero->setText(Q(texts.WZero));
  Offset->setText(Q(texts.Offset));
  Offset->setEnabled(texts.OffsetEnabled);
  StartFrame->setText(Q(texts.StartFrame));
  const int* option = WStartAutoClrnOption();
  // The option is looked up on each call, and a null pointer shows as a clear box.
  AutoClrn->setChecked(option && *option);
  ModeButton->setText(Q(ZCtlModeLabel(ZCtlMode)));
}

void CDlgWStart::UpdateFocusCheck() {
  // The rule runs before the option is read on the next line, so the box shows the option as it
  // stands after the rule.
  FocusAtWpz->setEnabled(ApplyWStartFocusRule(ZCtlMode));
  FocusAtWpz->setChecked(XOptions.IsSetFocusAtWpz != 0);
}

void CDlgWStart::OnModeButton() {
  const int mode = TrackZCtlModeMenu(ModeButton, ZCtlMode);
  if (mode == ZCtlMode) return;
  ZCtlMode = mode;
  UpdateTexts();
  UpdateFocusCheck();
}

void CDlgWStart::OnTimer() {
  // A tick before the dialog is visible is skipped with the timer still running, so the next one,
  // 300 ms later, tries again.
  if (!isVisible()) return;
  // Stopping comes before the question; otherwise another tick could arrive while it is still open
  // and ask a second time. This makes it one question per dialog.
  Timer->stop();
  if (!IsWStartSensorOffered(ZCtlMode)) return;
  if (YesNoDialogId(WSTART_MSG_TURN_ON_SENSOR, WSTART_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING) !=
      IDYES)
    return;
  // The focus box keeps its state here: only the mode and the texts change.
  ZCtlMode = ZCTL_SENSOR;
  UpdateTexts();
}

void CDlgWStart::OnStart() {
  TWStartChoice choice;
  choice.AutoClrn = AutoClrn->isChecked();
  choice.Mode = ZCtlMode;
  choice.FocusAtWpz = FocusAtWpz->isChecked();
  choice.TopLine = TopLine->text().toStdString();
  // When the action returns false the dialog stays open with its choices unchanged, so the
  // operator can correct them and press Start again.
  if (WStartOnStart(choice)) done(IDYES);
}

// The timer is stopped first so that the sensor question cannot come up during cancelling. The
// state of the clearance box is handed over here too, not only on Start.
void CDlgWStart::reject() {
  Timer->stop();
  WStartOnCancel(AutoClrn->isChecked());
  done(IDCANCEL);
}
