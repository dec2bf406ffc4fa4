#pragma once
// The frame of an edit of layers that one Undo takes back: the record begun with the
// operation, each changed layer's picture or drawing committed with its old files kept in its
// undo slot, and the end of the edit that puts everything back when it failed.

#include <string>

class TLayer;

// Clears the undo record and begins it with the operation, the current slot and the
// selection; stops the trace calculation and the stone preview, shows the operation's prompt
// (the string of its id, when there is one) in the status bar and repaints the view at once.
void BeginUndoableOp(int opId);

// Takes new files for a layer as one undoable change. A raster layer: its picture file goes to
// the slot's undo copy (with the position and mask state), the new picture (empty: the layer
// keeps its own, a copy of which goes to the undo copy) takes its place and is mapped, a new
// mask (empty: none) replaces the mask, and the working picture is built again. With keep the
// new files are copied and stay where they are; else they are moved. A vector layer: the
// snapshot of its path in the document's undo scratch file moves to the slot's undo copy.
// The layer is marked touched in the undo record, changed and to be saved. Refuses unused
// layers and repeat passes (0); a failure shows 739 "Error processing document" and gives 0,
// the layer keeping the files it had.
int CommitLayerEdit(TLayer& layer, const std::string& picture, const std::string& mask,
                    bool keep);

// The document's undo scratch file for a vector layer's path ("imgxu.kwv").
std::string UndoScratchFile();

// The end of an edit: with a failure the edit is put back and the record forgotten; with
// success the picture contour is rebuilt. Then the title, the view and the panels are
// refreshed, and the trace and stone preview restarted outside the layout view.
void EndEditMode(bool ok);
