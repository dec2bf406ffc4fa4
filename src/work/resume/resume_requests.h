#pragma once
// What resuming saved work hands on to the parts that carry the job further: continuing the task
// from the loaded record, and the "Resume Job" dialog that offers a job saved with Save & Exit.

// Continues the task of the loaded work state. withWarnings asks before a continue on a machine
// without absolute coordinates; forceMRef goes to the machine reference first. 1 when a machine
// command was started. Until the continue itself is built the record is applied and checked
// against the settings and kept loaded; no machine command starts (docs/stand-ins.md).
int DoProcessContinue(int withWarnings, int forceMRef);

// Asks for the "Resume Job" dialog of the loaded Save & Exit record. Until the dialog is built
// the request shows its prompt in the status bar and is logged, and the record stays loaded for
// "Continue work" (docs/stand-ins.md).
void ShowResumeDlg();
