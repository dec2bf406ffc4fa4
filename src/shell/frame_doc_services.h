#pragma once
// What the document asks of the main frame (the work mode, the layout view, the end of the
// session, its busy state, its work region) and what the layers ask of the document (the
// layer-file dialog, its path, loading a layer, saving as a layout, its title), answered by the
// frame that holds the document; the layer-name and layout-name dialogs are the frame's.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/seams/doc_frame_services.h"
#include "document/seams/document_services.h"

class TFrameDocServices final : public IDocFrameServices, public IDocumentServices {
 public:
  struct THooks {
    // Switches the work mode, keeping the engraving submode; false when the user cancelled.
    std::function<bool(int mode)> SwitchWorkMode;
    // Sets the main window's title from the document.
    std::function<void()> UpdateTitle;
    // Asks a running engraving to pause so that the program can close.
    std::function<void()> PauseForShutdown;
    // The user's session is ending: the frame closes without asking.
    std::function<bool()> SessionEnding;
    // The layer-name and layout-name dialogs over the frame; without them (a frame-less
    // caller) the layer name is not available yet and the layout name is cancelled.
    std::function<int(std::string& name)> AskLayerName;
    std::function<int(std::string& path, std::vector<std::string>& replaced)> AskLayoutName;
    // Switches the workpiece layout view on or off; true when it is as asked afterwards.
    // Without it (a frame-less caller) the layout view is never on.
    std::function<bool(bool on)> SetLayoutView;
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
  // The document applies or discards the image frame's pending scaling, asking first.
  bool ApplyPendingTransform() override;
  // The frame's workpiece layout view: true when it is as asked afterwards.
  bool SetLayoutView(bool on) override;

  // A machine command runs or waits to start, or the "Resume Job" dialog is open (read under the
  // work lock).
  bool IsBusy() override;
  // The input contour's "Save contour and exit" question and the open contour move dialog.
  bool ConfirmCloseTools() override;
  // The main frame's work region, when it has one, becomes none and the Work Region panel
  // follows.
  void ClearWorkRegion() override;
  // The relief opens as the document; the size text, the panels and the 3D pane show it.
  int OpenRelief(const std::string& path, int& errorId, bool newRelief, bool readStored) override;

 private:
  THooks Hooks;
};
