#pragma once
// The option pages the Options dialog opens: from their buttons (after the gather step of
// their groups), and at its opening when their settings-difference word is not zero. One row
// per page; each page's opener lives in a file of its own.

#include <vector>

class CDlgOptions;

// What the Options dialog refreshes after a page closed.
enum TOptPageAfter : int {
  PAGE_AFTER_NOTHING,
  PAGE_AFTER_FILL,         // the main page is filled again
  PAGE_AFTER_REPAINT,      // the dialog is repainted
  PAGE_AFTER_SENSOR_KIND,  // the level sensor's kind is shown again
  PAGE_AFTER_BUTTONS       // the buttons' texts are written again
};

struct TOptPageEntry {
  int Button;       // the main page's button that opens the page
  int DifWord;      // OPTDIF_*: the word that opens it at once, OPTDIF_NONE for none
  unsigned Groups;  // the gather step's groups before the page opens; 0: no gather step
  TOptPageAfter After;
  // Runs the page modally over the dialog.
  void (*Open)(CDlgOptions& dlg);
};

// In the order in which the pages open at once at the dialog's opening.
const std::vector<TOptPageEntry>& OptPageTable();

void OpenImpactPage(CDlgOptions& dlg);
void OpenLaserPage(CDlgOptions& dlg);
void OpenMillPage(CDlgOptions& dlg);
void OpenVelocityPage(CDlgOptions& dlg);
void OpenZCtlPage(CDlgOptions& dlg);
void OpenMotorPage(CDlgOptions& dlg);
void OpenInverterPage(CDlgOptions& dlg);
void OpenScannerPage(CDlgOptions& dlg);
void OpenGeneralPage(CDlgOptions& dlg);
