#pragma once
// Taking a layout's workpiece record: the workpiece with its contour and Photoshop values, and
// the view the layout was saved with.

#include <string>

#include "document/layouts/layout_records.h"

struct TStoneInfo;

// The workpiece settings take the record's zero point, size and shape (the contour file
// resolved against the layout's folder, may be empty) and its outline is built again; the layer
// table takes the contour offset and the Photoshop values (psdPath when not empty). A contour
// shape whose file cannot be read becomes the rectangle, and message 267 names the file.
void ApplyWorkpieceRecord(const TLayoutWorkpiece& rec, const std::string& contourPath,
                          const std::string& psdPath, TStoneInfo& stone);
// The current layer, selection and locked layers, the selection rectangle, the layout view with
// its zoom and scroll position, and the Layers panel's scroll position, as the record keeps
// them.
void ApplyLayoutView(const TLayoutWorkpiece& rec);
