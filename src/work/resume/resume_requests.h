#pragma once
// What resuming saved work hands on to the parts that carry the job further: continuing the task
// from the loaded record, and the "Resume Job" dialog that offers a job saved with Save & Exit.

// Continues the task of the loaded work state. withWarnings asks before a continue on a machine
// without absolute coordinates; forceMRef goes to the machine reference first. 1 when a machine
// command was started. Until the continue itself is built the record is applied and checked
// against the settings and kept loaded; no machine command starts (docs/stand-ins.md).
int DoProcessContinue(int withWarnings, int forceMRef);

// Opens the "Resume Job" dialog of the loaded Save & Exit record. Without a main window no
// dialog opens: the record stays loaded for "Continue work" and is no longer taken as resumed.
void ShowResumeDlg();
