#pragma once
// The main window's own implementations of the seams through which the core asks the window:
// the user-interface services over its status bar, the 2D view's services, the system
// clipboard, pasting, the document's frame, the 3D pane and the open Layers panel, with the stone preview,
// the picture operations' dialogs, the settings dialog of a drawing's conversion and the
// picture converter that reads pictures through Qt.
// The main frame makes them once its widgets exist and installs them all at once here; they go
// with it. The core's own implementations are InstallCoreServices' (shell/core_services.h).

class CToolPanels;
class IBarServices;
class IClipboardServices;
class IMillViewServices;
class IPasteServices;
class IUiServices;
class IViewServices;
class TFrameDocServices;

struct TWindowServices {
  IUiServices* Ui = nullptr;
  IViewServices* View = nullptr;
  IClipboardServices* Clipboard = nullptr;
  IPasteServices* Paste = nullptr;
  TFrameDocServices* Doc = nullptr;
  IBarServices* Bar = nullptr;
  // The 3D pane and its camera.
  IMillViewServices* MillView = nullptr;
  // The panels, among which the Layers panel may be open.
  CToolPanels* Panels = nullptr;
  // The clipboard installed before the window's, which comes back when the window goes.
  IClipboardServices* ClipboardBefore = nullptr;
};

void InstallWindowServices(TWindowServices& services);
// Takes away each of them still installed; services installed over them since stay.
void UninstallWindowServices(TWindowServices& services);
