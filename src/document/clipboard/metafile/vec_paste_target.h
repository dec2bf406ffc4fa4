#pragma once
// What the metafile paste asks of the clipboard paste and the main window: the document it
// pastes into, and the three ways a vector path is pasted. The main window answers it with the
// clipboard paste's own functions; tests answer it with a fake.

#include "document/vectors/vector_path.h"

class IVecPasteTarget {
 public:
  virtual ~IVecPasteTarget() = default;
  // The document is a layout, and its number of layers.
  virtual bool IsLayout() = 0;
  virtual int GetLayerCount() = 0;
  // Makes way for a new document (the replacement question, saving a modified one); 1 agreed.
  virtual int PreparePasteAsDocument() = 0;
  // Adds the path to the layout as one layer, or with split one layer per colour layer of the
  // layer table's colour map; 1 on success, else 0 with the message to show in msg (-1 none).
  virtual int PasteVectorPathIntoLayout(const TVecPath& path, bool split, int& msg) = 0;
  // Opens the path as a new document drawn in the colour (0x00BBGGRR); 1 on success.
  virtual int PasteVectorPathAsDocument(const TVecPath& path, int colour) = 0;
  // Shows the message of a vector writer's error code at the record (line) it concerns.
  virtual void ShowGFileError(int code, int line) = 0;
  // The screen's horizontal and vertical resolution in dots per inch, which a drawing in text
  // map mode is scaled by.
  virtual void GetScreenDpi(int& x, int& y) = 0;
};
