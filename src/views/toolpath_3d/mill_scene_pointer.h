#pragma once
// The milling pane's answer to the mouse: the cursor read-out over the loaded toolpath's extent,
// and Shift + right click in the top view making the nearest move's source line current.

#include "views/gl/scene_pointer.h"

IScenePointer& MillScenePointer();
