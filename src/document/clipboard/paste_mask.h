#pragma once
// Paste image mask and Paste workpiece shape: a clipboard picture becomes a layer's mask, or
// the workpiece's contour.

// Makes the clipboard's picture the mask of the layer in the slot (-1 the current one; a
// repeat pass's goes to its base). 1 done; failures show their message.
int PasteImageMask(int slot);

// Paste workpiece shape: the document becomes a layout, and the clipboard's picture the
// workpiece contour. 1 done.
int PasteWorkpieceShape();
