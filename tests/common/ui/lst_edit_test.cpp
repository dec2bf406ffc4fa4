/*
 * Drives CLstEdit as a user would, with key clicks and wheel events, and compares the text it
 * shows afterwards. The first test runs a table in which SetParams gives the range, steps and
 * format, setText the starting value and Apply the input. The others cover wheel events inside a
 * scroll area, the callback that hears of each step, and long formats.
 */
#include "common/ui/lst_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <optional>
#include <vector>

namespace {

// A wheel turn of that many eighths of a degree (120 a notch; positive away from the user).
void Wheel(QWidget& w, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // The event is aimed at the middle of the widget and carries only an angle delta; the pixel
  // delta stays empty.
  const QPointF pos(w.width() / 2.0, w.height() / 2.0);
  QWheelEvent event(pos, w.mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &event);
}

// The fields stand in the order in which SetParams takes them.
struct TParams {
  unsigned Options;
  double Min, Max, Step, CtrlStep;
  const char* Format;
};

enum TInput { UP, DOWN, CTRL_UP, WHEEL_AWAY_3, WHEEL_TOWARDS, WHEEL_HALF_TWICE, WHEEL_HALF };

struct TCase {
  const char* Name;
  std::optional<TParams> Params;  // none: never configured
  const char* Text;
  TInput Input;
  const char* Expected;
};

void Apply(CLstEdit& edit, TInput input) {
  switch (input) {
    case UP:
      QTest::keyClick(&edit, Qt::Key_Up);
      break;
    case DOWN:
      QTest::keyClick(&edit, Qt::Key_Down);
      break;
    case CTRL_UP:
      QTest::keyClick(&edit, Qt::Key_Up, Qt::ControlModifier);
      break;
    case WHEEL_AWAY_3:
      // One single event worth three notches, which has to give three steps, 1 to 2.50 with a step
      // of 0.5.
      Wheel(edit, 360);
      break;
    case WHEEL_TOWARDS:
      Wheel(edit, -120);
      break;
    case WHEEL_HALF_TWICE:
      // Two events of half a notch each. The edit has to keep the first half until the second
      // completes a step.
      Wheel(edit, 60);
      Wheel(edit, 60);
      break;
    case WHEEL_HALF:
      Wheel(edit, 60);
      break;
  }
}

}  // namespace

