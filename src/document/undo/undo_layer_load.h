#pragma once
// Making a layer again from an undo snapshot: the layer record gives its kind, place, material
// and view, the slot's undo files give its picture (or drawing) and mask as they were when it
// was kept. The document's full layer loader also checks the source and builds the working
// picture; undo needs only the layer back as it stood.

struct TUndoLyr;

// Makes the snapshot's layer at its display position (clamped to the table) and gives its slot,
// or -1 with the table as it was when its material or files cannot be taken. A repeat pass
// takes its record only: it is linked to its base by LinkRepeatPasses afterwards.
int LoadUndoLyr(const TUndoLyr& snap);
