#pragma once
// The end of a relief scan: the heights the controller sent last are settled and shown, the
// relief's own file takes the raw scan, and the working copy is filtered.

// Notes how a relief scan command ended (user-interface thread, as the command is finished):
// with EXIT_DONE the relief is finished at the end of the task.
void NoteReliefScanEnd(int exitCode);
// At the end of a task in the relief scanning mode: finishes the relief when its scan ended
// with EXIT_DONE. Nothing else happens at the end of another task.
void FinishReliefTask();
// Finishes the mapped relief after its scan, whose work time is given; nothing without one.
void FinishReliefScan(int32_t workTimeMs);
