#pragma once
// What the picture and mask tests share: a fixture with a fresh layer table whose trace,
// contour, stone preview and view requests go to one list (Calls), a fake main frame in the
// engraving mode, scripted dialogs and helpers that make raster layers with mapped working
// pictures.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_pictures.h"
#include "document/layer_test_env.h"
#include "document/layers/undo_slot.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "support/fake_main_frame.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"

inline bool WriteUniformPicture(const std::string& path, int width, int height, uint8_t v) {
  return WritePicture(path, width, height, [v](int, int) { return v; });
}

class TLayerPictureTest : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    LogCallsTo(&Calls);
    View2D.MinZoom = 10;
    View2D.MaxZoom = 3200;
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsHiResComb = 0;
    InitUndoSlotNames();
    FillPixelOffsetTable(7);
  }

  // A file in the test's home folder.
  std::string HomeFile(const std::string& name) const { return Home.Path + "/" + name; }

  // Maps the picture in the buffer from the file written by write.
  static bool Map(TImgBuf& buf, const std::string& path) { return MapLyrFile(buf, path); }

  // A current raster layer at the top with a w x h picture of the value function (mapped in
  // its picture file) and, when workScale is above 0, a working picture of that many cells per
  // picture cell with value 255.
  TLayer& MakeRasterLayer(int w, int h, const std::function<uint8_t(int, int)>& value,
                          int workScale = 0, const char* source = nullptr) {
    const int slot = gLayers->NewLyr(gLayers->Count, LF_RASTER);
    TLayer& l = gLayers->GetLyr(slot);
    l.Flags |= LF_VISIBLE;
    l.SrcPath = source ? source : HomeFile("picture" + std::to_string(slot) + ".bmp");
    l.Material = MakeTestMaterial(MT_DOT, "m");
    EXPECT_TRUE(WritePicture(l.ImgPath, w, h, value));
    EXPECT_TRUE(Map(l.Img, l.ImgPath));
    if (workScale > 0) {
      EXPECT_TRUE(WriteUniformPicture(l.WorkImgPath, w * workScale, h * workScale, 255));
      EXPECT_TRUE(Map(l.WorkImg, l.WorkImgPath));
    }
    gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
    return l;
  }
  TLayer& MakeUniformLayer(int w, int h, uint8_t v, int workScale = 0) {
    return MakeRasterLayer(
        w, h, [v](int, int) { return v; }, workScale);
  }

  TFakeMainFrame Frame;
  TScriptedUi Ui;
  std::vector<std::string> Calls;
};
