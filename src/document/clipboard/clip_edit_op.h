#pragma once
// The undoable frame of the clipboard operations that change layers: the undo record begins
// with the operation, the trace and the stone preview stop and the status bar shows the
// operation's prompt; at its end a failure is rolled back through undo and a success rebuilds
// the picture contour; the title, the view and the panels follow.

#include <string>

class TLayer;

// Clears the undo record and begins it with the operation id (also the prompt's string id).
void BeginClipOp(int opId);
// Ends the operation with its result.
void EndClipOp(bool ok);

// Takes the picture file as the layer's new picture, keeping the old one and the layer's
// position in its undo slot. False when the old picture could not be kept or the new one taken.
bool CommitClipPicture(TLayer& layer, const std::string& picture);
