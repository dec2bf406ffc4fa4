#pragma once
// The information bar shows either the engraving statistics or the surface-scan controls (the
// "Filter:" and "Detail:" edits with their spin buttons), never both.

class QWidget;

// Shows the surface-scan controls and hides the engraving statistics with the flag; without it
// the reverse. Controls the bar does not have are passed over.
void ShowSurfBarControls(QWidget* bar, bool surface);
