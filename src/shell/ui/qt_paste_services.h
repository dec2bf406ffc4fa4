#pragma once
// What pasting asks of the main window: the layer name dialog with its crop box, the vector
// writer's error messages and the window's screen resolution.

#include <string>

#include "document/clipboard/paste_services.h"

class QWidget;

class CQtPasteServices final : public IPasteServices {
 public:
  explicit CQtPasteServices(QWidget* window);
  CQtPasteServices(const CQtPasteServices&) = delete;
  CQtPasteServices& operator=(const CQtPasteServices&) = delete;

  int AskPasteLayerName(std::string& name, bool vector, bool& crop) override;
  void ShowGFileError(int code, int line) override;
  void GetScreenDpi(int& x, int& y) override;

 private:
  QWidget* Window;
};
