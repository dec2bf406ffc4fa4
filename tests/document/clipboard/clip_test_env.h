#pragma once
// What the clipboard tests share: the opening fixture (a real document and layer table on files
// in a temporary home, scripted dialogs, a main frame in engraving) with an in-memory clipboard,
// the document answering the layers' loads as the main frame does, and helpers for raster layers
// of a known step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/clipboard/clip_state.h"
#include "document/open/doc_open_test_env.h"
#include "shell/frame_doc_services.h"
#include "support/fake_clipboard.h"

// 0.1 mm in 1/16000 mm.
constexpr int32_t kStep01 = 1600;

class TClipTest : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    ResetClipState();
    XOptions.IsShowWarnPasteReplace = 0;
  }
  void TearDown() override {
    ResetClipState();
    TDocOpenTest::TearDown();
  }

  // A raster layer at the top of w x h pixels at 0.1 mm whose value at (x, y from the top) the
  // function gives, placed at (x, y) in 1/16000 mm, current.
  TLayer& RasterAt(int w, int h, int32_t x, int32_t y, const std::function<uint8_t(int, int)>& v) {
    TLayer& l = MakeRasterLayer(w, h, [&](int c, int r) { return v(c, h - 1 - r); });
    l.Material.CpStep = kStep01;
    l.X = x;
    l.Y = y;
    return l;
  }
  // The selection in the layer's pixels, or (layer -2) in 1/16000 mm.
  void Select(const TRect& r, int layer) {
    Frame.SelectionRect = r;
    Frame.SelectionLayer = layer;
  }
  // The picture's value at (x, y from the top).
  static int PixelAt(const TImgBuf& picture, int x, int y) {
    return picture.GetPixel(static_cast<size_t>(picture.Height - 1 - y) * picture.Stride +
                            static_cast<size_t>(x));
  }
  // The clipboard's BMP bytes; empty when there are none.
  std::vector<uint8_t> ClipBmp() const {
    const TClipItem* item = Clip.Find(CLIP_MIME_BMP);
    return item ? item->Bytes : std::vector<uint8_t>();
  }
  // The texts shown in message boxes, in order.
  std::vector<std::string> Shown() const { return Texts(); }

  TFakeClipboard Clip;
  TFrameDocServices DocServices{TFrameDocServices::THooks{}};

 private:
  TInstalledSeam<IDocumentServices> DocInstalled{gDocumentServices, &DocServices};
};
