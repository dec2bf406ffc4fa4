#pragma once
// What pasting asks of the windows and of higher subsystems: the name dialog of a pasted layer
// with its "Crop black background" box, the message of a drawing the vector writer refused,
// and the screen's resolution a metafile in text map mode is drawn at. The main frame installs
// its own (shell/ui/qt_paste_services); without it the do-nothing version
// (null_paste_services.h) answers.

#include <string>

class IPasteServices {
 public:
  virtual ~IPasteServices() = default;
  // The layer name dialog for a pasted layer, proposing the name; for a picture it also shows
  // the crop choice. IDOK with the name (and choice), or another answer.
  virtual int AskPasteLayerName(std::string& name, bool vector, bool& crop) = 0;
  // Shows the vector writer's error code at the drawing record (line) it concerns.
  virtual void ShowGFileError(int code, int line) = 0;
  // The screen's horizontal and vertical resolution in dots per inch.
  virtual void GetScreenDpi(int& x, int& y) = 0;
};

extern IPasteServices* gPasteServices;

// The installed services, or the do-nothing ones.
IPasteServices& PasteServices();
