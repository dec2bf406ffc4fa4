#pragma once
// A tone graph over the material fixture: an impact machine whose amplitudes run from 1.000 to
// 11.000 (raw 1000..11000) on a graph 272 pixels wide and 200 high (50 raw a pixel), the layer's
// default impact curve, and the Materials panel's refreshes recorded.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "document/seams/null/core/null_panel_services.h"
#include "link/worker/work_thread.h"
#include "materials/graph/graph_edit.h"
#include "materials/material_test_env.h"
#include "materials/tones/tones_state.h"
#include "support/installed_seam.h"

class TRecordingPanels final : public TNullPanelServices {
 public:
  std::vector<std::pair<int, uint32_t>> Updates;  // panel, bits
  void UpdateToolDlgs(int panel, uint32_t bits) override { Updates.emplace_back(panel, bits); }

 private:
  TInstalledSeam<IPanelServices> Installed{gPanelServices, this};
};

class TToneGraphTest : public TMaterialTablesTest {
 protected:
  static constexpr int kLeft = 28, kTop = 3, kRight = kLeft + 272, kBottom = 203;

  void SetUp() override {
    TMaterialTablesTest::SetUp();
    SavedScale = gAmpScale;
    SetAmpScale(false);
    gAmpScale.RawMax = 11000;
    gAmpScale.DispMax = 11.0;
    ResetTonesState();
    XOptions.IsRareOff = 0;
    XOptions.IsShowHalftones = 0;
    XOptions.ToneGraphSel = 0;
    gWorkThread.Loop.MThPcMask = 0;
    Layer().Material.SetDefaultMaterial(false, XOptions);
    // The background holds "0.00" 28 pixels wide and 12 high on the left and below.
    Edit.Geometry =
        TGraphGeometry::FromBackground({0, 0, kRight + 5, kBottom + 18}, kLeft, 12, 2.5f);
    Edit.Geometry.RecalcSnapStep();
  }
  void TearDown() override {
    ResetTonesState();
    gWorkThread.Loop.MThPcMask = 0;
    gAmpScale = SavedScale;
    TMaterialTablesTest::TearDown();
  }

  TAmpCurve& Curve() { return Layer().Material.AC_A; }
  int At(int level) { return (*Curve().Table)[static_cast<size_t>(level)]; }
  const TGraphGeometry& G() const { return Edit.Geometry; }
  // The curve's nodes set and built with their bounds.
  void SetNodes(std::initializer_list<TAmpNode> nodes) {
    TAmpCurve& c = Curve();
    c.NAmpNodes = 0;
    c.AmpNodes = {};
    for (const TAmpNode& n : nodes) c.AmpNodes[static_cast<size_t>(c.NAmpNodes++)] = n;
    c.BuildTable(true);
  }
  // Press on a point, then the first move (which only records) and a move to (x, y).
  void DragTo(int fromX, int fromY, int x, int y, bool ctrl = false) {
    Edit.Press(fromX, fromY, false, ctrl);
    Edit.Move(fromX, fromY);
    Edit.Move(x, y);
  }

  TAmpScale SavedScale;
  TRecordingPanels Panels;
  TToneGraphEdit Edit;
};
