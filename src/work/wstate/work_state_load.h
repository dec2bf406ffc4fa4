#pragma once
// The loaded work-state record (gWorkExec.WorkStateBuf): the better of the two work-state files,
// taken at start-up, when a document opens and after a job ended; a Save & Exit record is put
// back at once and the resume dialog opens.

#include "link/work_state/work_state.h"

// What putting back a Save & Exit record asks of the resume at start-up. ApplyWorkState puts
// the record back on the document and returns 0, or the id of the error that stopped it;
// CreateResumeDlg opens the resume dialog. Unset, the record is taken as put back and no
// dialog opens.
struct TWorkResumeHooks {
  int (*ApplyWorkState)(TWorkState& ws) = nullptr;
  void (*CreateResumeDlg)() = nullptr;
};
extern TWorkResumeHooks gWorkResumeHooks;

// Frees the loaded record; with isDeleteFiles 1 also deletes both work-state files.
void DestroyWorkState(int isDeleteFiles);

// Loads the better valid record of the two files. With a path the record is kept only when it
// belongs to that file; without one a Save & Exit record is put back and its resume dialog
// opened. A load error deletes both files and, with report 1 or for a Save & Exit record, is
// shown. 1 when a record is loaded. Nothing changes while a resume runs or the worker shuts
// down.
int LoadWorkState(const char* pathOrNull, int report);
