/*
 * Writes layout files from the global layer table, options and view, then reads them back through
 * the layout reader or compares raw bytes at known offsets. All of that state, and the context
 * passed along, has to be set before the write, since the file is made from it. XOptions.Mode
 * decides what goes in: layer records followed by a workpiece record, a single milling record, or
 * a single relief record. The last test makes the write fail in several ways and checks that the
 * earlier file survives.
 */
#include "document/layouts/layout_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/files/file_info.h"
#include "common/files/path_names.h"
#include "document/layers/layer_mask.h"
#include "document/layout_test_env.h"
#include "document/layouts/layout_file.h"
#include "document/layouts/layout_layer_record.h"
#include "document/layouts/layout_open.h"
#include "document/layouts/layout_workpiece_check.h"
#include "document/seams/null/window/null_mill_view_services.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "support/without_file_override.h"

namespace {

// Every field of two layer records, the material bytes included.
void ExpectSameRecord(const TLayoutLayer& a, const TLayoutLayer& b) {
  // Comparing the encoded bytes covers whatever the encoder stores without naming the fields here.
  // Both buffers start zeroed, so a byte the encoder leaves alone cannot differ.
  std::vector<uint8_t> x(LAYOUT_LAYER_SIZE), y(LAYOUT_LAYER_SIZE);
  EncodeLayoutLayer(a, x.data());
  EncodeLayoutLayer(b, y.data());
  EXPECT_EQ(x, y);
}

class LayoutWriter : public TLayoutTest {
 protected:
  // The layer records of the file at the path, as the reader gives them back; the workpiece.
  void ReadBack(const std::string& path, int layers) {
    TLayoutFile file;
    TLayoutHeader h;
    int sizeIndex = 0;
    ASSERT_EQ(0, OpenLayoutForReading(file, path, h, sizeIndex));
    EXPECT_EQ(layers, h.NLayerRecords);
    // One record more than the layers: the workpiece record, which follows them.
    EXPECT_EQ(layers + 1, h.NRecords);
    Records.assign(static_cast<size_t>(layers), {});
    for (int k = 0; k < layers; ++k) {
      TRead& r = Records[static_cast<size_t>(k)];
      // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
      // ask HasFatalFailure() before they index Records.
      ASSERT_TRUE(file.GetLyrRecord(k, r.Rec, r.Picture, r.Mask)) << k;
    }
    TLayoutLayer none;
    std::string p, m;
    // The index just past the last layer is where the workpiece record lies; it must not be handed
    // out as a layer.
    EXPECT_FALSE(file.GetLyrRecord(layers, none, p, m));
    ASSERT_TRUE(file.GetWorkpieceRecord(Workpiece, Contour, Psd));
    EXPECT_EQ(1, CheckWorkpieceRecord(Workpiece, layers));
  }

