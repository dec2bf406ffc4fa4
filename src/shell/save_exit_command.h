#pragma once
// The Save/Exit command: the running job pauses, and once the controller has paused it, the
// job is saved for the next start and the program closes, as the pause dialog's Save & Exit
// does (the pause's idle step sees the request).

// Nothing unless machine work runs (IsWorkExecuting) that is not a surface scan, with no pause
// asked for or under way and no link error waiting for the operator. Then the pause is marked
// as one to save and exit from (gWorkExec.IsSaveExitReq) and asked for as the Pause command
// asks.
void OnWorkSaveExit(bool curLayerVector);
