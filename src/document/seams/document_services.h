#pragma once
// What adding layers and making a layout ask of the open document: the layer-file dialog and
// the layer loader, the document's path, saving it as a layout, the layout-name dialog and its
// title. The main frame answers from the open document; without a main frame the do-nothing
// version (null/window/null_document_services.h) cancels every dialog and fails every load and
// save.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/math/rect.h"

class TImgFile;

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

class IDocumentServices {
 public:
  virtual ~IDocumentServices() = default;
  // The layer-file dialog; true when a usable file was chosen.
  virtual bool AskLayerFile(TLayerFileChoice& choice) = 0;
  // Loads the file into the slot with the load flags; the slot, or -1 with the message id to
  // show (0: none). The loader may take the open file.
  virtual int LoadLayer(int flags, int slot, std::unique_ptr<TImgFile>& file,
                        const std::string& path, const std::string& maskPath, int& errorId) = 0;
  // The document's path, and saving the document under a name as a layout (every layer's file
  // beside it, then the layout); true when saved.
  virtual std::string GetDocPath() = 0;
  virtual void SetDocPath(const std::string& path) = 0;
  virtual bool SaveFile(const std::string& name) = 0;
  // The layout-name dialog: IDOK with the layout's path, or another answer. Replaced lists the
  // files of an earlier layout at that path that the user agreed to replace; they go only once
  // the new layout has been written.
  virtual int AskLayoutName(std::string& name, std::vector<std::string>& replaced) = 0;
  // The active document sets its title again.
  virtual void UpdateTitle() = 0;
};

extern IDocumentServices* gDocumentServices;

// The installed services, or the do-nothing ones.
IDocumentServices& DocumentServices();
