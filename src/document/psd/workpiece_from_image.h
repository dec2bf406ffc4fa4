#pragma once
// The workpiece contour made from a picture: a Photoshop file's contour layer, or a picture
// pasted from the clipboard.

#include <string>

// Traces the black shape of the picture file (with no path, of the clipboard's picture, written
// to the data folder for the while) into the workpiece contour, in the workpiece layout view.
// The contour's file goes beside the document, named as it is, and every layer's engraving
// frames are made again. Nonzero when the workpiece has the contour; otherwise it is the
// rectangle of its size.
int SetWorkpieceFromImage(const std::string& path);
