#include "shell/ui/qt_paste_services.h"

#include <QWidget>
#include <cstdint>

#include "document/ui/layer_name_dlg.h"
#include "toolpath/gcode/gcode_errors.h"

CQtPasteServices::CQtPasteServices(QWidget* window) : Window(window) {}

int CQtPasteServices::AskPasteLayerName(std::string& name, bool vector, bool& crop) {
  // A drawing has no black background to crop: its dialog shows no crop box.
  int32_t flag = crop ? 1 : 0;
  const int answer = RunLayerNameDlg(name, vector ? nullptr : &flag);
  if (!vector) crop = flag != 0;
  return answer;
}

void CQtPasteServices::ShowGFileError(int code, int line) { ::ShowGFileError(code, line); }

void CQtPasteServices::GetScreenDpi(int& x, int& y) {
  x = Window->logicalDpiX();
  y = Window->logicalDpiY();
}
