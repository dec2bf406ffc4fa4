#pragma once
// Layer-file services for tests: a scripted layer-file dialog and loader, a document path and
// a layout save that succeed or fail as planned, and a record of what was asked of the panels,
// views and undo record (the panel and view refreshes are recorded by the layer services).
// Installed for the lifetime of the object.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/seams/layer_file_services.h"
#include "document/layers/layer_table.h"

class TFakeLayerFileServices final : public ILayerFileServices {
 public:
  TFakeLayerFileServices() { gLayerFileServices = this; }
  ~TFakeLayerFileServices() override { gLayerFileServices = nullptr; }
  TFakeLayerFileServices(const TFakeLayerFileServices&) = delete;
  TFakeLayerFileServices& operator=(const TFakeLayerFileServices&) = delete;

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
  int AskLayoutName(std::string& name) override {
    ++NameDialogs;
    name = LayoutName;
    return LayoutNameAnswer;
  }
  int GetMaterialState() override { return MaterialState; }
  int AskMaterialName(int reason) override {
    MaterialReasons.push_back(reason);
    return MaterialAnswer;
  }
  void SetCurMaterialIndex(int state) override { MaterialState = state; }
  void ClearUndo() override { ++UndoClears; }
  void SaveRemovedLyr(TLayer& layer, int pos) override { Removed.push_back({layer.Slot, pos}); }
  void SetWorkpiecePanelBusy(bool busy) override { BusyChanges.push_back(busy); }
  void FocusControl(int id) override { Focused.push_back(id); }
  void UpdateLyrScrollRange() override { ++ScrollRangeUpdates; }
  void ScrollToLyr(int pos) override { ScrolledTo.push_back(pos); }
  void SetLayoutEditMode(int mode) override { EditModes.push_back(mode); }
  void SetViewBmpHeader(const TLayer& layer) override { HeaderSlots.push_back(layer.Slot); }
  bool IsSplitView() override { return SplitView; }
  void GetWorkZero(int32_t& x, int32_t& y) override {
    x = ZeroX;
    y = ZeroY;
  }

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
  int NameDialogs = 0;
  int MaterialState = 0;
  int MaterialAnswer = IDOK;
  std::vector<int> MaterialReasons;
  int UndoClears = 0;
  std::vector<std::pair<int, int>> Removed;  // slot, position
  std::vector<bool> BusyChanges;
  std::vector<int> Focused;
  int ScrollRangeUpdates = 0;
  std::vector<int> ScrolledTo;
  std::vector<int> EditModes;
  std::vector<int> HeaderSlots;
  bool SplitView = false;
  int32_t ZeroX = 0, ZeroY = 0;
};
