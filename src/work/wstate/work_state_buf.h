#pragma once
// Taking back a record's toolpath state: a record made on a toolpath is only good for the same
// toolpath, and then brings back its selection, overrides, end of the run and the 3D view's
// camera.

#include "link/work_state/work_state.h"

// 1 when the loaded toolpath is the one the record's toolpath block describes (milling with
// isMill 1, a vector layer with 0); then the selection, the feed override and its fast-feed
// flag (in milling shown on the information bar), the run's last vector, the tool marker and the
// 3D view's camera are restored. Else 0, logged.
int SaveWorkStateBuf(TWorkState& ws, int isMill);
