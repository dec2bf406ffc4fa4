#pragma once
// What the crop tests share: a document whose layers are pictures in the engraving mode, its
// work region set on the fake main frame, scripted crop dialogs, the trace's own workpiece maps
// with the requests for them recorded, and checks of the pictures and of the working files an
// edit leaves behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "document/doc_test_env.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/scripted_picture_dlgs.h"
#include "document/seams/null/core/null_trace_services.h"
#include "document/undo/undo_record.h"
#include "support/installed_seam.h"
#include "work/prescan/prescan_services.h"

// A trace whose workpiece maps are the program's own, each request recorded; everything else
// it answers as the do-nothing trace.
class TRecordingMapTrace final : public TNullTraceServices {
 public:
  struct TRequest {
    int Cell;
    int EdgeMkm;
    std::string File;
    bool operator==(const TRequest&) const = default;
  };
  std::vector<TRequest> Requests;
  bool Refuse = false;  // no map can be made

  std::unique_ptr<IWorkpieceMap> MakeWorkpieceMap(int cell, int edgeMkm, const std::string& file,
                                                  int64_t width, int64_t height,
                                                  const std::vector<Txy>& contour) override {
    Requests.push_back({cell, edgeMkm, file});
    if (Refuse) return nullptr;
    return Real.MakeWorkpieceMap(cell, edgeMkm, file, width, height, contour);
  }

 private:
  TPrescanTraceServices Real;
  TInstalledSeam<ITraceServices> Installed{gTraceServices, this};
};

class TCropTest : public TDocTest {
 protected:
  static constexpr int STEP = 1600;  // 0.1 mm
  static constexpr int MM = 16000;
  void SetUp() override {
    TDocTest::SetUp();
    ResetCfgFileName();
    gUndo.InitNames(true);
  }

  // An empty single-picture document again, for the next case of a table.
  void Restart() {
    DeleteAllLyrs(false);
    gLayers->IsLayout = 0;
    Frame.LayoutView = false;
    gUndo.Clear();
    Dlgs.CropsAsked.clear();
    Maps.Requests.clear();
  }
  // The document becomes a layout shown in the layout view, whose pictures the crops act on as
  // a group.
  void MakeCropLayout() {
    MakeLayout(HomeFile("plate.kwl"));
    Frame.LayoutView = true;
  }

  // A raster layer at the top, made current: w x h pixels of value(column, top row), the
  // material's step and its place on the workpiece in 1/16000 mm.
  TLayer& Picture(int w, int h, int step, int x, int y,
                  const std::function<uint8_t(int, int)>& value) {
    TLayer& l = MakeRasterLayer(w, h, [h, value](int c, int s) { return value(c, h - 1 - s); });
    l.Material.CpStep = step;
    l.X = x;
    l.Y = y;
    return l;
  }
  // Opens a mask of value(column, top row) for the layer, its mask switched on.
  void AddMask(TLayer& l, const std::function<uint8_t(int, int)>& value) {
    const int h = l.Img.Height;
    const std::string path = HomeFile("mask" + std::to_string(l.Slot) + ".bmp");
    ASSERT_TRUE(WritePicture(path, l.Img.Width, h,
                             [h, value](int c, int s) { return value(c, h - 1 - s); }));
    ASSERT_EQ(OpenLyrMask(l.Slot, MASK_NO_ASK, path, nullptr, nullptr), 1);
    l.MaskState.IsMaskOn = 1;
  }
  // A vector layer at the top whose path is 10 mm wide and 5 mm high, its top-left at (x, y)
  // in 1/16000 mm.
  TLayer& Drawing(int x, int y) {
    const int slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
    TLayer& l = gLayers->GetLyr(slot);
    l.Flags |= LF_VISIBLE;
    l.Material = MakeTestMaterial(MT_VECTOR, "cut");
    l.VecPath = std::make_shared<TVecPath>();
    l.VecPath->points = {{0, 0}, {10000, 0}, {10000, 5000}};
    l.VecPath->types = {0, 1, 1};
    l.VecW = 10000;
    l.VecH = 5000;
    l.X = x;
    l.Y = y;
    return l;
  }
  // The value of a picture whose pixels all differ along a row and a column.
  static uint8_t Pattern(int column, int row) {
    return static_cast<uint8_t>((column * 7 + row * 13) % 251 + 1);
  }

  // The work region in 1/16000 mm on the workpiece, or in the pixels of a layer.
  void SetRegion(const TRect& r, int owner = -2) {
    Frame.SelectionRect = r;
    Frame.SelectionLayer = owner;
  }

  // Makes the layer current and selects the others in the Layers panel.
  static void Select(const TLayer& current, std::initializer_list<const TLayer*> others) {
    gLayers->SelMask = 0;
    gLayers->SetCurLyr(gLayers->GetLyrPos(current.Slot), true);
    for (const TLayer* l : others) gLayers->SelMask |= 1u << gLayers->GetLyrPos(l->Slot);
  }

  // The buffer's stored bytes, rows from the top.
  static std::vector<std::vector<int>> Rows(const TImgBuf& b) {
    std::vector<std::vector<int>> rows;
    for (int r = b.Height - 1; r >= 0; --r) {
      std::vector<int> row;
      for (int c = 0; c < b.Width; ++c) row.push_back(b.Row(r)[c]);
      rows.push_back(row);
    }
    return rows;
  }
  // Rows of w x h of the value function.
  static std::vector<std::vector<int>> Expected(int w, int h,
                                                const std::function<int(int, int)>& value) {
    std::vector<std::vector<int>> rows(static_cast<size_t>(h));
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) rows[static_cast<size_t>(r)].push_back(value(c, r));
    return rows;
  }

  // The working files of edits and maps left in the data folder.
  static std::vector<std::string> LeftWorkFiles() {
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(GetDataPath(""))) {
      const std::string name = e.path().filename().string();
      if (name.rfind("imgx", 0) == 0 || name.rfind("imgcw", 0) == 0) left.push_back(name);
    }
    return left;
  }

  TScriptedPictureDlgs Dlgs;
  TRecordingMapTrace Maps;
};
