#pragma once
// What resuming saved work hands on to the part that carries the job further: the "Resume Job"
// dialog that offers a job saved with Save & Exit.

// Asks for the "Resume Job" dialog of the loaded Save & Exit record. Until the dialog is built
// the request shows its prompt in the status bar and is logged, and the record stays loaded for
// "Continue work" (docs/stand-ins.md).
void ShowResumeDlg();
