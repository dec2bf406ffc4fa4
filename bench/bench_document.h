#pragma once
// The program's document without its window, as the benchmarks of a layer's pictures run it: a
// home of its own under the benchmark's folder (set before anything reads the data folder), the
// core's services, a main frame that answers as the tests' does, and the document itself, in
// impact engraving.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "shell/core_services.h"
#include "support/fake_main_frame.h"

struct TBenchHome {
  explicit TBenchHome(const std::string& dir) {
    std::filesystem::create_directories(dir + "/home");
    setenv("HOME", (dir + "/home").c_str(), 1);
    InstallCoreServices();
  }
};

struct TBenchDocument {
  explicit TBenchDocument(const std::string& dir) : Home(dir) {
    gDoc = &Doc;
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsLaserEngrave = 0;
  }
  TBenchHome Home;
  TFakeMainFrame Frame;
  CKweltDoc Doc;
};

// Empties the layer table and makes one current, visible raster layer of the default dot
// material whose picture will be the file at imgPath, as opening a picture makes it.
inline TLayer& AddBenchRasterLayer(const std::string& imgPath) {
  ResetLayers();
  const int slot = gLayers->NewLyr(0, LF_RASTER);
  gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
  TLayer& layer = gLayers->GetLyr(slot);
  layer.Flags |= LF_VISIBLE;
  layer.Material.SetDefaultMaterial(false, XOptions);
  layer.Material.MtMode = MT_DOT;
  layer.Material.AC_A.MakeTable();
  layer.ImgPath = imgPath;
  return layer;
}
