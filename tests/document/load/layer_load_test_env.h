#pragma once
// What the layer-loading tests share: the layout fixture (a layer table on files in a temporary
// home, scripted dialogs, fake material tables and views), a raster and a vector material table
// with a current entry each, and helpers that load a file as the document does and count the
// working pictures built.

#include <memory>
#include <string>

#include "common/units/units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layout_test_env.h"
#include "document/layouts/layout_layer_record.h"
#include "document/load/layer_load.h"
#include "raster/pictures/img_file.h"

// A material of the machine's defaults that passes the checks of a material read from a
// record, with the name.
inline TMaterial SoundMaterial(bool vector, const char* name) {
  TMaterial m;
  m.SetDefaultMaterial(vector, XOptions);
  if (vector) m.CpStep = 4800;
  m.SetName(name);
  return m;
}

class TLayerLoadTest : public TLayoutTest {
 protected:
  void SetUp() override {
    // The machine's defaults, which the materials read from records are checked against.
    XOptions = TOptions();
    SetAmpScale(false);
    TLayoutTest::SetUp();
    Materials.Raster.push_back(MakeTestMaterial(MT_DOT, "table dot"));
    Materials.Raster.push_back(MakeTestMaterial(MT_DOT, "table current"));
    Materials.RasterCur = 1;
    Materials.Vector.push_back(MakeTestMaterial(MT_VECTOR, "table cut"));
  }

  // The first free slot.
  static int FreeSlot() {
    int slot = 0;
    while (slot < MAX_N_LAYERS && gLayers->GetLyr(slot).IsUsed()) ++slot;
    return slot;
  }

  // Loads the file at the path into a free slot with the flags (LOAD_ADD added); the slot or -1.
  int Load(const std::string& path, int flags, const TLayoutLayer* rec = nullptr,
           const std::string* mask = nullptr) {
    std::unique_ptr<TImgFile> file = TImgFile::Open(path, false);
    EXPECT_TRUE(file) << path;
    ErrorId = -7;
    return LoadLyrFile(flags | LOAD_ADD, FreeSlot(), file, rec, nullptr, mask, ErrorId, &Cancelled);
  }

  // A record as a working layout keeps it for the layer loaded from the path, then changed
  // in place, position and view by the test.
  TLayoutLayer RecordOf(const std::string& path, int x, int y) {
    const int slot = Load(path, 0);
    EXPECT_GE(slot, 0);
    TLayer& l = gLayers->GetLyr(slot);
    l.X = x;
    l.Y = y;
    l.Flags |= LF_VISIBLE;
    l.Material = SoundMaterial(false, "recorded");
    l.CellMode = 3;
    TLayoutLayer rec;
    LyrToLayoutRecord(rec, l, nullptr, -1, false);
    rec.ViewZoom = 300;
    rec.ViewScrollX = 7;
    rec.ViewScrollY = 9;
    gLayers->DeleteLyrAt(gLayers->GetLyrPos(slot), false);
    return rec;
  }

  // The working pictures built or dropped so far: each ends with the view redrawn for it.
  int WorkingPictureBuilds() const {
    int n = 0;
    for (const int code : Frame.RedrawCodes) n += code == REDRAW_PICTURE_CHANGED ? 1 : 0;
    return n;
  }

  CKweltDoc Doc;
  int ErrorId = 0;
  bool Cancelled = false;
};
