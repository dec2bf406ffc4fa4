#pragma once
// What the document asks of the main frame (the work mode, the layout view, the end of the
// session) and what the layers ask of the document (the layer-file dialog, its path, loading a
// layer, saving as a layout, its title), answered by the frame that holds the document. What
// belongs to windows not built yet (the layout view, the input-contour tool and the image
// frame's scaling) answers as the do-nothing services do (docs/stand-ins.md); the layer-name
// and layout-name dialogs are the frame's.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/seams/null/null_doc_frame_services.h"
#include "document/seams/null/null_document_services.h"

class TFrameDocServices final : public TNullDocFrameServices, public TNullDocumentServices {
 public:
  struct THooks {
    // Shows the menus, keys, toolbar and views of the work mode now in the options.
    std::function<void(int mode)> ShowWorkMode;
    // Sets the main window's title from the document.
    std::function<void()> UpdateTitle;
    // Asks a running engraving to pause so that the program can close.
    std::function<void()> PauseForShutdown;
    // The user's session is ending: the frame closes without asking.
    std::function<bool()> SessionEnding;
    // The layer-name and layout-name dialogs over the frame.
    std::function<int(std::string& name)> AskLayerName;
    std::function<int(std::string& path, std::vector<std::string>& replaced)> AskLayoutName;
  };
  explicit TFrameDocServices(THooks hooks) : Hooks(std::move(hooks)) {}

  // ---- IDocFrameServices ----
  // The laser or impact choice of engraving stays as it is.
  bool SetWorkMode(int mode) override;
  // The session ends, or the work thread was told to end.
  bool IsShutdownRequested() override;
  void PauseForShutdown() override;
  int AskLayerName(std::string& name) override;

  // ---- IDocumentServices: the open document, gDoc ----
  // A layer added to a layout becomes one of its members.
  bool AskLayerFile(TLayerFileChoice& choice) override;
  int LoadLayer(int flags, int slot, std::unique_ptr<TImgFile>& file, const std::string& path,
                const std::string& maskPath, int& errorId) override;
  std::string GetDocPath() override;
  void SetDocPath(const std::string& path) override;
  // The layers are a layout already: the layout is written under the name with every layer's
  // file beside it.
  bool SaveFile(const std::string& name) override;
  int AskLayoutName(std::string& name, std::vector<std::string>& replaced) override;
  void UpdateTitle() override;

 private:
  THooks Hooks;
};
