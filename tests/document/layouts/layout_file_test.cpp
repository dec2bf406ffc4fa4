/*
 * Checks reading a layout file back: validating the header, walking the records, taking strings
 * from them, collecting the contents, and finding a layout through the recent list. The main
 * fixture writes a good file with the real writer and follows its size fields to learn where each
 * part begins; the tests then cut the file or overwrite 32-bit values and open it again. A fault
 * in a record's size or kind also hides the records after it, while a fault in a layer's strings
 * costs that layer alone. Failed reads must leave the caller's outputs untouched.
 */
#include "document/layouts/layout_file.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/config/recent_docs.h"
#include "document/layout_test_env.h"
#include "document/layouts/layout_open.h"

namespace {

// Where the parts of a file lie: every record's start, head end, body end and items.
struct TPart {
  size_t Offset;
  std::string What;
};

// A layout of three layers (a picture with a mask, a drawing, a picture) and a workpiece, and
// the boundaries between its parts, found from the format's tables.
// Counts and sizes the file does not bear out: each leaves the layer records that lie before
// the fault readable and no other.
struct TFault {
  const char* What;
  std::vector<std::pair<size_t, int64_t>> Pokes;  // 32-bit values put at offsets
  // How many of the three layer records still read, wherever they lie: a fault in the strings of
  // the middle one gives 2.
  int Layers;
  bool Workpiece;
};

// Keeps the bytes of one sound layout, so that each case damages a fresh copy. Open must come
// before ReadLayers and ReadWorkpiece, which read through File.
class LayoutReader : public TLayoutTest {
 protected:
  void SetUp() override {
    TLayoutTest::SetUp();
    TLayer& photo = AddPicture("photo.bmp", 6, 4);
    photo.MaskSrcPath = HomeFile("photo_mask.bmp");
    ASSERT_TRUE(WriteUniformPicture(photo.MaskSrcPath, 6, 4, 255));
    ASSERT_TRUE(Map(photo.Mask, photo.MaskSrcPath));
    AddDrawing("logo.kvx");
    AddPicture("sky.bmp", 3, 3);
    gLayers->IsLayout = 1;
    Path = HomeFile("plate.kwl");
    Good = WriteLayout();
    size_t at = 52;
    Parts.push_back({0, "file start"});
    Parts.push_back({52, "header end"});
    // Four records: the three layers in the order they were added, then the workpiece. Each begins
    // with its whole size, its kind and its number of string items, and the size leads to the next
    // record.
    for (int r = 0; r < 4; ++r) {
      const size_t size = static_cast<size_t>(GetLe32(Good.data() + at));
      const int32_t kind = GetLe32(Good.data() + at + 4);
      const int32_t items = GetLe32(Good.data() + at + 8);
      const size_t name = static_cast<size_t>(r);
      RecordAt.push_back(at);
      Parts.push_back({at + 12, "record " + std::to_string(name) + " head"});
      // The items follow the fixed body, whose length depends on the kind: 3024 bytes for a layer,
      // 120 for the workpiece.
      size_t item = at + static_cast<size_t>(LayoutBodySize(kind));
      Parts.push_back({item, "record " + std::to_string(name) + " body"});
      for (int i = 0; i < items; ++i) {
        const size_t itemSize = static_cast<size_t>(GetLe32(Good.data() + item));
        Parts.push_back({item + 12, "record " + std::to_string(name) + " item head"});
        // The last byte of an item is its closing zero, so the cuts around this offset fall just
        // before and just after it.
        Parts.push_back({item + itemSize - 1, "record " + std::to_string(name) + " item text"});
        item += itemSize;
      }
      at += size;
      Parts.push_back({at, "record " + std::to_string(name) + " end"});
    }
    // The sizes must add up to the length of the file; otherwise the offsets found above would put
    // the faults into other fields than the cases name.
    ASSERT_EQ(Good.size(), at);
    ASSERT_TRUE(Good.size() > 6000);
  }

