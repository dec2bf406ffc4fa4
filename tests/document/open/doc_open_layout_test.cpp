// Opening layouts: the layers load one by one and one message names what could not be loaded;
// a layout that cannot be read, or whose engraving kind the user declines to convert, leaves
// the open document as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "document/layouts/layout_file.h"
#include "document/open/doc_open_test_env.h"

namespace {

// Writes layouts from real pictures and opens them again. The layers used for writing stay in the
// global table, so tests call ResetLayers where leftovers could hide a failed load.
class DocOpenLayout : public TDocOpenTest {
 protected:
  // The layout "plate.kwl" of three pictures a, b and c; its bytes.
  std::vector<uint8_t> WriteThreePictureLayout(const TLayoutContext& context = TLayoutContext()) {
    // Each layer's material is a sound one, as a layout written by the program holds.
    for (TLayer* l : {&AddPicture("a.bmp", 4, 4), &AddPicture("b.bmp", 6, 4),
                      &AddPicture("c.bmp", 4, 8)})
      l->Material.SetDefaultMaterial(false, XOptions);
    return WriteLayout(context);
  }
  std::string Plate() const { return HomeFile("plate.kwl"); }
};

TEST_F(DocOpenLayout, AMissingPictureLeavesTheOthersLoadedAndOneMessageSaysSo) {
  WriteThreePictureLayout();
  ASSERT_EQ(0, unlink(HomeFile("b.bmp").c_str()));
  ResetLayers();
  Ui.Answer(IDOK);
  EXPECT_NE(0, Doc.OpenFile(Plate(), 2));
  EXPECT_EQ((std::vector<std::string>{HomeFile("a.bmp"), HomeFile("c.bmp")}), Sources());
  ASSERT_EQ(1u, Ui.Shown().size());
  // The message joins the reason, the path of the missing picture and the number of failed layers.
  // The open still counts as a success.
  EXPECT_EQ(LoadStr(834) + ";\n(" + HomeFile("b.bmp") + ")\nError reading 1 layer(s)",
            Ui.Shown()[0].Text);
  EXPECT_EQ("Image error", Ui.Shown()[0].Caption);
  EXPECT_EQ(1, gLayers->IsLayout);
  EXPECT_EQ(Plate(), gLayers->LayoutPath);
  EXPECT_EQ(Plate(), Doc.GetPathName());
  EXPECT_EQ(1, Doc.AskName);
  // A layout is recorded under its own path with the number -1, unlike a picture, which gets a
  // positive number and a working layout.
  EXPECT_EQ(-1, gRecentDocs.Entries[0].Number);
  EXPECT_EQ(Plate(), gRecentDocs.Entries[0].Path);
}

TEST_F(DocOpenLayout, NamesStoredWithAnotherFolderAreFoundBesideTheLayout) {
  WriteThreePictureLayout();
  const std::string moved = HomeFile("moved");
  ASSERT_EQ(0, mkdir(moved.c_str(), 0755));
  // The stored names point to the home folder, where the pictures no longer are, so they can be
  // found just through the folder the layout is opened from.
  for (const char* name : {"plate.kwl", "a.bmp", "b.bmp", "c.bmp"})
    ASSERT_EQ(0, rename(HomeFile(name).c_str(), (moved + "/" + name).c_str()));
  EXPECT_NE(0, Doc.OpenFile(moved + "/plate.kwl", 2));
  EXPECT_EQ((std::vector<std::string>{moved + "/a.bmp", moved + "/b.bmp", moved + "/c.bmp"}),
            Sources());
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(DocOpenLayout, ALayoutOfThirtyPicturesOpensWhole) {
  std::vector<std::string> names;
  // Fills the layer table to its limit. The comparison with names below also checks that the order
  // survives.
  for (int i = 0; i < MAX_N_LAYERS; ++i) {
    names.push_back(HomeFile("p" + std::to_string(i) + ".bmp"));
    AddPicture("p" + std::to_string(i) + ".bmp", 4 + i % 3, 4).Material.SetDefaultMaterial(
        false, XOptions);
  }
  WriteLayout(TLayoutContext());
  ResetLayers();
  EXPECT_NE(0, Doc.OpenFile(Plate(), 2));
  EXPECT_EQ(names, Sources());
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(DocOpenLayout, NoLoadedLayerLeavesThePlaceholder) {
  WriteThreePictureLayout();
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) ASSERT_EQ(0, unlink(HomeFile(name).c_str()));
  Ui.Answer(IDOK);
  EXPECT_NE(0, Doc.OpenFile(Plate(), 2));
  EXPECT_FALSE(gLayers->HasLayers());
  // Count stays at 1 for the placeholder, so HasLayers and not Count tells whether something is
  // loaded.
  EXPECT_EQ(1, gLayers->Count);
  ASSERT_EQ(1u, Ui.Shown().size());
  // Three pictures failed, but just the first is named; the number covers the rest.
  EXPECT_EQ(LoadStr(834) + ";\n(" + HomeFile("a.bmp") + ")\nError reading 3 layer(s)",
            Ui.Shown()[0].Text);
}

TEST_F(DocOpenLayout, MoreLayerRecordsCountedThanThereAreLoadTheRest) {
  std::vector<uint8_t> bytes = WriteThreePictureLayout();
  TByteBuilder b;
  b.Bytes = bytes;
  // The 32-bit number at offset 12 is the count of layer records. It now says 5 where three exist,
  // so 5 - 3 = 2 layers are reported, with no path because there is no record to take one from.
  b.I32(12, 5);
  ASSERT_TRUE(WriteBytes(Plate(), b.Bytes));
  Ui.Answer(IDOK);
  EXPECT_NE(0, Doc.OpenFile(Plate(), 2));
  EXPECT_EQ(3, gLayers->Count);
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ(LoadStr(249) + "\nError reading 2 layer(s)", Ui.Shown()[0].Text);
}

TEST_F(DocOpenLayout, ACountOfNoLayersKeepsThePlaceholderAndAppliesTheWorkpiece) {
  TLayoutContext context;
  context.StoneWidth = 3200000;
  context.StoneHeight = 4800000;
  context.StoneShape = 1;
  context.ZeroKind = 4;
  context.ZeroX = 1600000;
  context.ZeroY = 2400000;
  WriteLayout(context);
  TLayoutFile file;
  TLayoutHeader header;
  // Confirms that the file really counts zero layers; otherwise the checks below would pass or
  // fail for another reason.
  ASSERT_EQ(1, file.Open(1, Plate()));
  ASSERT_EQ(1, file.CheckHeader(&header, nullptr));
  ASSERT_EQ(0, header.NLayerRecords);

  // With another document open first, the empty layer table and the workpiece below must come from
  // the layout.
  OpenBefore();
  EXPECT_NE(0, Doc.OpenFile(Plate(), 2));
  EXPECT_FALSE(gLayers->HasLayers());
  EXPECT_EQ(1, gLayers->Count);
  EXPECT_EQ(1, gLayers->IsLayout);
  EXPECT_EQ(3200000, Doc.Stone.Width);
  EXPECT_EQ(4800000, Doc.Stone.Height);
  EXPECT_EQ(1, Doc.Stone.Shape);
  EXPECT_EQ(4, Doc.Stone.ZeroKind);
  EXPECT_EQ(1600000, Doc.Stone.ZeroX);
  EXPECT_EQ(2400000, Doc.Stone.ZeroY);
  EXPECT_EQ(Doc.Stone, Doc.SavedStone);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(DocOpenLayout, DecliningToConvertImpactAndLaserEndsWithoutAMessageOrALoad) {
  // The layout is written with the laser option on and opened with it off; this mismatch is what
  // raises the question.
  XOptions.IsLaserEngrave = 1;
  WriteThreePictureLayout();
  XOptions.IsLaserEngrave = 0;
  ResetLayers();
  OpenBefore();
  Ui.Answer(IDNO);
  EXPECT_EQ(0, Doc.OpenFile(Plate(), 2));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ(LoadStr(449), Ui.Shown()[0].Text);
  // No is the default button, so Enter does not convert the layout.
  EXPECT_EQ(MB_DEFBUTTON2, Ui.Shown()[0].Flags & MB_DEFMASK);
  ExpectBeforeStays();
  EXPECT_EQ(-1, gRecentDocs.GetHighestUsed());
}

TEST_F(DocOpenLayout, AConvertedLayoutMarksEveryLayerChanged) {
  XOptions.IsLaserEngrave = 1;
  WriteThreePictureLayout();
  XOptions.IsLaserEngrave = 0;
  Ui.Answer(IDYES);
  EXPECT_NE(0, Doc.OpenFile(Plate(), 2));
  EXPECT_EQ(3, gLayers->Count);
  // After conversion the layers no longer match the file they came from. The mask is compared over
  // the bits of all layers, not just the three loaded.
  EXPECT_EQ(ALL_LAYERS_MASK, gLayers->ModifiedMask & ALL_LAYERS_MASK);
}

TEST_F(DocOpenLayout, AMalformedLayoutGivesItsMessageAndLeavesTheDocumentAsItWas) {
  const std::vector<uint8_t> sound = WriteThreePictureLayout();
  TLayoutFile file;
  ASSERT_EQ(1, file.Open(1, Plate()));
  TLayoutRecPos wp;
  // The workpiece record is searched for, so the cuts and patches below stay right if the records
  // before it change in size.
  ASSERT_TRUE(file.FindRecord(LAYOUT_REC_WORKPIECE, 0, wp));
  const auto wpOfs = static_cast<size_t>(wp.Offset);
  // Each row spoils the sound file in one way, by cutting it to "keep" bytes or by overwriting
  // 32-bit values at given offsets. A count of 31 is refused outright as one above the limit,
  // unlike a count that is merely larger than the records present, which loads those it finds.
  const struct {
    const char* name;
    size_t keep;  // bytes kept; 0 all
    std::vector<std::pair<size_t, int64_t>> patches;
    std::string message;
  } cases[] = {
      {"cut inside the header", 40, {}, LoadStr(1225)},
      {"cut after the header", 60, {}, LoadStr(262)},
      {"cut inside the workpiece record", wpOfs + 60, {}, LoadStr(262)},
      {"version 2", 0, {{16, 0x02000000}}, LoadStr(1012)},
      {"layer-record count beyond 30", 0, {{12, 31}}, LoadStr(1225)},
      {"layer record of another size", 0, {{24, 3000}},
       "Wrong size of layout file element: TLayoutLayer. May be layout was saved by another "
       "Vorblen version."},
      {"workpiece record size beyond the file", 0, {{wpOfs, 0x7fffffff}}, LoadStr(262)},
      {"workpiece out of range", 0, {{wpOfs + 68, 3}}, LoadStr(262)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TByteBuilder b;
    // Every round starts from the sound bytes, so the damage of one row does not carry over to the
    // next.
    b.Bytes = sound;
    if (c.keep) b.Bytes.resize(c.keep);
    for (const auto& [ofs, v] : c.patches) b.I32(ofs, v);
    ASSERT_TRUE(WriteBytes(Plate(), b.Bytes));
    ResetLayers();
    // Opens the same document afresh in each round, which is what ExpectBeforeStays compares with
    // after the refusal.
    OpenBefore();
    TScriptedUi ui;
    ui.Answer(IDOK);
    EXPECT_EQ(0, Doc.OpenFile(Plate(), 2));
    ASSERT_EQ(1u, ui.Shown().size());
    EXPECT_EQ(c.message, ui.Shown()[0].Text);
    EXPECT_EQ("Image error", ui.Shown()[0].Caption);
    ExpectBeforeStays();
  }
  // Checked after all the rows: a layout refused this early neither enters the recent list nor
  // causes the open document to be recorded as closed.
  EXPECT_EQ(-1, gRecentDocs.GetHighestUsed());
}

}  // namespace
