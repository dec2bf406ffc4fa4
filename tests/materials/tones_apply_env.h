#pragma once
// The Materials panel's values applied to a raster layer: the material tables' fixture with the
// default materials, the layer on entry 0 (a dot material), an impact machine with 0.00625 mm
// motor steps on both axes, and fakes of the seams the changes refresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/fake_layer_seams.h"
#include "document/layers/layer_pictures.h"
#include "common/motion/step_dividers.h"
#include "link/worker/work_thread.h"
#include "materials/material_change.h"
#include "materials/material_test_env.h"
#include "materials/tones/tones_apply.h"
#include "materials/tones/tones_state.h"
#include "support/picture_files.h"

class TTonesApplyTest : public TMaterialTablesTest {
 protected:
  void SetUp() override {
    TMaterialTablesTest::SetUp();
    SavedShifts = gToolShiftDiff;
    gToolShiftDiff = {};
    XOptions.StepX = 100;
    XOptions.BoardIC = 0;
    XOptions.IsRareOff = 0;
    XOptions.IsInches = 0;
    ResetTonesState();
    gWorkThread.Loop.MThPcMask = 0;
    ASSERT_TRUE(Tables.ResetMaterials(false, false));
    SelectLayerMaterial(false, 0, true, nullptr);
    ASSERT_EQ(Mat().MtMode, MT_DOT);
    Tables.MtModified = 0;
    Tables.MtDiffMask = 0;
    Trace.Log = &Calls;
    Preview.Log = &Calls;
    Contour.Log = &Calls;
    View.Log = &Calls;
  }
  void TearDown() override {
    ResetTonesState();
    gWorkThread.Loop.MThPcMask = 0;
    TMaterialTablesTest::TearDown();
    gToolShiftDiff = SavedShifts;
  }
  TMaterial& Mat() { return Layer().Material; }
  // The layer gets a picture of its own.
  void GivePicture() {
    TLayer& l = Layer();
    ASSERT_TRUE(
        WritePicture(l.ImgPath, 16, 12, [](int c, int r) { return (c * 13 + r * 7) % 256; }));
    ASSERT_TRUE(MapLyrFile(l.Img, l.ImgPath));
  }
  // Whether the Materials panel was asked to show the bits.
  bool Shown(int panel, uint32_t bits) const {
    for (const auto& [p, b] : Panels.PanelUpdates)
      if (p == panel && (b & bits) == bits) return true;
    return false;
  }
  static TApplyInput Typed(const std::string& text, bool ctrl = false) { return {text, ctrl}; }

  std::array<int, 4> SavedShifts{};
  std::vector<std::string> Calls;
  TFakeTrace Trace;
  TFakeStonePreview Preview;
  TFakePictContour Contour;
  TFakeView View;
  TFakePanels Panels;
};
