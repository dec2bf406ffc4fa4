#pragma once
// The frame of an edit of layers that one Undo takes back: the record begun with the
// operation, each changed layer's picture or drawing committed with its old files kept in its
// undo slot, and the end of the edit that puts everything back when it failed.

#include <string>

#include "common/math/rect.h"

class TLayer;

// Clears the undo record and begins it with the operation, the current slot and the
// selection; shows the operation's prompt (the string of its id, when there is one) in the
// status bar and repaints the view at once. The trace calculation and the stone preview read
// the layers' pictures, so they stop first: always without a layer, with one only when they
// work on it (the layer of a running job, else the current layer). When one of them cannot be
// stopped (its own message has been shown), nothing is begun, the record stays as it was and
// the answer is false; the caller then changes nothing.
bool BeginUndoableOp(int opId, const TLayer* layer = nullptr);

// Takes new files for a layer as one undoable change. A raster layer: its picture file goes to
// the slot's undo copy (with the position and mask state), the new picture (empty: the layer
// keeps its own, a copy of which goes to the undo copy) takes its place and is mapped, the
// working picture is built again from it, and then a new mask (empty: none) replaces the mask,
// made for that working picture; a new picture also forgets the paste rectangle the layer
// remembered. With keep the new files are copied
// and stay where they are; else they are moved. A vector layer: the snapshot of its path in
// the document's undo scratch file moves to the slot's undo copy. The layer is marked touched
// in the undo record, changed and to be saved; the view's selection follows area (picture
// pixels, or the whole layout while it is in work units; null: it goes), and the layer's
// frames are to be traced again. Refuses unused layers and repeat passes (0). A raster layer
// that fails shows 739 "Error processing document" and gives 0, keeping the files it had; a
// vector layer whose snapshot cannot be moved gives 0 without a message.
int CommitLayerEdit(TLayer& layer, const std::string& picture, const std::string& mask,
                    bool keep, const TRect* area = nullptr);

// The document's working files of an edit: a layer's new picture ("imgx.kwv"), its new mask
// ("imgxm.kwv") and the undo scratch file for a vector layer's path ("imgxu.kwv").
std::string EditPictureFile();
std::string EditMaskFile();
std::string UndoScratchFile();

// The end of an edit: with a failure the edit is put back and the record forgotten; with
// success the picture contour is rebuilt. Then Redo is no longer offered, the progress goes
// back to 0, the status bar shows its idle text, and the title, the view and the panels are
// refreshed. Outside the layout view, while there are layers, the trace and the stone preview
// start again, and a single picture standing away from the workpiece zero makes the next work
// start warn about the offset.
void EndEditMode(bool ok);
