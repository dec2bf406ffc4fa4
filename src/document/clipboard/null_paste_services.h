#pragma once
// Without a main frame: the proposed name is taken with the crop choice as it stands, a refused
// drawing says only that the metafile could not be read, and the screen counts as 96 dots per
// inch.

#include "document/clipboard/paste_services.h"

class TNullPasteServices : public IPasteServices {
 public:
  int AskPasteLayerName(std::string& name, bool vector, bool& crop) override;
  void ShowGFileError(int code, int line) override;
  void GetScreenDpi(int& x, int& y) override;
};
