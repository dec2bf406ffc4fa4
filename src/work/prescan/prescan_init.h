#pragma once
// The preparation of the Z prescan before a laser engraving on the scanned surface: every frame
// of the layer's raster trace from the start frame on is profiled once on the user-interface
// thread, the feed is lowered where the Z drive cannot follow the material's, and what does not
// fit is reported. What it settles goes to the worker (gWorkThread.Prescan), which the work
// thread reads when the controller asks for a frame's profile.

// The prescan works for laser engraving when the level follows the prescanned surface (level
// mode 1); it needs the engraving mode.
bool IsPrescanOn();

// Out codes besides the string ids of the messages shown.
enum : int { PRESCAN_OUT_REFUSED = -10, PRESCAN_OUT_SILENT = -100 };
// The string id of the question that lowers the feed; as an out code: the feed was lowered.
constexpr int MSG_PRESCAN_FEED = 774;

// slot -1: the current layer. resumeSaveExit: a job saved at exit resumes and keeps the
// reference Z of its work state. ask: the lowered feed is asked for (Yes/No) before the
// material takes it. 1 when the prescan is ready; 0 with outCode naming why (a string id, or
// PRESCAN_OUT_*).
int InitFramesPrescanBuf(int slot, int startFrame, bool resumeSaveExit, bool ask, int& outCode);
