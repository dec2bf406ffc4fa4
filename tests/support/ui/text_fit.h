#pragma once
// Whether the texts of a laid-out window show whole, as a user sees them: each label's text
// within the room its frame, margin and indent leave, each widget inside its parent, and no
// two widgets of one parent over each other.

#include <string>
#include <vector>

class QLabel;
class QWidget;

// The width a label draws its text in: its contents less its margins and, on the side it is
// aligned to, its indent (half an "x" for a framed label that sets none).
int LabelTextRoom(const QLabel& label);
// What keeps a text under `root` from showing whole, one line per finding naming the widgets;
// empty when everything shows: a visible label whose text is wider than its room or taller
// than its contents, a visible widget reaching out of its parent, two visible widgets of one
// parent that overlap.
std::vector<std::string> FindCutTexts(const QWidget& root);
