/*
 * Runs the dialog over a contour whose state lives outside it: the constructor prepares the
 * contour, a choice is stored there and the contour rebuilt, and the labels and the text are read
 * back from there. A timer brings the contour into the panel once, at the first tick that finds
 * the dialog visible. The dialog ends through done with a button id, which Run hands to its
 * caller.
 */
#include "work/ui/start_contour_dlg.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/ui/numbered_widget.h"
#include "work/cstart/start_contour_actions.h"
#include "work/cstart/start_contour_choices.h"

namespace {

enum : int {
  CONT_DLG_TEXT = 1537,
  CONT_DLG_TYPE_LABEL = 1849,
  CONT_DLG_LAYERS_LABEL = 1852,
  CONT_DLG_TIMER = 110,
  CONT_DLG_TIMER_MS = 300
};

QString ContourQ(const std::string& text) { return QString::fromStdString(text); }

// The item picked in the button's menu, or -1 when none was.
int TrackContourMenu(QPushButton* button, int id) {
  // Items and Enabled run in parallel, so Enabled must be at least as long as Items. The index
  // travels as the action's data and is what the caller gets: picking the third item returns 2.
  const TContourMenu items = ContourChoiceMenu(id);
  QMenu menu(button);
  menu.setObjectName("ContourMenu");
  for (size_t i = 0; i < items.Items.size(); ++i) {
    QAction* item = menu.addAction(ContourQ(items.Items[i]));
    item->setData(static_cast<int>(i));
    item->setCheckable(true);
    item->setChecked(static_cast<int>(i) == items.Checked);
    item->setEnabled(items.Enabled[i]);
  }
  const QAction* picked = menu.exec(button->mapToGlobal(QPoint(3, 3)));
  return picked ? picked->data().toInt() : -1;
}

QPushButton* ContourChoiceButton(QWidget* dialog, int id) {
  auto* button = Numbered(new QPushButton(dialog), id);
  // With auto-default on, Enter on a focused choice button would open its menu instead of pressing
  // Forward.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CDlgStartContour::CDlgStartContour(QWidget* parent) : QDialog(parent) {
  setObjectName("423");
  setWindowTitle("Move along image contour");
  // The destructor takes this mark back, so it holds for the object's whole life and not just
  // while exec runs.
  SetStartContourDlgOpen(true);
  InitStartContour();

  auto* layout = new QVBoxLayout(this);
  Text = Numbered(new QLabel(this), CONT_DLG_TEXT);
  layout->addWidget(Text);
  layout->addWidget(
      new QLabel("Press \"Forward\" or \"Back\" button to begin moving in a given direction.", this));

  auto* grid = new QGridLayout;
  Accel = ContourChoiceButton(this, CONT_BTN_ACCEL);
  Type = ContourChoiceButton(this, CONT_BTN_TYPE);
  Tip = ContourChoiceButton(this, CONT_BTN_TIP);
  Layers = ContourChoiceButton(this, CONT_BTN_LAYERS);
  grid->addWidget(new QLabel("Move by:", this), 0, 0);
  grid->addWidget(Tip, 0, 1);
  grid->addWidget(Numbered(new QLabel("Contour type:", this), CONT_DLG_TYPE_LABEL), 1, 0);
  grid->addWidget(Accel, 1, 1);
  grid->addWidget(Type, 1, 2);
  grid->addWidget(Numbered(new QLabel("Layers:", this), CONT_DLG_LAYERS_LABEL), 2, 0);
  grid->addWidget(Layers, 2, 1);
  layout->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  Forward = Numbered(new QPushButton("Forward", this), IDYES);
  Forward->setDefault(true);
  auto* back = Numbered(new QPushButton("Back", this), IDNO);
  back->setAutoDefault(false);
  auto* cancel = Numbered(new QPushButton("Cancel", this), IDCANCEL);
  cancel->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(Forward);
  buttons->addWidget(back);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // Taken once, after InitStartContour has run; later choices do not change which buttons are
  // enabled.
  const TContourButtons enabled = ContourButtonsEnabled();
  Accel->setEnabled(enabled.Accel);
  Type->setEnabled(enabled.Type);
  Tip->setEnabled(enabled.Tip);
  Layers->setEnabled(enabled.Layers);
  UpdateLabels();
  UpdateText();

  Timer = Numbered(new QTimer(this), CONT_DLG_TIMER);
  Timer->setInterval(CONT_DLG_TIMER_MS);
  connect(Timer, &QTimer::timeout, this, &CDlgStartContour::OnTimer);
  Timer->start();

  // The unary plus gives the ids as plain int, so that the four pairs share the one type the
  // braced list needs. Each handler copies its button and id, since the loop's pair is gone by the
  // time of a click.
  for (auto [button, id] : {std::pair{Accel, +CONT_BTN_ACCEL}, std::pair{Type, +CONT_BTN_TYPE},
                            std::pair{Tip, +CONT_BTN_TIP}, std::pair{Layers, +CONT_BTN_LAYERS}})
    connect(button, &QPushButton::clicked, this, [this, button, id] { OnChoice(button, id); });
  connect(Forward, &QPushButton::clicked, this, [this] { OnMove(IDYES); });
  connect(back, &QPushButton::clicked, this, [this] { OnMove(IDNO); });
  connect(cancel, &QPushButton::clicked, this, &CDlgStartContour::reject);
}

CDlgStartContour::~CDlgStartContour() { SetStartContourDlgOpen(false); }

int CDlgStartContour::Run() {
  const int answer = exec();
  // Whatever is neither Forward nor Back counts as Cancel: 6 and 7 pass through, a plain 0 from
  // exec becomes 2.
  return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}

void CDlgStartContour::UpdateLabels() {
  Accel->setText(ContourQ(ContourChoiceLabel(CONT_BTN_ACCEL)));
  Type->setText(ContourQ(ContourChoiceLabel(CONT_BTN_TYPE)));
  Tip->setText(ContourQ(ContourChoiceLabel(CONT_BTN_TIP)));
  Layers->setText(ContourQ(ContourChoiceLabel(CONT_BTN_LAYERS)));
}

void CDlgStartContour::UpdateText() { Text->setText(ContourQ(CurrentContourMoveText())); }

void CDlgStartContour::OnChoice(QPushButton* button, int id) {
  // A dismissed menu hands on -1. When StoreContourChoice answers false, nothing is redrawn or
  // rebuilt.
  if (!StoreContourChoice(id, TrackContourMenu(button, id))) return;
  // The labels follow the stored choice before the rebuild, so they show it whatever the rebuild
  // gives.
  UpdateLabels();
  switch (RebuildStartContour()) {
    case TContourRebuild::Rebuilt: UpdateText(); break;
    // The dialog stays open with its earlier text, so that other layers can be picked.
    case TContourRebuild::NoLayers: break;
    case TContourRebuild::Failed: done(IDCANCEL); break;
  }
}

void CDlgStartContour::OnTimer() {
  // The timer starts in the constructor, before the dialog is shown. A tick that comes too early
  // leaves it running and the next one, 300 ms later, tries again; the first visible tick stops
  // it, so the rest runs once.
  if (!isVisible()) return;
  Timer->stop();
  ShowStartContourInPanel();
  UpdateLabels();
  UpdateText();
  Forward->setFocus();
}

void CDlgStartContour::OnMove(int answer) {
  // Without a contour that can be moved along, the click does nothing and the dialog stays open.
  if (CanStartContourMove()) done(answer);
}

void CDlgStartContour::reject() {
  // Stopped first, so that no later tick puts the cancelled contour into the panel.
  Timer->stop();
  CancelStartContour();
  // QDialog::reject would end exec with 0; done gives the Cancel id 2.
  done(IDCANCEL);
}
