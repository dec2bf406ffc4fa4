#pragma once
// Copy, Cut and Clear of a vector layer shown as its toolpath (outside the layout view): the
// points of the drawing that the selected lines of the listing drew become the program's own
// vector copy, and Cut and Clear take them out of the drawing as one undoable operation.

// With CLIP_COPY and CLIP_CLEAR of copy_selection.h. 1 on success, shown in the status bar;
// failures show their message. Nothing happens outside the engraving mode, in the layout view,
// without selected lines or when the current layer (its base for a repeat pass) is not a used
// vector layer.
int CopyToolpathSelection(int flags);
