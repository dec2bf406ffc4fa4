#pragma once
// Loading the saved work state at start-up: the better of the two work-state files becomes
// gWorkExec.WorkStateBuf; a job saved by Save & Exit is applied to the document at once and
// offered in the resume dialog.

// path null: the state of the last run, whatever its document. With a path: the state kept for
// that document (LoadDocWorkState). report shows a failure of any record, not only of a Save &
// Exit record. 1 when a record is loaded and, for Save & Exit, applied; a record that cannot be
// applied is refused with 495 and both files are deleted.
int LoadWorkState(const char* path, int report);
