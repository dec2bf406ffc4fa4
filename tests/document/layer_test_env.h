#pragma once
// A fresh layer table for one test, its working files in a temporary home, and layer services
// that keep a material table and count what the table asked of them.

#include <vector>

#include "../common/temp_home.h"
#include "document/layer_services.h"
#include "document/layer_table.h"
#include "raster/material.h"

class TTestLayerServices final : public ILayerServices {
 public:
  std::vector<TMaterial> Raster;
  std::vector<TMaterial> Vector;
  int RasterCur = 0;
  int VectorCur = 0;
  bool ActiveVector = false;
  int Calls = 0;
  std::vector<int> RepaintedRows;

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
  void SetLyrFramesDirty(int) override { ++Calls; }
  void UpdateToolDlgs() override { ++Calls; }
  void RepaintLyrRow(int pos) override { RepaintedRows.push_back(pos); }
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

  TTempHome Home;
  TTestLayerServices Services;
};
