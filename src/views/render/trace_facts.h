#pragma once
// What the 2D view's trace overlay depends on at this moment: the running command and the frame
// it reported, the Frames panel's trace and frame, and which frame lists have frames.

#include "views/render/trace_overlay.h"

TTraceFacts ReadTraceFacts();
