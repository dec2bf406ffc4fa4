#pragma once
// What the tests of the picture operations share: a layer table of pictures and drawings on
// files, named undo files, a toolpath that takes the G-code a changed drawing writes, helpers
// that read a picture row by row from the top, and the document's working files of an edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/config/config_file_names.h"
#include "document/layers/layer_mask.h"
#include "document/layers/view_layer.h"
#include "document/layout_test_env.h"
#include "document/recording_toolpath.h"
#include "document/undo/edit_frame.h"
#include "document/undo/undo_record.h"

using TPictureRows = std::vector<std::vector<int>>;

class TImageEditTest : public TLayoutTest {
 protected:
  void SetUp() override {
    TLayoutTest::SetUp();
    ResetCfgFileName();
    gUndo.InitNames(true);
    ResetViewLyr();
  }
  void TearDown() override {
    ResetViewLyr();
    TLayoutTest::TearDown();
  }

  // Makes the document a named layout shown in the layout view, where its layers act as one
  // arrangement.
  void MakeLayout() {
    gLayers->IsLayout = 1;
    gLayers->LayoutPath = HomeFile("plate.kwl");
    Frame.LayoutView = true;
  }
  // A current raster layer of w x h cells of the step at (x, y) in 1/16000 mm; value(column,
  // row from the top).
  TLayer& Picture(int w, int h, int step, int32_t x, int32_t y,
                  const std::function<uint8_t(int, int)>& value) {
    TLayer& l = MakeRasterLayer(w, h, [h, value](int c, int s) { return value(c, h - 1 - s); });
    l.Material.CpStep = step;
    l.X = x;
    l.Y = y;
    return l;
  }
  // Values that tell every cell apart.
  static uint8_t Cell(int column, int row) { return static_cast<uint8_t>(10 * row + column + 1); }
  // The picture's rows from the top.
  static TPictureRows Rows(const TImgBuf& img) {
    TPictureRows rows;
    for (int r = img.Height - 1; r >= 0; --r) {
      std::vector<int> row;
      for (int c = 0; c < img.Width; ++c)
        row.push_back(img.GetPixel(static_cast<size_t>(r) * static_cast<size_t>(img.Stride) +
                                   static_cast<size_t>(c)));
      rows.push_back(row);
    }
    return rows;
  }
  // The rows the value function gives a w x h picture.
  static TPictureRows RowsOf(int w, int h, const std::function<uint8_t(int, int)>& value) {
    TPictureRows rows(static_cast<size_t>(h));
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) rows[static_cast<size_t>(r)].push_back(value(c, r));
    return rows;
  }
  static TPictureRows UpsideDown(TPictureRows rows) {
    std::reverse(rows.begin(), rows.end());
    return rows;
  }
  // Makes the layer current and selects the others, then builds the image frame from them.
  static void MakeFrame(const TLayer& current, std::initializer_list<const TLayer*> others) {
    gLayers->SetCurLyr(gLayers->GetLyrPos(current.Slot), true);
    gLayers->SelMask = 0;
    for (const TLayer* l : others) gLayers->SelMask |= 1u << gLayers->GetLyrPos(l->Slot);
    gLayers->SetImgFrameLyrs();
  }
  // A repeat pass of the base at the top.
  TLayer& AddPass(TLayer& base) {
    const int slot = gLayers->NewLyr(gLayers->Count, (base.Flags & LF_VECTOR) | LF_REPEAT |
                                                         (base.Flags & LF_RASTER));
    TLayer& pass = gLayers->GetLyr(slot);
    pass.LinkRepeatPass(base, &base);
    return pass;
  }
  // Opens a mask of the layer's size from the value function (column, row from the top) and
  // switches it on.
  bool AddMask(TLayer& l, const std::function<uint8_t(int, int)>& value) {
    const std::string path = HomeFile("mask" + std::to_string(l.Slot) + ".bmp");
    const int h = l.Img.Height;
    if (!WritePicture(path, l.Img.Width, h, [h, value](int c, int s) { return value(c, h - 1 - s); }))
      return false;
    if (OpenLyrMask(l.Slot, MASK_NO_ASK, path, nullptr, nullptr) != 1) return false;
    l.MaskState.IsMaskOn = 1;
    return true;
  }
  // No working file of an edit is left in the data folder.
  static bool NoWorkingFiles() {
    return !std::filesystem::exists(EditPictureFile()) && !std::filesystem::exists(EditMaskFile()) &&
           !std::filesystem::exists(UndoScratchFile());
  }
  static bool WholeWords(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size % 4 == 0;
  }

  // A drawing an edit changes writes its G-code and loads it; loaded into the program's own
  // toolpath, it would outlive the test and tell later ones that milling has a toolpath.
  TRecordingToolpath Toolpath;
};
