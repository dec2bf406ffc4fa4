#pragma once
// Locked layers: a locked layer is not moved or changed in the layout view. A repeat-pass group
// is locked and unlocked as a whole.

class TLayer;

// Locks or unlocks the layer together with its base and every repeat pass of that base.
void SetLyrLocked(const TLayer& layer, bool lock);
// 1 when no member of the image frame (with curOnly: the current layer, when a member) is
// locked. Otherwise warns with message 427 and gives 0; with a control id above 0 the
// workpiece panel is busy while the message shows and the focus then goes back to the control.
int CheckLyrsUnlocked(int controlId, bool curOnly);
