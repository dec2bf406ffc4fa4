#pragma once
// What repeat passes, the image frame, adding layers and making a layout ask of the document,
// the undo record, the main frame, the views and the panels; the view and panel refreshes go
// through the layer services. The main frame installs an implementation; without one every call
// does nothing, dialogs answer Cancel and loading or saving fails.

#include <cstdint>
#include <memory>
#include <string>

#include "common/math/rect.h"
#include "common/frame/ui_services.h"

class TImgFile;
class TLayer;

// Kinds the layer-file dialog reports: a picture, a vector file, and a G-code file it converted.
constexpr uint32_t LYR_FILE_PICTURE = 0x4;
constexpr uint32_t LYR_FILE_VECTOR = 0x8;
constexpr uint32_t LYR_FILE_CONVERTED = 0x100;

// What the layer-file dialog chose. For vector files the drawing's rectangle (micrometres) and
// the offset of its origin (1/16000 mm) come from the vector import.
struct TLayerFileChoice {
  std::string Path;
  uint32_t Kind = 0;
  int ErrorId = 0;
  bool Cancelled = false;
  TRect DrawingRect;
  int32_t OrgOfsX = 0, OrgOfsY = 0;
};

class ILayerFileServices {
 public:
  virtual ~ILayerFileServices() = default;

  // The layer-file dialog; true when a usable file was chosen.
  virtual bool AskLayerFile(TLayerFileChoice& choice) {
    choice.Cancelled = true;
    return false;
  }
  // Loads the file into the slot with the load flags; the slot, or -1 with the message id to
  // show (0: none). The loader may take the open file.
  virtual int LoadLayer(int /*flags*/, int /*slot*/, std::unique_ptr<TImgFile>& /*file*/,
                        const std::string& /*path*/, const std::string& /*maskPath*/,
                        int& errorId) {
    errorId = 0;
    return -1;
  }
  // The document's path, and saving the document under a name as a layout (every layer's file
  // beside it, then the layout); true when saved.
  virtual std::string GetDocPath() { return {}; }
  virtual void SetDocPath(const std::string& /*path*/) {}
  virtual bool SaveFile(const std::string& /*name*/) { return false; }
  // The layout-name dialog: IDOK with the name entered, or another answer.
  virtual int AskLayoutName(std::string& /*name*/) { return IDCANCEL; }
  // The mark that the current material has unsaved edits; the "Save material" dialog (its
  // answer, IDCANCEL to stop); setting the mark.
  virtual int GetMaterialState() { return 0; }
  virtual int AskMaterialName(int /*reason*/) { return IDCANCEL; }
  virtual void SetCurMaterialIndex(int /*state*/) {}

  // The undo record: cleared, or the layer kept in the removed list at its display position.
  virtual void ClearUndo() {}
  virtual void SaveRemovedLyr(TLayer& /*layer*/, int /*pos*/) {}

  // The workpiece panel is busy while a message shows; the focus goes to one of its controls.
  virtual void SetWorkpiecePanelBusy(bool /*busy*/) {}
  virtual void FocusControl(int /*controlId*/) {}
  // The Layers panel's scroll range follows the layer count; the list scrolls to a row.
  virtual void UpdateLyrScrollRange() {}
  virtual void ScrollToLyr(int /*pos*/) {}

  virtual void SetLayoutEditMode(int /*mode*/) {}
  // The view takes the picture header of the layer's mapped picture.
  virtual void SetViewBmpHeader(const TLayer& /*layer*/) {}
  // The main frame shows the 3D view beside the 2D view.
  virtual bool IsSplitView() { return false; }
  // The workpiece zero point, 1/16000 mm.
  virtual void GetWorkZero(int32_t& x, int32_t& y) { x = y = 0; }
};

extern ILayerFileServices* gLayerFileServices;

// The installed services, or ones that do nothing.
ILayerFileServices& LayerFileServices();
