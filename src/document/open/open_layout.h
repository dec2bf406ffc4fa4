#pragma once
// Opening a layout (".kwl") in engraving: the file is read and checked whole before the
// current document is given up, so that a layout that cannot be opened leaves the document as
// it was; then its workpiece record is applied and its layers are loaded one by one.

#include <string>

#include "document/layouts/layout_open.h"
#include "document/open/doc_open_state.h"

class CKweltDoc;

struct TLayoutToOpen {
  TLayoutHeader Header;
  TLayoutContents Contents;
  // The layout was made for the other engraving kind (impact or laser) and the user chose to
  // convert it.
  bool ModeConverted = false;
};

// Reads and checks the layout at the path: the file, its header and version, the impact or
// laser question 449, and the workpiece record with every layer record. 0 with the layout
// filled; the message id (247, 1225, 1227 with sizeIndex, 1012, 262) when it cannot be opened;
// -1 when the user declined to convert it (nothing to show).
int ReadLayoutToOpen(const std::string& path, TLayoutToOpen& layout, int& sizeIndex);

// Applies the workpiece record and loads the layers of a layout read by ReadLayoutToOpen into
// the emptied document; a layer that cannot be loaded does not stop the others, and one message
// names the first failure and the number of layers missing. The table then is the layout of the
// path with its view, repeat passes and materials.
void OpenLayoutLayers(CKweltDoc& doc, const std::string& path, const TLayoutToOpen& layout,
                      TOpenState& state);
