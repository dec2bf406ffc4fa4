/*
 * Steps the number shown in an edit box. Arrow keys and whole wheel notches both end in StepValue,
 * which takes the step from GetStep, has StepEditText work out the new text, shows it and only
 * then calls the callback. The text is the only copy of the value, so each step starts from
 * whatever was typed last.
 */
#include "common/ui/lst_edit.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace {
// angleDelta counts eighths of a degree, and a common wheel turns 15 degrees a notch: 15 x 8 =
// 120.
constexpr int kNotch = 120;
}

CLstEdit::CLstEdit(QWidget* parent) : QLineEdit(parent) {
  SetParams(NUMEDIT_STEP_KEYS, 0, 0, 1, 1, "%d");
}

void CLstEdit::SetParams(unsigned options, double min, double max, double step, double ctrlStep,
                         std::string format, TCallback callback) {
  ParamsValue.Options = options;
  ParamsValue.Min = min;
  ParamsValue.Max = max;
  ParamsValue.Step = step;
  ParamsValue.CtrlStep = ctrlStep;
  ParamsValue.Format = std::move(format);
  ParamsValue.HasCallback = static_cast<bool>(callback);
  Callback = std::move(callback);
}

double CLstEdit::GetStep(bool ctrl) const { return ctrl ? ParamsValue.CtrlStep : ParamsValue.Step; }

int CLstEdit::StepValue(bool down, int count, bool ctrl) {
  const std::optional<TEditStep> step =
      StepEditText(text().toStdString(), ParamsValue, GetStep(ctrl), down, count);
  if (!step) return text().trimmed().isEmpty() ? -1 : 0;
  setText(QString::fromStdString(step->Text));
  return Callback ? Callback(step->Old, step->New, ctrl, down) : 0;
}

void CLstEdit::keyPressEvent(QKeyEvent* event) {
  const bool up = event->key() == Qt::Key_Up;
  if ((ParamsValue.Options & NUMEDIT_STEP_KEYS) && (up || event->key() == Qt::Key_Down)) {
    StepValue(!up, 1, event->modifiers() & Qt::ControlModifier);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CLstEdit::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (!(ParamsValue.Options & NUMEDIT_STEP_KEYS)) return;
  const int delta = event->angleDelta().y();
  // A turn back drops what was left of a notch in the other direction.
  if ((delta > 0 && WheelRest < 0) || (delta < 0 && WheelRest > 0)) WheelRest = 0;
  WheelRest += delta;
  // Division rounds towards zero, so the rest keeps its sign: three turns of 50 add up to 150,
  // step up once and leave 30.
  const int notches = WheelRest / kNotch;
  if (notches == 0) return;
  WheelRest -= notches * kNotch;
  StepValue(notches < 0, notches < 0 ? -notches : notches,
            event->modifiers() & Qt::ControlModifier);
}
