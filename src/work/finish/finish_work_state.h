#pragma once
// The saved work state at the end of a job's command: a job that ended well discards it, a job
// that stopped keeps the state of its document for a later continue, marked as stopped so that
// it is not offered at the next start of the program.

#include <string>

// Frees the loaded work state; with deleteFiles also deletes both work-state files.
void DestroyWorkState(bool deleteFiles);

// Loads the better of the two work-state files into gWorkExec.WorkStateBuf when it belongs to
// the document at path and to the work mode in force; 1 when loaded. Nothing is loaded while a
// resume runs or the worker shuts down. A damaged file is deleted; a record of another document
// or work mode stays on disk.
int LoadDocWorkState(const std::string& path);

// The stopped job's state: loaded for the document at path, file 1 deleted and the record
// written again as file 0 with IsStopExit set.
void KeepStoppedWorkState(const std::string& path);
