#pragma once
// What resuming saved work hands on to the part that carries the job further: the "Resume Job"
// dialog that offers a job saved with Save & Exit.

// Opens the "Resume Job" dialog of the loaded Save & Exit record. Without a main window no
// dialog opens: the record stays loaded for "Continue work" and is no longer taken as resumed.
void ShowResumeDlg();
