/*
 * Stacks two arrow buttons over the whole widget and passes each click to the step callback given
 * at construction, true from the upper one.
 */
#include "materials/ui/tones_spin.h"

#include <QToolButton>

#include "common/ui/numbered_widget.h"

CTonesSpin::CTonesSpin(QWidget* parent, int id, TStep step) : QWidget(parent) {
  Numbered(this, id);
  Up = new QToolButton(this);
  Down = new QToolButton(this);
  Up->setArrowType(Qt::UpArrow);
  Down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {Up, Down}) {
    // The edit keeps the focus while its value is stepped.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
  }
  connect(Up, &QToolButton::clicked, this, [step] { step(true); });
  connect(Down, &QToolButton::clicked, this, [step] { step(false); });
}

void CTonesSpin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = height() / 2;
  Up->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: a height of 21 gives 10 above and 11 below.
  Down->setGeometry(0, half, width(), height() - half);
}