  struct TRead {
    TLayoutLayer Rec;
    std::string Picture, Mask;
  };
  std::vector<TRead> Records;
  TLayoutWorkpiece Workpiece;
  std::string Contour, Psd;
};

TEST_F(LayoutWriter, ThreeLayersReadBackWhole) {
  TLayer& photo = AddPicture("photo.bmp", 40, 30);
  photo.X = 1600;
  photo.Y = 3200;
  photo.SrcOfsX = 5;
  photo.SrcOfsY = 6;
  photo.CellMode = 0;
  photo.MaskState.IsMaskOn = 1;
  photo.MaskState.MaskMode = 1;
  photo.MaskSrcPath = HomeFile("photo_mask.bmp");
  ASSERT_TRUE(WriteUniformPicture(photo.MaskSrcPath, 40, 30, 255));
  ASSERT_TRUE(Map(photo.Mask, photo.MaskSrcPath));
  TLayer& drawing = AddDrawing("logo.kvx");
  TLayer& second = AddPicture("sky.bmp", 8, 12);
  second.ViewZoom = 50;
  // As a layout, the table has its file names stored without their folders, which the comparison
  // with GetFileNameExt below relies on.
  gLayers->IsLayout = 1;
  gLayers->LayoutPath = HomeFile("plate.kwl");
  // SetCurLyr takes a position, so the slot is converted first. With photo current, the View2D
  // values set below end up in its record.
  gLayers->SetCurLyr(gLayers->GetLyrPos(photo.Slot), true);
  gLayers->LockedMask = 1u << drawing.Slot;
  gLayers->SelMask = 0x5;
  gLayers->PsdPath = HomeFile("art.psd");
  View2D.ScrollX = 12;
  View2D.ScrollY = 34;
  View2D.Zoom = 200;
  TLayoutContext context;
  context.ContourPath = HomeFile("plate.eps");
  context.StoneShape = 2;
  context.ZeroKind = 4;
  context.ZeroX = -160000;

  const std::vector<uint8_t> bytes = WriteLayout(context);
  ReadBack(HomeFile("plate.kwl"), 3);
  if (HasFatalFailure()) return;

  const TLayer* layers[] = {&photo, &drawing, &second};
  for (int k = 0; k < 3; ++k) {
    // The expected record comes from the same conversion the layers go through, so this loop tests
    // the trip through the file. The literal values further down test the conversion itself.
    TLayoutLayer want;
    LyrToLayoutRecord(want, *const_cast<TLayer*>(layers[k]), nullptr, -1, true);
    ExpectSameRecord(want, Records[static_cast<size_t>(k)].Rec);
    EXPECT_EQ(GetFileNameExt(layers[k]->SrcPath), Records[static_cast<size_t>(k)].Picture);
  }
  const TLayoutLayer& p = Records[0].Rec;
  EXPECT_EQ(static_cast<uint32_t>(photo.Flags), p.Flags);
  EXPECT_EQ(photo.Slot, p.Slot);
  EXPECT_EQ(-1, p.InsertPos);
  EXPECT_EQ(GetFileSize64(photo.SrcPath), p.SrcSize);
  EXPECT_EQ(40, p.Width);
  EXPECT_EQ(30, p.Height);
  EXPECT_EQ(1600, p.X);
  EXPECT_EQ(5, p.SrcOfsX);
  // The record's counterpart of the MaskMode of 1 set above.
  EXPECT_EQ(1, p.MaskInverted);
  // The current layer's view is stored into it before it is written.
  EXPECT_EQ(12, p.ViewScrollX);
  EXPECT_EQ(200, p.ViewZoom);
  EXPECT_EQ("photo_mask.bmp", Records[0].Mask);
  EXPECT_EQ(PackLayoutMaterial(photo.Material), p.Material);

  const TLayoutLayer& d = Records[1].Rec;
  // This test sets none of the drawing's numbers; they come with the layer AddDrawing returns, so
  // a change in that helper has to be followed here.
  EXPECT_EQ(3, d.VecPointCount);
  EXPECT_EQ((TRectF{0, 0, 10.5f, 7.25f}), d.VecBounds);
  EXPECT_EQ(5, d.SelFirst);
  EXPECT_EQ(9, d.SelLast);
  EXPECT_EQ(250.0, d.Camera.Distance);
  EXPECT_EQ(0xff8000u, d.Color);
  EXPECT_EQ(0, d.ViewZoom) << "raster fields stay 0 for a vector layer";
  EXPECT_EQ(0, d.Width);
  EXPECT_EQ("", Records[1].Mask);
  // This layer is not the current one, so it keeps its own zoom of 50 instead of taking the view's
  // 200.
  EXPECT_EQ(50, Records[2].Rec.ViewZoom);
  EXPECT_EQ(0, Records[2].Rec.VecPointCount);
  EXPECT_EQ(0.0, Records[2].Rec.Camera.Distance) << "vector fields stay 0 for a raster layer";

  // The current layer is stored as a slot, not as a position in the order.
  EXPECT_EQ(photo.Slot, Workpiece.CurLayer);
  EXPECT_EQ(0x5u, Workpiece.SelMask);
  EXPECT_EQ(1u << drawing.Slot, Workpiece.LockedMask);
  EXPECT_EQ(200, Workpiece.Zoom);
  EXPECT_EQ(34, Workpiece.ScrollY);
  EXPECT_EQ(2, Workpiece.Shape);
  EXPECT_EQ(4, Workpiece.ZeroKind);
  EXPECT_EQ(-160000, Workpiece.ZeroX);
  EXPECT_EQ(6400000, Workpiece.Width);
  EXPECT_EQ("plate.eps", Contour);
  EXPECT_EQ("art.psd", Psd);
}

TEST_F(LayoutWriter, ThirtyLayersReadBackWhole) {
  for (int i = 0; i < MAX_N_LAYERS; ++i) {
    // Drawings fall on i = 1, 4, ... 28, so 10 of the 30 layers are vector and 20 raster. The
    // differing widths and X values make a swapped pair of records show up.
    TLayer& l = i % 3 == 1 ? AddDrawing("d" + std::to_string(i) + ".kvx")
                           : AddPicture("p" + std::to_string(i) + ".bmp", 4 + i, 3);
    l.X = 1000 * i;
  }
  ASSERT_EQ(MAX_N_LAYERS, gLayers->Count);
  // Slots in another order than positions, and the layer in slot 29 locked.
  gLayers->RemoveOrder(0);
  // Slot 0 moves from the first position to the last, so a writer that mixed up slots and
  // positions would put the records in the wrong places.
  gLayers->Order[MAX_N_LAYERS - 1] = 0;
  gLayers->LockedMask = 1u << 29;
  gLayers->SelMask = ALL_LAYERS_MASK;
  WriteLayout();
  ReadBack(HomeFile("plate.kwl"), MAX_N_LAYERS);
  if (HasFatalFailure()) return;
  for (int k = 0; k < MAX_N_LAYERS; ++k) {
    // Records are in order of position, so the slot behind record k has to be looked up through
    // Order.
    const int slot = gLayers->Order[static_cast<size_t>(k)];
    TLayoutLayer want;
    LyrToLayoutRecord(want, gLayers->GetLyr(slot), nullptr, -1, false);
    ExpectSameRecord(want, Records[static_cast<size_t>(k)].Rec);
    EXPECT_EQ(gLayers->GetLyr(slot).SrcPath, Records[static_cast<size_t>(k)].Picture)
        << "outside a layout the names are full paths";
  }
  EXPECT_EQ(1u << 29, Workpiece.LockedMask);
}

// The locked mask is kept by slot: a locked layer in a slot above the layer count reads back.
TEST_F(LayoutWriter, ALockedLayerInAHighSlotReadsBack) {
  for (int i = 0; i < 6; ++i) AddPicture("p" + std::to_string(i) + ".bmp", 4, 4);
  // Removing position 2 three times takes out slots 2, 3 and 4 in turn and leaves slots 0, 1 and
  // 5. Bit 5 of the locked mask then lies above the three layers, and the workpiece check in
  // ReadBack must still accept it.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(2 + i, gLayers->DeleteLyrAt(2, false));
  ASSERT_EQ(5, gLayers->Order[2]);
  gLayers->LockedMask = 1u << 5;
  WriteLayout();
  ReadBack(HomeFile("plate.kwl"), 3);
  EXPECT_EQ(1u << 5, Workpiece.LockedMask);
}

TEST_F(LayoutWriter, OneLayerWithoutMaskHasTheSizesOfTheTable) {
  AddPicture("a.bmp", 4, 4);
  const std::vector<uint8_t> bytes = WriteLayout();
  const int64_t name = static_cast<int64_t>(HomeFile("a.bmp").size());
  // The parts are the header of 52, the layer record of 3024 plus its picture name, and the
  // workpiece record of 120 plus two empty names. Each name costs 13 bytes beyond its characters.
  // A path of 20 characters gives a layer record of 3057, a workpiece record starting at 3109 and
  // a file of 3255 bytes.
  ASSERT_EQ(static_cast<size_t>(52 + 3024 + name + 13 + 120 + 26), bytes.size());
  EXPECT_EQ(2, GetLe32(bytes.data() + 8));
  EXPECT_EQ(1, GetLe32(bytes.data() + 12));
  EXPECT_EQ(3024 + name + 13, GetLe32(bytes.data() + 52));
  EXPECT_EQ(1, GetLe32(bytes.data() + 60)) << "one string: the picture";
  const size_t wp = static_cast<size_t>(52 + 3024 + name + 13);
  EXPECT_EQ(120 + 13 + 13, GetLe32(bytes.data() + wp));
  EXPECT_EQ(12, GetLe32(bytes.data() + wp + 4));
  EXPECT_EQ(2, GetLe32(bytes.data() + wp + 8));
}

TEST_F(LayoutWriter, ThePlaceholderAloneWritesOnlyTheWorkpiece) {
  gLayers->MakePlaceholder(-1, nullptr);
  ASSERT_FALSE(gLayers->HasLayers());
  XOptions.IsLaserEngrave = 1;
  const std::vector<uint8_t> bytes = WriteLayout();
  TByteBuilder head = HeaderBytes(0, 1, 0, 0x03000001);
  // Stops the test before the comparisons below could read past the end of a short file.
  ASSERT_GE(bytes.size(), 52u + 146u);
  EXPECT_TRUE(std::equal(head.Bytes.begin(), head.Bytes.end(), bytes.begin()));
  // 120 bytes and two empty names of 13 each.
  EXPECT_EQ(146, GetLe32(bytes.data() + 52));
  EXPECT_EQ(12, GetLe32(bytes.data() + 56));
  EXPECT_EQ(52u + 146u, bytes.size());
}

// A toolpath of 40 lines with lines 3 to 6 selected, listed from line 10, without a 3D view.
class TFakeToolpathViews final : public TNullToolpathServices, public TNullMillViewServices {
 public:
  int GetToolpathLineCount() override { return 40; }
  void GetToolpathSelRange(int& b, int& e) override { b = 3, e = 6; }
  bool HasMainView() override { return true; }
  void GetListingPos(int& top, int& cursor) override { top = 10, cursor = 2; }
  void SetPresetViewAngles(TCamera3D& camera, int preset) override {
    camera.Quat = {0.0, 0.0, 0.0, 1.0};
    Presets.push_back(preset);
  }
  std::vector<int> Presets;

