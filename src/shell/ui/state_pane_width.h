#pragma once
// The width of the status bar's state pane (33198): its nominal 50 points, widened to show the
// longest of its texts whole in the chosen language (" COMMAND", " НАСТРОЙКА", "T:100% S:100%").

class QLabel;

// Fixes the pane's width to at least `minimum` pixels and to its longest text, the one it shows
// included, with the frame and indent it draws the text in.
void FitStatePane(QLabel& pane, int minimum);
