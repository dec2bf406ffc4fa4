#pragma once
// The open document and the undo record for tests: a scripted layer-file dialog and loader, a
// document path and a layout save that succeed or fail as planned, a record of what was asked
// of the undo record, and whether the 3D view is shown beside the 2D view. Installed for the
// lifetime of the object; the panels and views the layer-file operations refresh are the layer
// table fixture's fakes.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/frame/ui_services.h"
#include "document/layers/layer_table.h"
#include "document/seams/null/window/null_document_services.h"
#include "document/seams/null/window/null_mill_view_services.h"
#include "document/seams/undo_services.h"
#include "support/installed_seam.h"

class TFakeDocumentServices final : public TNullDocumentServices,
                                    public IUndoServices,
                                    public TNullMillViewServices {
 public:
  TFakeDocumentServices() = default;
  TFakeDocumentServices(const TFakeDocumentServices&) = delete;
  TFakeDocumentServices& operator=(const TFakeDocumentServices&) = delete;

  bool AskLayerFile(TLayerFileChoice& choice) override {
    ++Dialogs;
    choice = Choice;
    return ChoiceOk;
  }
  // The loader: a planned error fails it, otherwise the layer takes the path as its source.
  int LoadLayer(int flags, int slot, std::unique_ptr<TImgFile>& file, const std::string& path,
                const std::string& maskPath, int& errorId) override {
    Loads.push_back({flags, slot, path, maskPath, file != nullptr});
    errorId = LoadError;
    if (LoadError) return -1;
    gLayers->GetLyr(slot).SrcPath = path;
    return slot;
  }
  std::string GetDocPath() override { return DocPath; }
  void SetDocPath(const std::string& path) override { DocPath = path; }
  bool SaveFile(const std::string& name) override {
    Saved.push_back({name, DocPath});
    MakingAtSave = gLayers->IsMakingLayout;
    if (SaveOk) gLayers->LayoutPath = name;
    return SaveOk;
  }
  int AskLayoutName(std::string& name, std::vector<std::string>& replaced) override {
    ++NameDialogs;
    name = LayoutName;
    replaced = ReplacedFiles;
    return LayoutNameAnswer;
  }
  void ClearUndo() override { ++UndoClears; }
  void SaveRemovedLyr(TLayer& layer, int pos) override { Removed.push_back({layer.Slot, pos}); }
  bool IsSplitView() override { return SplitView; }

  struct TLoad {
    int Flags, Slot;
    std::string Path, MaskPath;
    bool HadFile;
  };

  TLayerFileChoice Choice;
  bool ChoiceOk = true;
  int LoadError = 0;
  std::vector<TLoad> Loads;
  int Dialogs = 0;
  std::string DocPath;
  bool SaveOk = true;
  std::vector<std::pair<std::string, std::string>> Saved;  // name, document path then
  int MakingAtSave = 0;
  std::string LayoutName;
  int LayoutNameAnswer = IDOK;
  std::vector<std::string> ReplacedFiles;
  int NameDialogs = 0;
  int UndoClears = 0;
  std::vector<std::pair<int, int>> Removed;  // slot, position
  bool SplitView = false;

 private:
  TInstalledSeam<IDocumentServices> DocumentInstalled{gDocumentServices, this};
  TInstalledSeam<IUndoServices> UndoInstalled{gUndoServices, this};
  TInstalledSeam<IMillViewServices> MillViewInstalled{gMillViewServices, this};
};
