#pragma once
// A fresh layer table for one test, its working files in a temporary home, and layer services
// that keep a material table and record what the table asked of them. The options in force are
// given back afterwards, and the undo record left empty.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/seams/layer_services.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "raster/material/material.h"
#include "support/options_guard.h"
#include "support/temp_home.h"

class TTestLayerServices final : public ILayerServices {
 public:
  std::vector<TMaterial> Raster;
  std::vector<TMaterial> Vector;
  int RasterCur = 0;
  int VectorCur = 0;
  bool ActiveVector = false;
  int Calls = 0;
  std::vector<int> RepaintedRows;
  std::vector<std::pair<int, uint32_t>> PanelUpdates;  // panel, bits
  std::vector<int> ViewUpdates;
  // When set, the trace, picture contour, stone preview and view requests are written here as
  // text ("trace 1 -1", "contour 4", "preview 2", "view 4"), in order with what other fakes
  // write to the same list.
  std::vector<std::string>* Log = nullptr;
  // Answers the trace check when set; otherwise no trace exists.
  std::function<int(int flags, int slot)> TraceCheck;

  TMaterialSetView GetMaterialSet(int set) override {
    const bool vector = set == 1 || (set == -1 && ActiveVector);
    const std::vector<TMaterial>& t = vector ? Vector : Raster;
    return {t.data(), static_cast<int>(t.size()), vector ? VectorCur : RasterCur};
  }
  void SetActiveMaterialSet(bool vector) override { ActiveVector = vector; }
  bool IsVectorMaterialSet() override { return ActiveVector; }
  bool SelectMaterialSet(const TLayer* l) override {
    ++Calls;
    if (!l || !l->IsUsed()) return false;
    ActiveVector = l->IsVector();
    return true;
  }
  void UpdatePictContour(int flags) override { Note("contour " + std::to_string(flags)); }
  int CheckIfBmpTraceExists(int flags, int slot) override {
    Note("trace " + std::to_string(flags) + " " + std::to_string(slot));
    return TraceCheck ? TraceCheck(flags, slot) : 0;
  }
  void SetStonePreviewDirty(int level) override { Note("preview " + std::to_string(level)); }
  void UpdateToolDlgs(int panel, uint32_t bits) override {
    ++Calls;
    PanelUpdates.emplace_back(panel, bits);
  }
  void RepaintLyrRow(int pos) override { RepaintedRows.push_back(pos); }
  void UpdateView(int flags) override {
    ViewUpdates.push_back(flags);
    Note("view " + std::to_string(flags));
  }

 private:
  void Note(std::string call) {
    if (Log) Log->push_back(std::move(call));
  }
};

// A material of the method with the name.
inline TMaterial MakeTestMaterial(int method, const char* name, uint32_t colour = 0) {
  TMaterial m;
  m.MtMode = method;
  m.Color = colour;
  m.SetName(name);
  return m;
}

class TLayerTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLayers();
    gLayerServices = &Services;
  }
  void TearDown() override {
    delete gLayers;
    gLayers = nullptr;
    gLayerServices = nullptr;
    ResetUndoSlots();
  }
  // Adds layers of the kind at the top, one after another; their slots.
  std::vector<int> AddLayers(int n, uint32_t kind = LF_RASTER) {
    std::vector<int> slots;
    for (int i = 0; i < n; ++i) slots.push_back(gLayers->NewLyr(gLayers->Count, kind));
    return slots;
  }
  // The slots in display order.
  std::vector<int> Order() const {
    return std::vector<int>(gLayers->Order.begin(), gLayers->Order.begin() + gLayers->Count);
  }

  TOptionsGuard Options;
  TTempHome Home;
  TTestLayerServices Services;
};
