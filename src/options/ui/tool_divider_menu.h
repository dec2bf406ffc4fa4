#pragma once
// The step-divider menu of an engraving tool's divider button: dividers 1 to 16 of the axis,
// the current one checked, the divider 1 and those finer than the limit word (itself within the
// board's) allows disabled. A choice sets the axis' code of the word (for Y the A code too) and
// the button's text.

class CLightButton;
class QWidget;

// True when a divider was chosen.
bool ChooseToolDivider(QWidget* owner, CLightButton* button, int axis, int boardIC, int driveIC,
                       int axisSteps, int& word, int limitWord);
