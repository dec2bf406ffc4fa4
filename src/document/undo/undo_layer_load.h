#pragma once
// Making a layer again from an undo snapshot, through the document's layer loader restoring
// from the slot's undo files: the record gives its kind, place and view, the undo files its
// picture (or drawing) and mask as they were when it was kept.

#include <memory>

class TImgFile;
struct TUndoLyr;

// Makes the snapshot's layer in its slot at its display position (clamped to the table), the
// source file open; its slot, or -1 with the table as it was. The layer gets back the material
// kept whole in the snapshot. A repeat pass takes its record only: it is linked to its base by
// LinkRepeatPasses afterwards.
int LoadUndoLyr(const TUndoLyr& snap, std::unique_ptr<TImgFile>& source);
