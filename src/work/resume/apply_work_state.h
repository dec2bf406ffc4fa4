#pragma once
// Making the document match a loaded work-state record again, so that its job can go on where it
// stopped, and checking the record against the settings in force before a continue.

#include "link/work_state/work_state_check.h"

// Text ids of what a record no longer fits, besides those of the file checks.
constexpr int WS_ERR_WRONG_LAYER = 241;
constexpr int WS_ERR_FRAMES_CHANGED = 334;
constexpr int WS_ERR_REGION_EMPTY = 351;
constexpr int WS_ERR_FILE_NOT_OPENED = 533;
constexpr int WS_ERR_TOOLPATH_FILE_CHANGED = 534;
constexpr int WS_ERR_TOOLPATH_CHANGED = 578;
constexpr int WS_ERR_NO_SURFACE = 580;
constexpr int WS_ERR_TRACE_CANCELLED = 765;
constexpr int WS_ERR_NO_START_POS = 764;
constexpr int WS_ERR_NO_AMP_TABLE = 768;
constexpr int WS_ERR_CANT_OPEN = 825;
constexpr int WS_ERR_IMAGE = 936;
constexpr int WS_ERR_IMAGE_SIZE = 937;
constexpr int WS_ERR_WORKPIECE = 964;
constexpr int WS_ERR_FOCUS_AT_WPZ = 1008;

// Applies gWorkExec.WorkStateBuf to the document: opens its picture, layout or toolpath, makes
// its layer current and the work layer, and puts back the material speed, mask, zero point,
// work region, view and trace position. 1 on success; else 0 with err the text id of the first
// thing that no longer fits. What was done before a failure stays done. The caller sets a
// resume flag first, so that opening the document does not load the state again.
int ApplyWorkState(int& err);

// Checks the loaded record against the work mode, the document and the options before a
// continue: 1 when it fits; else 0 with err a text id, or 0 for a layer slot that cannot be
// made current.
int CheckWorkStateParameters(int& err);

// Makes the layer of the slot current when it is not, as a resumed job needs it; false when the
// slot is not a listed, used layer.
bool MakeWorkStateLyrCurrent(int slot);

// The frequency the saved trace speed (mm/min) comes to for a raster step in 1/16000 mm, in
// the units of the material's frequency.
int SavedSpeedFreq(int vStartX, int cpStep);
