#pragma once
// Taking a layout's workpiece record: the workpiece with its contour and Photoshop values, and
// the view the layout was saved with.

#include <string>

#include "document/layouts/layout_records.h"

// The workpiece takes the record's zero point, size and shape (the contour file resolved
// against the layout's folder, may be empty); the layer table takes the contour offset and the
// Photoshop values (psdPath when not empty). A contour shape whose file could not be used shows
// message 267 with the file's name.
void ApplyWorkpieceRecord(const TLayoutWorkpiece& rec, const std::string& contourPath,
                          const std::string& psdPath);
// The current layer, selection and locked layers, the selection rectangle, the layout view with
// its zoom and scroll position, and the Layers panel's scroll position, as the record keeps
// them.
void ApplyLayoutView(const TLayoutWorkpiece& rec);
