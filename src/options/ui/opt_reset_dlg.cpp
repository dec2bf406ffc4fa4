/*
 * Asks whether to reset the options and lets the user pick the board type the defaults are for.
 * The combo box index and the pair BoardIC, DriveIC are converted both ways, so the caller passes
 * a pair in and reads the chosen one from the same fields after the dialog ends.
 */
#include "options/ui/opt_reset_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/motion/step_dividers.h"
#include "common/ui/numbered_widget.h"

CDlgOptReset::CDlgOptReset(QWidget* parent, int boardIC, int driveIC)
    : QDialog(parent), BoardIC(boardIC), DriveIC(driveIC) {
  Numbered(this, OPT_RESET_DLG_ID);
  setWindowTitle("Warning");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Reset options?", this));
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addWidget(new QLabel("Board type:", this));
  auto* board = Numbered(new QComboBox(this), OPT_RESET_BOARD);
  for (const char* name : {"K31", "K32", "M31", "M32"}) board->addItem(name);
  board->setCurrentIndex(GetBoardIndex(BoardIC, DriveIC));
  // A pair no board has shows as the first board, and the choice is what it shows.
  BoardIndexToIc(board->currentIndex(), BoardIC, DriveIC);
  row->addWidget(board);
  // Connected after the first index is set, so only later changes run it. The locals keep BoardIC
  // and DriveIC unchanged when the index is refused.
  connect(board, &QComboBox::currentIndexChanged, this, [this](int index) {
    int b = 0, d = 0;
    if (!BoardIndexToIc(index, b, d)) return;
    BoardIC = b;
    DriveIC = d;
  });

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  auto* yes = Numbered(new QPushButton("Yes", this), IDYES);
  auto* no = Numbered(new QPushButton("No", this), IDNO);
  // With auto-default off, Enter goes to No even while Yes has the focus.
  yes->setAutoDefault(false);
  no->setDefault(true);
  buttons->addWidget(yes);
  buttons->addWidget(no);
  connect(yes, &QPushButton::clicked, this, [this] { done(IDYES); });
  connect(no, &QPushButton::clicked, this, &CDlgOptReset::reject);
  no->setFocus();
}

// No, Escape and closing the window all arrive here, so the caller sees IDCANCEL and never IDNO.
void CDlgOptReset::reject() { done(IDCANCEL); }
