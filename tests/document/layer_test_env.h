#pragma once
// A fresh layer table for one test, its working files in a temporary home, and fakes of the
// seams it asks: material tables, views, panels and the trace that record what the table asked
// of them. The options in force are given back afterwards, and the undo record left empty.

#include <cstdint>
#include <string>
#include <vector>

#include "document/fake_layer_seams.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/undo/undo_record.h"
#include "raster/material/material.h"
#include "support/options_guard.h"
#include "support/temp_home.h"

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
    ResetUndo();
  }
  void TearDown() override {
    delete gLayers;
    gLayers = nullptr;
    ResetUndo();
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

  // The trace, contour, stone preview and view requests go to the log as text (null: none).
  void LogCallsTo(std::vector<std::string>* log) {
    View2D.Log = Contour.Log = StonePreview.Log = Trace.Log = log;
  }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMaterialTables Materials;
  TFakeView View2D;
  TFakePictContour Contour;
  TFakeStonePreview StonePreview;
  TFakePanels Panels;
  TFakeLayersPanel LayersPanel;
  TFakeTrace Trace;
};
