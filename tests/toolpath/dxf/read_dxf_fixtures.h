#pragma once
// Small DXF drawings written as text for the tests of the read around the reader, and the
// fixture those tests share: a layer table for the colour map, the default drawing settings,
// scripted message boxes and a folder of their own; the toolpath is emptied afterwards.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/temp_home.h"
#include "toolpath/dxf/dxf_test_env.h"
#include "toolpath/model/toolpath.h"

namespace dxf_text {

// A group: its code line and its value line.
inline std::string G(int code, const std::string& value) { return DxfText({{code, value}}); }

// The drawing of these entities in an ENTITIES section.
inline std::string Drawing(const std::string& entities) {
  return G(0, "SECTION") + G(2, "ENTITIES") + entities + G(0, "ENDSEC") + G(0, "EOF");
}

inline std::string Line(const char* x0, const char* y0, const char* x1, const char* y1) {
  return G(0, "LINE") + G(8, "0") + G(10, x0) + G(20, y0) + G(11, x1) + G(21, y1);
}

inline std::string Circle(const char* cx, const char* cy, const char* r) {
  return G(0, "CIRCLE") + G(8, "0") + G(10, cx) + G(20, cy) + G(40, r);
}

// An LWPOLYLINE of the points (x, y as written), closed or open; count is its group 90, the
// number of points unless given.
inline std::string LwPolyline(const std::vector<std::pair<std::string, std::string>>& points,
                              bool closed, int count = -1) {
  std::string s = G(0, "LWPOLYLINE") + G(8, "0") +
                  G(90, std::to_string(count < 0 ? static_cast<int>(points.size()) : count)) +
                  G(70, closed ? "1" : "0");
  for (const auto& [x, y] : points) s += G(10, x) + G(20, y);
  return s;
}

}  // namespace dxf_text

class TDxfDrawingTest : public ::testing::Test {
 protected:
  TDxfDrawingTest() : Saved(gLayers) {
    gLayers = &Layers;
    XOptions.CopyDxfImport(TOptions());
  }
  ~TDxfDrawingTest() override {
    gToolpath.Reset(true, false);
    gLayers = Saved;
  }

  TOptionsGuard Options;
  // The toolpath keeps its working files in the data folder: a home of the test's own keeps
  // them apart from those of tests running beside it.
  TTempHome Home;
  TLayers Layers;
  TLayers* const Saved;
  TTempFolder Dir;
  TScriptedUi Ui;
};
