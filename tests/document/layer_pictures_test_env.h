#pragma once
// What the picture and mask tests share: picture services that record what was asked of the
// views, in one list with the trace, contour, stone preview and view requests of the layer
// services, and a fixture with a fresh layer table, a fake main frame in the engraving mode,
// scripted dialogs and helpers that make raster layers with mapped working pictures.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_pictures.h"
#include "document/layer_test_env.h"
#include "document/seams/picture_services.h"
#include "document/layers/undo_slot.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "support/fake_main_frame.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"

class TFakePictureServices final : public IPictureServices {
 public:
  TFakePictureServices() { gPictureServices = this; }
  ~TFakePictureServices() override { gPictureServices = nullptr; }
  TFakePictureServices(const TFakePictureServices&) = delete;
  TFakePictureServices& operator=(const TFakePictureServices&) = delete;

  bool IsStonePreviewShown() override { return PreviewShown; }
  bool IsStonePreviewReady() override { return PreviewReady; }
  const TImgBuf* GetStonePreviewImg() override { return Preview; }
  void StopStonePreview() override { Calls.push_back("stop preview"); }
  int GetZoom() override { return Zoom; }
  int GetMinZoom() override { return MinZoom; }
  int GetMaxZoom() override { return MaxZoom; }
  int SetZoom(int percent) override {
    Zoom = percent / ZoomStep * ZoomStep;
    return Zoom;
  }
  void SetLastZoom(int percent) override { LastZoom = percent; }
  void ShowZoomText(const char* text) override { ZoomText = text; }
  void GetScrollPos(int& x, int& y) override {
    x = ScrollX;
    y = ScrollY;
  }
  void ScrollTo(int x, int y) override {
    ScrollX = x;
    ScrollY = y;
  }
  void ClearSelectionRect() override { Calls.push_back("clear selection"); }
  void SetSelectionRect(const TRect& rect, int owner) override {
    Selection = rect;
    SelectionOwner = owner;
    Calls.push_back("set selection");
  }
  void EnableWorkRgnEdits(bool enable) override { RgnEdits.push_back(enable); }
  void SetWaitCursor(bool on) override { WaitCursor.push_back(on); }

  bool PreviewShown = false;
  bool PreviewReady = false;
  const TImgBuf* Preview = nullptr;
  int Zoom = 100, MinZoom = 10, MaxZoom = 3200, ZoomStep = 1, LastZoom = 0;
  std::string ZoomText;
  int ScrollX = 0, ScrollY = 0;
  TRect Selection;
  int SelectionOwner = 0;
  std::vector<bool> RgnEdits;
  std::vector<bool> WaitCursor;
  std::vector<std::string> Calls;
};

inline bool WriteUniformPicture(const std::string& path, int width, int height, uint8_t v) {
  return WritePicture(path, width, height, [v](int, int) { return v; });
}

class TLayerPictureTest : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    Services.Log = &Pictures.Calls;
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
  TFakePictureServices Pictures;
};
