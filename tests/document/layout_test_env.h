#pragma once
// What the layout tests share: a layer table with raster and vector layers on real files in a
// temporary home, a main frame in the engraving mode, and whole layout files built byte by byte
// from the format's tables, independent of the writer.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "document/layer_pictures_test_env.h"
#include "document/layouts/layout_records.h"
#include "document/layouts/layout_writer.h"
#include "support/file_contents.h"

// Bytes put together at the offsets the format's tables give.
class TByteBuilder {
 public:
  explicit TByteBuilder(size_t size = 0) : Bytes(size, 0) {}
  TByteBuilder& I32(size_t ofs, int64_t v) {
    Grow(ofs + 4);
    PutLe32(Bytes.data() + ofs, static_cast<uint32_t>(v));
    return *this;
  }
  TByteBuilder& I64(size_t ofs, int64_t v) {
    Grow(ofs + 8);
    PutLe64(Bytes.data() + ofs, static_cast<uint64_t>(v));
    return *this;
  }
  TByteBuilder& F64(size_t ofs, double v) {
    Grow(ofs + 8);
    PutLeDouble(Bytes.data() + ofs, v);
    return *this;
  }
  TByteBuilder& F32(size_t ofs, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return I32(ofs, bits);
  }
  TByteBuilder& Text(size_t ofs, const std::string& s) {
    Grow(ofs + s.size() + 1);
    std::memcpy(Bytes.data() + ofs, s.data(), s.size());
    Bytes[ofs + s.size()] = 0;
    return *this;
  }
  // A string item at the offset: size, type, 1, the text and its zero byte; its end.
  size_t Item(size_t ofs, int32_t type, const std::string& s) {
    I32(ofs, static_cast<int64_t>(s.size()) + 13).I32(ofs + 4, type).I32(ofs + 8, 1);
    Text(ofs + 12, s);
    return ofs + 13 + s.size();
  }
  void Grow(size_t size) {
    if (Bytes.size() < size) Bytes.resize(size, 0);
  }
  std::vector<uint8_t> Bytes;
};

// A sound header: engraving, the counts, version 3 and the four sizes.
inline TByteBuilder HeaderBytes(int32_t mode, int32_t records, int32_t layerRecords,
                                uint32_t flags = 0x03000000) {
  TByteBuilder b(52);
  b.I32(0, 52).I32(4, mode).I32(8, records).I32(12, layerRecords).I32(16, flags);
  b.I32(20, 792).I32(24, 3024).I32(28, 120).I32(32, 112);
  return b;
}

// A valid workpiece record for the view's default zoom: 400 x 600 mm, zoom 100, the whole
// layout selected.
inline TLayoutWorkpiece ValidWorkpiece() {
  TLayoutWorkpiece w;
  w.SelLayer = -2;
  w.Zoom = 100;
  w.Width = 6400000;
  w.Height = 9600000;
  return w;
}

// A layer table test with pictures and vector drawings on files, and the layout they make.
class TLayoutTest : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    XOptions.IsLaserEngrave = 0;
  }

  // A raster layer at the top whose source is a w x h picture in the home folder.
  TLayer& AddPicture(const std::string& name, int w, int h) {
    TLayer& l = MakeUniformLayer(w, h, 100);
    l.SrcPath = HomeFile(name);
    EXPECT_TRUE(WriteUniformPicture(l.SrcPath, w, h, 100));
    return l;
  }
  // A vector layer at the top with a three-point path and its source file.
  TLayer& AddDrawing(const std::string& name) {
    const int slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
    TLayer& l = gLayers->GetLyr(slot);
    l.Flags |= LF_VISIBLE;
    l.SrcPath = HomeFile(name);
    EXPECT_TRUE(WriteText(l.SrcPath, "drawing " + name));
    l.Material = MakeTestMaterial(MT_VECTOR, "cut", 0x123456);
    l.VecPath = std::make_shared<TVecPath>();
    l.VecPath->points = {{0, 0}, {10.5f, 2}, {3, 7.25f}};
    l.VecPath->types = {0, 1, 1};
    l.VecX = 0;
    l.VecY = 0;
    l.VecW = 10.5f;
    l.VecH = 7.25f;
    l.VecView.Top = 4;
    l.VecView.Cursor = 2;
    l.VecView.SelBegin = 5;
    l.VecView.SelEnd = 9;
    l.VecView.Camera = {250.0, 0.5, -0.25, {0.5, 0.5, 0.5, 0.5}};
    l.Color = 0xff8000;
    l.X = 16000 * slot;
    l.Y = 32000;
    return l;
  }
  // Writes the document's layout to the home folder's "plate.kwl"; its bytes.
  std::vector<uint8_t> WriteLayout(const TLayoutContext& context = TLayoutContext()) {
    const std::string path = HomeFile("plate.kwl");
    EXPECT_EQ(1, WriteLayoutFile(path, context));
    return ReadBytes(path);
  }
};
