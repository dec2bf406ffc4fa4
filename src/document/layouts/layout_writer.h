#pragma once
// Writing the current document as a layout file, in the form of the work mode in force: the
// layers and the workpiece (engraving), the relief picture (relief scanning) or the toolpath's
// view (milling). The file is written whole under a temporary name beside it and takes the old
// file's place only when complete, so a failed write leaves the old layout as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "document/layouts/layout_records.h"

// What a layout records that neither the layer table nor the views hold: the workpiece settings
// and contour file, the document's own file in relief scanning and milling, and the scan grid.
// The document fills it from the main frame's workpiece and the scan grid.
struct TLayoutContext {
  int32_t StoneWidth = 6400000, StoneHeight = 9600000;  // 1/16000 mm: 400 mm by 600 mm
  int32_t StoneShape = 0;                               // 0 rectangle, 1 ellipse, 2 contour
  int32_t ZeroKind = 0;
  int32_t ZeroX = 0, ZeroY = 0;
  std::string ContourPath;   // the workpiece contour file, empty for none
  int32_t ScanGridSize = 0;  // engraving: bytes of the open scan grid's file, 0 for none
  std::string DocPath;       // relief scanning: the relief file; milling: the toolpath file
  int32_t ScanGridOpen = 0, ScanGridValue = 0, ShowScanSurface = 0;  // milling
};

// The workpiece record of the engraving document: the layer table's current slot, masks,
// Layers-panel scroll and Photoshop and contour values; the view's layer, selection rectangle,
// layout view (engraving only), zoom and scroll position; the context's workpiece.
TLayoutWorkpiece MakeWorkpieceRecord(const TLayoutContext& context);
// The mill record: the toolpath's file length, line count and selection, the listing position,
// the 3D view's camera (distance 300.0 and preset 0 without a 3D view) and the context's scan
// grid.
TLayoutMill MakeMillRecord(const TLayoutContext& context);

// The whole file of the current document in the work mode of the options in force (header
// flags: made for laser engraving by the options' laser setting, version 3). False, with bytes
// empty, when relief scanning has no used raster layer in slot 0 or a name is too long for a
// string item.
bool BuildLayoutFile(const TLayoutContext& context, std::vector<uint8_t>& bytes);
// Writes the layout to the path; 1 on success, 0 on any failure (nothing to write, a target
// that is write-protected, or a failed write), with the file at the path as it was.
int WriteLayoutFile(const std::string& path, const TLayoutContext& context);
