#pragma once
// Paste image mask and Paste workpiece shape: a clipboard picture becomes a layer's mask, or
// the workpiece's contour.

#include <string>

// Makes the clipboard's picture the mask of the layer in the slot (-1 the current one; a
// repeat pass's goes to its base). 1 done; failures show their message.
int PasteImageMask(int slot);

// Writes the clipboard's picture, checked as a layer picture, to the path as an 8-bit BMP file,
// the status bar saying so meanwhile. 1 written; 0 with its message shown (caption 810) and no
// file left at the path.
int PasteWorkpieceShape(const std::string& path);

// Paste workpiece shape: the document becomes a layout, and the clipboard's picture the
// workpiece contour. 1 done.
int OnPasteWorkpieceShape();
