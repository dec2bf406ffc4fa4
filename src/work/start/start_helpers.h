#pragma once
// Small steps the start functions share: the worker's task flags, the layers a start works
// on, saving edited layers, and the messages of a refused start.

class TLayer;

// The worker's resume flags, and clearing them.
bool IsResumeSaveExit();
bool IsResumeContinue();
void ClearTaskResumeFlags();
// The vector-control record back to "no start line".
void ResetVectorCtl();
// The current layer, and the layer the worker works on (null: none).
TLayer* CurLayer();
TLayer* WorkLayer();
// Layers edited since they were saved are saved; false when saving failed.
bool SaveModifiedLayers();
// A warning (caption 811) with an OK button.
void WarnId(int textId);
// Closes the remote-control panel when it is open.
void CloseRemotePanel();