 private:
  // Creating the object is enough to install it behind both service pointers. Members are
  // destroyed in reverse order, so these two go before Presets, which the installed object still
  // writes to.
  TInstalledSeam<IToolpathServices> T{gToolpathServices, this};
  TInstalledSeam<IMillViewServices> M{gMillViewServices, this};
};

TEST_F(LayoutWriter, MillingWritesTheToolpathsView) {
  TFakeToolpathViews views;
  XOptions.Mode = MD_MILL;
  TLayoutContext context;
  context.DocPath = HomeFile("part.tap");
  ASSERT_TRUE(WriteText(context.DocPath, "G0 X0\nG1 X1\n"));
  context.ScanGridOpen = 1;
  context.ScanGridValue = 77;
  const std::vector<uint8_t> bytes = WriteLayout(context);
  TByteBuilder head = HeaderBytes(2, 1, 0);
  EXPECT_TRUE(std::equal(head.Bytes.begin(), head.Bytes.end(), bytes.begin()));
  TLayoutFile file;
  // Open answers 1 on success, whereas OpenLayoutForReading answers 0.
  ASSERT_EQ(1, file.Open(1, HomeFile("plate.kwl")));
  TLayoutMill m;
  std::string name;
  ASSERT_TRUE(file.GetMillRecord(m, name));
  EXPECT_EQ(context.DocPath, name);
  // The length is that of the text written above, two lines of 6 bytes. The line count of 40 comes
  // from the fake services and has nothing to do with that text.
  EXPECT_EQ(12, m.FileLength);
  EXPECT_EQ(40, m.LineCount);
  EXPECT_EQ(10, m.ListTop);
  EXPECT_EQ(2, m.ListCursor);
  EXPECT_EQ(3, m.SelFirst);
  EXPECT_EQ(6, m.SelLast);
  EXPECT_EQ(300.0, m.Camera.Distance);
  EXPECT_EQ((std::array<double, 4>{0.0, 0.0, 0.0, 1.0}), m.Camera.Quat);
  // Without a 3D view the camera is taken from preset 0, asked for exactly once.
  EXPECT_EQ(std::vector<int>{0}, views.Presets);
  EXPECT_EQ(1, m.ScanGridOpen);
  EXPECT_EQ(77, m.ScanGridValue);
  std::string source;
  ASSERT_TRUE(GetLayoutSourceName(HomeFile("plate.kwl"), source));
  EXPECT_EQ(context.DocPath, source);
}

TEST_F(LayoutWriter, ReliefScanningWritesTheReliefPicture) {
  TLayer& relief = AddPicture("relief.bmp", 21, 11);
  XOptions.Mode = MD_SURF;
  TLayoutContext context;
  context.DocPath = HomeFile("scan.kws");
  ASSERT_TRUE(WriteText(context.DocPath, "relief"));
  WriteLayout(context);
  TLayoutFile file;
  TLayoutHeader h;
  int sizeIndex = 0;
  ASSERT_EQ(0, OpenLayoutForReading(file, HomeFile("plate.kwl"), h, sizeIndex));
  EXPECT_EQ(1, h.WorkMode);
  // The relief is the only record and no workpiece record follows, so ReadBack, which expects one
  // more, cannot be used here.
  EXPECT_EQ(1, h.NRecords);
  EXPECT_EQ(1, h.NLayerRecords);
  TLayoutLayer rec;
  std::string picture, mask;
  ASSERT_TRUE(file.GetLyrRecord(0, rec, picture, mask));
  EXPECT_EQ(context.DocPath, picture);
  EXPECT_EQ(relief.Flags, rec.Flags);
  // Name and size are those of the document, 6 bytes of text, while the width and height come from
  // the layer's picture.
  EXPECT_EQ(6, rec.SrcSize);
  EXPECT_EQ(21, rec.Width);
  EXPECT_EQ(11, rec.Height);
}

// A failed write, for whatever reason, leaves the layout that was there.
TEST_F(LayoutWriter, AFailedWriteLeavesTheOldFile) {
  AddPicture("a.bmp", 4, 4);
  const std::string path = HomeFile("plate.kwl");
  // Five bytes that are no layout, so that a write which got through would be noticed.
  const std::vector<uint8_t> old{1, 2, 3, 4, 5};
  ASSERT_TRUE(WriteBytes(path, old));

  // Relief scanning without a raster layer in slot 0 has nothing to write.
  gLayers->DeleteLyrAt(0, false);
  ASSERT_FALSE(gLayers->GetLyr(0).IsUsed());
  XOptions.Mode = MD_SURF;
  EXPECT_EQ(0, WriteLayoutFile(path, TLayoutContext()));
  EXPECT_EQ(old, ReadBytes(path));

  // A name too long for a string item.
  XOptions.Mode = MD_ENGRAVE;
  TLayoutContext longName;
  longName.ContourPath = "/" + std::string(1000, 'c') + ".eps";
  EXPECT_EQ(0, WriteLayoutFile(path, longName));
  EXPECT_EQ(old, ReadBytes(path));

  // A folder that does not exist, and a write-protected file.
  EXPECT_EQ(0, WriteLayoutFile(HomeFile("none/plate.kwl"), TLayoutContext()));
  ASSERT_EQ(0, chmod(path.c_str(), 0444));
  // Root ignores the mode bits, and the write would then succeed; hence the detour through
  // RunWithoutFileOverride.
  ASSERT_TRUE(
      RunWithoutFileOverride([&] { EXPECT_EQ(0, WriteLayoutFile(path, TLayoutContext())); }));
  EXPECT_EQ(old, ReadBytes(path));
  EXPECT_FALSE(FileExists(path + ".tmp"));

  ASSERT_EQ(0, chmod(path.c_str(), 0644));
  // The same call succeeds once the file is writable, which shows that the protection was what
  // stopped it.
  EXPECT_EQ(1, WriteLayoutFile(path, TLayoutContext()));
  EXPECT_NE(old, ReadBytes(path));
}

}  // namespace
