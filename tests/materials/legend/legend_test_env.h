#pragma once
// The full-screen legend over the material tables' fixture: an impact machine whose current
// raster layer has a curve of its own (A1 1.5, A2 2.0, Amax 8.0), the full-screen mode on, the
// legend laid out at 72 pixels per inch (a pixel is a point) with the layer's values, and a view
// that records which fields it was asked to repaint.

#include <vector>

#include "common/units/units.h"
#include "link/worker/work_thread.h"
#include "materials/legend/legend_layout.h"
#include "materials/legend/legend_state.h"
#include "materials/legend/legend_values.h"
#include "materials/material_test_env.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"

class TRecordingLegendView final : public ILegendView {
 public:
  TRecordingLegendView() { SetLegendView(this); }
  ~TRecordingLegendView() override { SetLegendView(nullptr); }
  TRecordingLegendView(const TRecordingLegendView&) = delete;
  TRecordingLegendView& operator=(const TRecordingLegendView&) = delete;
  void InvalidateLegendField(int field) override { Repainted.push_back(field); }
  std::vector<int> Repainted;
};

class TLegendTest : public TMaterialTablesTest {
 protected:
  void SetUp() override {
    TMaterialTablesTest::SetUp();
    ResetLegend();
    ResetTonesState();
    gWorkThread.Loop.MThPcMask = 0;
    XOptions.IsFullScreen = 1;
    XOptions.IsRareOff = 0;
    XOptions.ZoomNormal = 100;
    Layer().Material.SetDefaultMaterial(false, XOptions);
    SetCurve(Layer().Material.AC_A, 1500, 2000, 8000);
    Lay();
  }
  void TearDown() override {
    ResetLegend();
    ResetTonesState();
    gWorkThread.Loop.MThPcMask = 0;
    TMaterialTablesTest::TearDown();
  }

  // A curve (0, a1), (1, a2), (255, amax) with its table.
  static void SetCurve(TAmpCurve& c, int a1, int a2, int amax) {
    c.NAmpNodes = 3;
    c.AmpNodes[0] = {0, a1, 0, 0};
    c.AmpNodes[1] = {1, a2, 0, 0};
    c.AmpNodes[2] = {255, amax, 0, 0};
    c.SetP_A1 = a2;
    c.SetP_Amax = amax;
    c.MakeTable();
    c.BuildTable(false);
  }
  // A laser machine (a diode or a tube) with exposure 0..3.5..6.5 and power 2.5..30 %.
  void UseLaser(bool diode) {
    XOptions.IsLaserEngrave = 1;
    XOptions.LaserType = diode ? 1 : 0;
    SetAmpScale(true);
    SetCurve(Layer().Material.AC_A, 0, 3500, 6500);
    SetCurve(Layer().Material.AC_P, 0, 250, 3000);
    Lay();
  }
  static void Lay() {
    LayoutLegend(72, 72);
    CollectLegendValues(true);
  }
  static const TLegendField& Field(int n) { return gLegend.Fields[static_cast<size_t>(n)]; }
  static int ChangeMask() { return gWorkThread.Loop.MThPcMask; }
};