TEST(LstEdit, KeysAndWheelStepTheShownValue) {
  // Stepping just adds here: 9.8 + 0.5 would be 10.3 and is held at the upper limit of 10.
  const TParams tenths{NUMEDIT_STEP_KEYS, 0, 10, 0.5, 2, "%.2lf"};
  // With NUMEDIT_SNAP a step goes to the next multiple in its direction: 1.2 gives 1.50 up and
  // 1.00 down, where plain adding would give 1.70 and 0.70. A value already on a multiple, such as
  // 1.5, moves a whole step to 2.00.
  const TParams snapped{NUMEDIT_STEP_KEYS | NUMEDIT_SNAP, 0, 10, 0.5, 0.5, "%.2lf"};
  const TParams hex{NUMEDIT_STEP_KEYS, 0, 255, 1, 16, "%X"};
  const TParams noKeys{0, 0, 10, 1, 1, "%d"};
  const TCase cases[] = {
      {"never configured, Up", std::nullopt, "5", UP, "0"},
      {"never configured, Down", std::nullopt, "5", DOWN, "0"},
      {"never configured, wheel", std::nullopt, "5", WHEEL_AWAY_3, "0"},
      {"limited to the range", tenths, "9.8", UP, "10.00"},
      {"snapped up", snapped, "1.2", UP, "1.50"},
      {"snapped down", snapped, "1.2", DOWN, "1.00"},
      {"a multiple steps on", snapped, "1.5", UP, "2.00"},
      {"hexadecimal", hex, "1F", UP, "20"},
      {"Ctrl takes the larger step", tenths, "1", CTRL_UP, "3.00"},
      {"three notches away step up three times", tenths, "1", WHEEL_AWAY_3, "2.50"},
      {"a notch towards the user steps down", tenths, "1", WHEEL_TOWARDS, "0.50"},
      {"two half notches make one", tenths, "1", WHEEL_HALF_TWICE, "1.50"},
      {"half a notch does nothing", tenths, "1", WHEEL_HALF, "1"},
      {"no number stays", tenths, "abc", UP, "abc"},
      {"no number stays under the wheel", tenths, "x1", WHEEL_AWAY_3, "x1"},
      {"without the option the keys are the edit's", noKeys, "5", UP, "5"},
      {"without the option the wheel does nothing", noKeys, "5", WHEEL_AWAY_3, "5"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new edit for each case, so half a wheel notch left by one case can't complete a step in
    // the next.
    CLstEdit edit;
    if (c.Params) {
      const TParams& p = *c.Params;
      edit.SetParams(p.Options, p.Min, p.Max, p.Step, p.CtrlStep, p.Format);
    }
    edit.setText(c.Text);
    Apply(edit, c.Input);
    EXPECT_EQ(edit.text().toStdString(), c.Expected);
  }
}

TEST(LstEdit, TheWheelNeverReachesWhatLiesBehind) {
  QScrollArea area;
  auto* content = new QWidget;
  // Far taller than the area, so there is something to scroll; otherwise the scroll bar would stay
  // at 0 whatever the edit did.
  content->resize(100, 2000);
  auto* edit = new CLstEdit(content);
  // Without the step option the edit doesn't use the wheel itself, yet it must still accept the
  // event, because Qt passes an ignored wheel event on to the parent widgets.
  edit->SetParams(0, 0, 10, 1, 1, "%d");
  area.setWidget(content);
  area.resize(100, 100);
  area.show();
  Wheel(*edit, -360);
  EXPECT_EQ(area.verticalScrollBar()->value(), 0);
}

TEST(LstEdit, TheCallbackGetsBothValuesAndTheRangeStepsAside) {
  struct TCall {
    double Old, New;
    bool Ctrl, Down;
  };
  std::vector<TCall> calls;
  CLstEdit edit;
  // The range of 0 to 1 is deliberately too small for the values below: once a callback is given,
  // the results 8 and -2 are not limited to it.
  edit.SetParams(NUMEDIT_STEP_KEYS, 0, 1, 2, 10, "%.1f",
                 [&calls](double oldValue, double newValue, bool ctrl, bool down) {
                   calls.push_back({oldValue, newValue, ctrl, down});
                   return 7;
                 });
  edit.setText("4");
  // Two steps of 2 lead from 4 to 8, and the callback's return value comes back as the result.
  EXPECT_EQ(edit.StepValue(false, 2, false), 7);
  EXPECT_EQ(edit.text(), "8.0");
  QTest::keyClick(&edit, Qt::Key_Down, Qt::ControlModifier);
  // Ctrl takes the step of 10, so 8 becomes -2.
  EXPECT_EQ(edit.text(), "-2.0");
  // One call for each action: the two steps of StepValue arrive together, not as two calls.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_DOUBLE_EQ(calls[0].Old, 4);
  EXPECT_DOUBLE_EQ(calls[0].New, 8);
  EXPECT_FALSE(calls[0].Ctrl);
  EXPECT_FALSE(calls[0].Down);
  EXPECT_DOUBLE_EQ(calls[1].Old, 8);
  EXPECT_DOUBLE_EQ(calls[1].New, -2);
  EXPECT_TRUE(calls[1].Ctrl);
  EXPECT_TRUE(calls[1].Down);

  // No number: nothing is called; an empty text reads as the end of input.
  edit.setText("n/a");
  EXPECT_EQ(edit.StepValue(false, 1, false), 0);
  edit.setText(" ");
  EXPECT_EQ(edit.StepValue(false, 1, false), -1);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(LstEdit, AFormatOfAnyLengthIsKept) {
  CLstEdit edit;
  edit.SetParams(NUMEDIT_STEP_KEYS, 0, 100, 1, 1, "%010.4lf mm");
  edit.setText("1");
  QTest::keyClick(&edit, Qt::Key_Up);
  // The number fills ten places with leading zeros, and the text after it in the format is kept.
  EXPECT_EQ(edit.text(), "00002.0000 mm");
  EXPECT_EQ(edit.Params().Format, "%010.4lf mm");
}