  // Writes the bytes as the layout and opens it; the message id of the opening steps.
  int Open(const std::vector<uint8_t>& bytes) {
    EXPECT_TRUE(WriteBytes(Path, bytes));
    TLayoutHeader h;
    // Outside -1 to 3, the values the tests expect, so finding one of those shows that this call
    // wrote it.
    SizeIndex = 99;
    return OpenLayoutForReading(File, Path, h, SizeIndex);
  }
  // Opens the good file with each fault's values put in and checks what stays readable.
  template <size_t N>
  void ExpectEachFault(const TFault (&cases)[N]) {
    for (const TFault& c : cases) {
      SCOPED_TRACE(c.What);
      std::vector<uint8_t> bytes = Good;
      for (const auto& [offset, value] : c.Pokes)
        PutLe32(bytes.data() + offset, static_cast<uint32_t>(value));
      // The opening steps do not notice these faults: the file must open, and only reading the
      // records may fail.
      ASSERT_EQ(0, Open(bytes));
      EXPECT_EQ(c.Layers, ReadLayers());
      EXPECT_EQ(c.Workpiece, ReadWorkpiece());
    }
  }
  // The good file with a 32-bit value put at the offset.
  std::vector<uint8_t> With(size_t offset, int64_t value) const {
    std::vector<uint8_t> bytes = Good;
    PutLe32(bytes.data() + offset, static_cast<uint32_t>(value));
    return bytes;
  }
  // How many layer records read, and whether the workpiece record reads, with outputs that a
  // failed read must leave as they were.
  int ReadLayers() {
    int n = 0;
    for (int k = 0; k < 3; ++k) {
      TLayoutLayer rec;
      // A failed read that had already filled in part of the record would change this mark.
      rec.Slot = 1234;
      std::string picture = "keep", mask = "keep";
      if (File.GetLyrRecord(k, rec, picture, mask)) {
        ++n;
      } else {
        EXPECT_EQ(1234, rec.Slot);
        EXPECT_EQ("keep", picture);
        EXPECT_EQ("keep", mask);
      }
    }
    return n;
  }
  bool ReadWorkpiece() {
    TLayoutWorkpiece w;
    w.Zoom = 4321;
    std::string contour = "keep", psd = "keep";
    if (File.GetWorkpieceRecord(w, contour, psd)) return true;
    EXPECT_EQ(4321, w.Zoom);
    EXPECT_EQ("keep", contour);
    EXPECT_EQ("keep", psd);
    return false;
  }

  std::string Path;
  std::vector<uint8_t> Good;
  std::vector<TPart> Parts;
  std::vector<size_t> RecordAt;
  TLayoutFile File;
  int SizeIndex = 0;
};

TEST_F(LayoutReader, TheGoodFileReadsWhole) {
  ASSERT_EQ(0, Open(Good));
  EXPECT_EQ(3, ReadLayers());
  EXPECT_TRUE(ReadWorkpiece());
  TLayoutLayer rec;
  std::string picture, mask;
  ASSERT_TRUE(File.GetLyrRecord(0, rec, picture, mask));
  EXPECT_EQ("photo.bmp", picture);
  EXPECT_EQ("photo_mask.bmp", mask);
}

TEST_F(LayoutReader, ATruncatedFileReadsOnlyTheWholeRecordsBeforeTheCut) {
  for (const TPart& part : Parts) {
    // One byte before, at and after each boundary. At offset 0 nothing is subtracted, since size_t
    // would wrap round to a huge value.
    for (size_t cut : {part.Offset - (part.Offset > 0 ? 1 : 0), part.Offset, part.Offset + 1}) {
      if (cut >= Good.size()) continue;
      SCOPED_TRACE(part.What + ", cut at " + std::to_string(cut));
      const int message = Open(std::vector<uint8_t>(Good.begin(), Good.begin() + cut));
      if (cut < 52) {
        EXPECT_EQ(MSG_LAYOUT_HEADER, message);
        EXPECT_EQ(LAYOUT_SIZE_NONE, SizeIndex);
        EXPECT_FALSE(File.IsOpen());
        continue;
      }
      ASSERT_EQ(0, message);
      // Record k is whole when record k + 1 starts at or before the cut: a cut exactly at
      // RecordAt[1] gives 1, one byte less gives 0. The loop ends at 3, which keeps the index
      // within the four starts.
      int whole = 0;
      while (whole < 3 && RecordAt[static_cast<size_t>(whole) + 1] <= cut) ++whole;
      EXPECT_EQ(whole, ReadLayers());
      // The workpiece is the last record, so a cut anywhere before the end of the file damages it.
      EXPECT_FALSE(ReadWorkpiece());
    }
  }
}

TEST_F(LayoutReader, AFileOfFiftyOneBytesHasNoHeader) {
  EXPECT_EQ(MSG_LAYOUT_HEADER, Open(std::vector<uint8_t>(Good.begin(), Good.begin() + 51)));
  // The header failed before a size was found wrong, so no element is named.
  EXPECT_EQ(-1, SizeIndex);
  EXPECT_EQ("Error reading layout file header", LayoutMessageText(MSG_LAYOUT_HEADER, SizeIndex));
  EXPECT_EQ(MSG_LAYOUT_HEADER, Open({}));
}

TEST_F(LayoutReader, EachWrongRecordSizeIsNamed) {
  const struct {
    size_t Offset;
    int Index;
    const char* Name;
  } cases[] = {{20, 0, "TMaterial"},
               {24, 1, "TLayoutLayer"},
               {28, 2, "TLayoutWorkpiece"},
               {32, 3, "TLayoutMill"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const int32_t right = GetLe32(Good.data() + c.Offset);
    // The sizes are compared for equality: one off on either side, the negative value and 0 are
    // all refused.
    for (int64_t wrong : {int64_t{right} - 1, int64_t{right} + 1, int64_t{-right}, int64_t{0}}) {
      EXPECT_EQ(MSG_LAYOUT_ELEMENT_SIZE, Open(With(c.Offset, wrong)));
      EXPECT_EQ(c.Index, SizeIndex);
      EXPECT_FALSE(File.IsOpen());
      EXPECT_EQ(std::string("Wrong size of layout file element: ") + c.Name +
                    ". May be layout was saved by another Vorblen version.",
                LayoutMessageText(MSG_LAYOUT_ELEMENT_SIZE, SizeIndex));
    }
  }
  // The four elements have the indexes 0 to 3; 4 is the first without a name.
  EXPECT_EQ(std::string("???"), LayoutSizeName(4));
  // The first size that differs is the one named.
  std::vector<uint8_t> two = With(28, 121);
  PutLe32(two.data() + 24, 3025u);
  EXPECT_EQ(MSG_LAYOUT_ELEMENT_SIZE, Open(two));
  EXPECT_EQ(1, SizeIndex);
}

// The field at 0 is the header's own size and must be exactly 52. The one at 12 counts the layer
// records and may be 0 to 30. The top byte of the flags at 16 is the version and must be 3; the
// lowest flag bit does not touch it, so 0x03000001 opens.
TEST_F(LayoutReader, HeaderValuesOutOfRange) {
  const struct {
    size_t Offset;
    int64_t Value;
    int Message;
  } cases[] = {
      {0, 51, MSG_LAYOUT_HEADER},
      {0, 53, MSG_LAYOUT_HEADER},
      {0, -52, MSG_LAYOUT_HEADER},
      {12, 31, MSG_LAYOUT_HEADER},
      {12, -1, MSG_LAYOUT_HEADER},
      {16, 0x02000000, MSG_LAYOUT_VERSION},
      {16, 0x04000001, MSG_LAYOUT_VERSION},
      {16, 0, MSG_LAYOUT_VERSION},
      {16, 0x03000001, 0},
      {12, 30, 0},
      {12, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Offset) + " = " + std::to_string(c.Value));
    EXPECT_EQ(c.Message, Open(With(c.Offset, c.Value)));
    EXPECT_EQ(c.Message == 0, File.IsOpen());
  }
  EXPECT_EQ("Layout file has different version", LayoutMessageText(MSG_LAYOUT_VERSION, -1));
}

TEST_F(LayoutReader, AMissingFileCannotBeOpened) {
  TLayoutHeader h;
  int sizeIndex = 0;
  // A file is open first, so the next call also shows that a failed opening closes the earlier
  // one.
  ASSERT_EQ(0, Open(Good));
  EXPECT_EQ(MSG_LAYOUT_CANT_OPEN, OpenLayoutForReading(File, HomeFile("none.kwl"), h, sizeIndex));
  EXPECT_FALSE(File.IsOpen());
  // A folder is refused with the same message as a missing file.
  EXPECT_EQ(MSG_LAYOUT_CANT_OPEN, OpenLayoutForReading(File, Home.Path, h, sizeIndex));
  EXPECT_EQ("Can't open layout file", LayoutMessageText(MSG_LAYOUT_CANT_OPEN, -1));
}

// A wrong size or kind ends the walk: with kind 14 in record 1 only record 0 reads, and the
// workpiece is lost too. A wrong number of strings leaves the size usable, so only record 1 is
// lost. A layer needs one or two strings, while the workpiece can do without. Counts that are too
// high change nothing here, since the walk ends with the records the file holds.
TEST_F(LayoutReader, CountsAndSizesBeyondTheFile) {
  const size_t r0 = RecordAt[0], r1 = RecordAt[1], r2 = RecordAt[2], wp = RecordAt[3];
  const TFault cases[] = {
      {"record count beyond the file", {{8, 100}}, 3, true},
      {"record count of 0", {{8, 0}}, 0, false},
      {"record count negative", {{8, -4}}, 0, false},
      {"record count short of the workpiece", {{8, 3}}, 3, false},
      {"layer-record count beyond the records", {{12, 30}}, 3, true},
      {"layer-record count short of the layers", {{12, 2}}, 2, false},
      {"record size past the end", {{wp, 0x7fffffff}}, 3, false},
      {"record size negative", {{r1, -3024}}, 1, false},
      {"record size below its body", {{r1, 3023}}, 1, false},
      {"record size of a head alone", {{r2, 12}}, 2, false},
      {"record size 0", {{r0, 0}}, 0, false},
      {"workpiece shorter than its body", {{wp, 119}, {wp + 8, 0}}, 3, false},
      {"kind outside 11 to 13", {{r1 + 4, 14}}, 1, false},
      {"kind 10", {{r0 + 4, 10}}, 0, false},
      {"string count 3", {{r1 + 8, 3}}, 2, true},
      {"string count negative", {{r0 + 8, -1}}, 2, true},
      {"no string in a layer record", {{r2 + 8, 0}}, 2, true},
      {"no string in the workpiece record", {{wp + 8, 0}}, 3, true},
  };
  ExpectEachFault(cases);
}

// The strings of the workpiece may be absent, but one that is counted must fit: the item of 10000
// bytes loses that record, while the damaged layer items leave two layers and the workpiece
// readable.
TEST_F(LayoutReader, StringItemsThatDoNotFitTheirRecord) {
  const size_t r0 = RecordAt[0], r1 = RecordAt[1], r2 = RecordAt[2], wp = RecordAt[3];
  const size_t item0 = r0 + 3024;  // the picture of record 0
  const size_t mask0 = item0 + static_cast<size_t>(GetLe32(Good.data() + item0));
  const size_t item1 = r1 + 3024;
  const int32_t size1 = GetLe32(Good.data() + item1);
  // Items that run on into the next record and end on one of its zero bytes: the top bytes of
  // its size, the top bytes of its slot.
  ASSERT_EQ(0, Good[r2 + 2]);
  ASSERT_EQ(0, Good[r1 + 18]);
  // The item ends on byte r2 + 2. That byte is 0, so the check of the closing zero would pass, and
  // the item can only be refused for leaving its record. "logo.kvx" makes an item of 21 bytes that
  // ends at r2, so the size put in is 21 + 2 + 1 = 24.
  const int64_t intoNext = static_cast<int64_t>(r2 + 2 - item1 + 1);
  // The item of "photo_mask.bmp" has 27 bytes and ends at r1, so this gives 27 + 18 + 1 = 46.
  const int64_t maskIntoNext = static_cast<int64_t>(r1 + 18 - mask0 + 1);
  const TFault cases[] = {
      {"item runs into the next record", {{item1, intoNext}}, 2, true},
      {"second item runs into the next record", {{mask0, maskIntoNext}}, 2, true},
      {"item of 1001 bytes", {{item1, 1001}}, 2, true},
      {"item size negative", {{item1, -13}}, 2, true},
      {"item size of a head alone", {{item1, 12}}, 2, true},
      {"item size 0", {{item0, 0}}, 2, true},
      {"item without its zero byte", {{item1, size1 - 1}}, 2, true},
      {"workpiece item past the end", {{wp + 120, 10000}}, 3, false},
      {"picture item of type 21", {{item1 + 4, 21}}, 2, true},
      {"empty picture name", {{item1, 13}, {item1 + 12, 0}}, 2, true},
  };
  ExpectEachFault(cases);
  // The last byte of an item must be its zero byte.
  std::vector<uint8_t> noZero = Good;
  noZero[item1 + static_cast<size_t>(size1) - 1] = 'x';
  ASSERT_EQ(0, Open(noZero));
  EXPECT_EQ(2, ReadLayers());
}

// Opening takes the workpiece first (262 when it fails) and then every layer record the header
// counts, a record it cannot read marked with 249 in its place.
TEST_F(LayoutReader, ContentsCarryTheMessagesOfOpening) {
  const size_t r1 = RecordAt[1], wp = RecordAt[3];
  // In the last two cases, 3 is out of range for the shape at wp + 68, and 8 in the selection mask
  // at wp + 20 is bit 3, where the layers are 0 to 2.
  const struct {
    const char* What;
    std::vector<std::pair<size_t, int64_t>> Pokes;
    int Message;
    std::vector<int> LayerErrors;
  } cases[] = {
      {"a sound layout", {}, 0, {0, 0, 0}},
      {"a layer record that cannot be read", {{r1 + 3024 + 4, 21}}, 0, {0, 249, 0}},
      {"more layer records counted than there are", {{12, 5}}, 0, {0, 0, 0, 249, 249}},
      {"a workpiece record that cannot be read", {{wp + 4, 14}}, 262, {}},
      {"a workpiece out of range", {{wp + 68, 3}}, 262, {}},
      {"a selection beyond the layers", {{wp + 20, 8}}, 262, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<uint8_t> bytes = Good;
    for (const auto& [offset, value] : c.Pokes)
      PutLe32(bytes.data() + offset, static_cast<uint32_t>(value));
    ASSERT_TRUE(WriteBytes(Path, bytes));
    TLayoutHeader h;
    ASSERT_EQ(0, OpenLayoutForReading(File, Path, h, SizeIndex));
    TLayoutContents contents;
    // A failed reading must keep this text; a good one replaces it with the layout's empty contour
    // name.
    contents.Contour = "keep";
    EXPECT_EQ(c.Message, ReadLayoutContents(File, h, contents));
    if (c.Message != 0) {
      EXPECT_EQ("keep", contents.Contour);
      EXPECT_TRUE(contents.Layers.empty());
      continue;
    }
    std::vector<int> errors;
    // A record that cannot be read keeps its place in the list, so entry and record indexes stay
    // equal: sky.bmp is still entry 2 when record 1 fails.
    for (const TLayoutLayerEntry& e : contents.Layers) errors.push_back(e.ErrorId);
    EXPECT_EQ(c.LayerErrors, errors);
    EXPECT_EQ("photo.bmp", contents.Layers[0].Picture);
    EXPECT_EQ("photo_mask.bmp", contents.Layers[0].Mask);
    EXPECT_EQ("sky.bmp", contents.Layers[2].Picture);
    EXPECT_EQ("", contents.Contour);
  }
  EXPECT_EQ("Error reading layout file", LayoutMessageText(MSG_LAYOUT_READ_ERROR, -1));
  EXPECT_EQ("Error reading layout file for image",
            LayoutMessageText(MSG_LAYOUT_WORKPIECE_ERROR, -1));
}

// Only the part of the stored name after the last slash or backslash is used, and it is put into
// the layout's folder. An empty name stays empty and does not become the folder.
TEST(LayoutNames, StoredNamesLieBesideTheLayout) {
  const struct {
    const char* Stored;
    const char* Resolved;
  } cases[] = {
      {"photo.bmp", "/work/plates/photo.bmp"},
      {"/elsewhere/photo.bmp", "/work/plates/photo.bmp"},
      {"C:\\work\\plate__photo.bmp", "/work/plates/plate__photo.bmp"},
      {"../../etc/passwd", "/work/plates/passwd"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.Resolved, ResolveLayoutName("/work/plates/plate.kwl", c.Stored)) << c.Stored;
}

TEST_F(LayoutReader, StringsAreHandedOutByTypeAndCount) {
  ASSERT_EQ(0, Open(Good));
  TLayoutRecPos pos;
  ASSERT_TRUE(File.FindRecord(LAYOUT_REC_LAYER, 0, pos));
  EXPECT_EQ(RecordAt[0], static_cast<size_t>(pos.Offset));
  // Filled beforehand to show that GetStrings replaces what was there and does not add to it.
  TLayoutStrings strings{{1, "old"}};
  ASSERT_TRUE(File.GetStrings(pos, 1, strings));
  EXPECT_EQ((TLayoutStrings{{LAYOUT_STR_PICTURE, "photo.bmp"}}), strings);
  // The count is an upper limit: record 0 holds two strings, so asking for 5 gives both, and
  // asking for 0 succeeds with an empty list.
  ASSERT_TRUE(File.GetStrings(pos, 5, strings));
  EXPECT_EQ(2u, strings.size());
  EXPECT_TRUE(File.GetStrings(pos, 0, strings));
  EXPECT_TRUE(strings.empty());
  // The index counts within one kind: the workpiece is number 0 of its kind although it is the
  // fourth record.
  ASSERT_TRUE(File.FindRecord(LAYOUT_REC_WORKPIECE, 0, pos));
  EXPECT_EQ(RecordAt[3], static_cast<size_t>(pos.Offset));
  EXPECT_FALSE(File.FindRecord(LAYOUT_REC_MILL, 0, pos));
  EXPECT_FALSE(File.FindRecord(LAYOUT_REC_LAYER, 3, pos));
  EXPECT_FALSE(File.FindRecord(LAYOUT_REC_LAYER, -1, pos));
  File.Close();
  EXPECT_FALSE(File.FindRecord(LAYOUT_REC_LAYER, 0, pos));
  EXPECT_EQ(1, File.Open(0, Path));
  EXPECT_FALSE(File.IsOpen());
}

// The recent list's entries, from the oldest.
class RecentLayouts : public TLayoutTest {
 protected:
  void SetUp() override {
    TLayoutTest::SetUp();
    Recent.WorkLayoutPattern = HomeFile("doc%02d_122a1.kwv");
  }
  TRecentDocs Recent;
  TLayoutFile File;
};

TEST_F(RecentLayouts, TheEntryOfTheDocumentOpensItsLayout) {
  AddPicture("photo.bmp", 4, 4);
  const std::string work = Recent.GetWorkLayoutPath(3);
  EXPECT_EQ(HomeFile("doc03_122a1.kwv"), work);
  ASSERT_EQ(1, WriteLayoutFile(work, TLayoutContext()));
  // Number -1 marks an entry that names its layout file itself. A positive number goes with a
  // source document, whose layout lies at the pattern's path for that number. Entry 1 must match
  // photo.bmp although the case of its letters differs.
  Recent.Entries[0] = {-1, HomeFile("plate.kwl")};
  Recent.Entries[1] = {3, HomeFile("Photo.BMP")};

  EXPECT_EQ(1, File.OpenRecentFor(HomeFile("photo.bmp"), Recent));
  EXPECT_EQ(work, File.GetPath());
  // No entry matches, and the layout opened before must be closed as well.
  EXPECT_EQ(0, File.OpenRecentFor(HomeFile("other.bmp"), Recent));
  EXPECT_FALSE(File.IsOpen());
  // A named entry opens its own path, which does not exist here.
  EXPECT_EQ(0, File.OpenRecentFor(HomeFile("plate.kwl"), Recent));
  EXPECT_FALSE(File.IsOpen());

  std::string source;
  ASSERT_TRUE(GetLayoutSourceName(work, source));
  EXPECT_EQ(HomeFile("photo.bmp"), source);
  EXPECT_FALSE(GetLayoutSourceName(HomeFile("none.kwv"), source));
  EXPECT_EQ(HomeFile("photo.bmp"), source);
}

TEST_F(RecentLayouts, ALayoutWithoutLayersStandsForNoSource) {
  gLayers->MakePlaceholder(-1, nullptr);
  ASSERT_EQ(1, WriteLayoutFile(HomeFile("empty.kwl"), TLayoutContext()));
  std::string source = "keep";
  EXPECT_FALSE(GetLayoutSourceName(HomeFile("empty.kwl"), source));
  EXPECT_EQ("keep", source);
}

TEST(RecentDocs, ClearEmptiesEveryEntryAndKeepsThePattern) {
  TRecentDocs recent;
  recent.WorkLayoutPattern = "/data/doc%02d_122a1.kwv";
  recent.Entries[0] = {-1, "/a/plate.kwl"};
  recent.Entries[1] = {12, "/a/photo.bmp"};
  std::string path;
  ASSERT_TRUE(recent.GetEntryPath(0, path));
  EXPECT_EQ("/a/plate.kwl", path);
  ASSERT_TRUE(recent.GetEntryPath(1, path));
  EXPECT_EQ("/data/doc12_122a1.kwv", path);
  EXPECT_FALSE(recent.GetEntryPath(2, path));
  EXPECT_FALSE(recent.GetEntryPath(12, path));
  EXPECT_FALSE(recent.GetEntryPath(-1, path));
  recent.Clear();
  for (const TRecentDoc& e : recent.Entries) {
    // Number 0 with an empty path is an empty entry, for which GetEntryPath returns false.
    EXPECT_EQ(0, e.Number);
    EXPECT_TRUE(e.Path.empty());
  }
  EXPECT_EQ("/data/doc%02d_122a1.kwv", recent.WorkLayoutPattern);
  EXPECT_FALSE(recent.GetEntryPath(0, path));
}

}  // namespace
