// The colour map of a pasted drawing, the grouping of its records by colour, the path with its
// colour markers and the vector files of its colour layers.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/files/file_info.h"
#include "document/clipboard/metafile/colour_layer_files.h"
#include "document/drawing/colour_map.h"
#include "document/drawing/entity_path.h"
#include "document/clipboard/metafile/metafile_paste.h"
#include "document/clipboard/metafile/metafile_test_env.h"
#include "common/files/user_folders.h"
#include "document/vectors/kvx_file.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace {

using ColourLayers = TMetafileTest;

TDxf Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour) {
  TDxf e;
  e.Kind = DXF_LINE;
  e.First = {x0, y0};
  e.Last = {x1, y1};
  e.Colour = colour;
  return e;
}

TEST_F(ColourLayers, ColoursAreIndexedInTheOrderTheyComeAndTheMapHoldsAtMost255) {
  ResetPasteColourMap();
  EXPECT_EQ(0, GetColourIndex(0));
  EXPECT_EQ(1, GetColourIndex(0x10));
  EXPECT_EQ(2, GetColourIndex(0x20));
  EXPECT_EQ(1, GetColourIndex(0x10));
  // The shift gives keys from 0x300 upwards, which cannot meet 0x10 or 0x20, so each call adds one
  // colour and its index equals c.
  for (uint32_t c = 3; c < MAX_N_COLOURS; ++c) EXPECT_EQ(static_cast<int>(c), GetColourIndex(c << 8));
  EXPECT_EQ(MAX_N_COLOURS, gLayers->NColours);
  // The map is full, so an unknown colour falls back to index 0 instead of adding an entry.
  EXPECT_EQ(0, GetColourIndex(0xABCDEF));
}

TEST_F(ColourLayers, LayersGoByUseAndEqualUsesKeepTheirOrder) {
  ResetPasteColourMap();
  const uint32_t colours[] = {0x3, 0x1, 0x7};
  const int uses[] = {5, 9, 9};
  // The uses are 5, 9 and 9. The two nines come first in the order they were met, 0x1 and then
  // 0x7, and 0x3 with its 5 comes last.
  for (int i = 0; i < 3; ++i) gLayers->ColourUse[static_cast<size_t>(GetColourIndex(colours[i]))] = uses[i];
  ASSERT_EQ(3, MapColoursToLayers());
  // A pasted colour is its own key.
  EXPECT_EQ(0x1, gLayers->Colours[0]);
  EXPECT_EQ(0x7, gLayers->Colours[1]);
  EXPECT_EQ(0x3, gLayers->Colours[2]);
  // After the mapping ColourUse no longer holds counts: each entry is the colour key of its layer,
  // here 0x3 for the third, and the entry behind the last layer is 0.
  EXPECT_EQ(0x3, gLayers->ColourUse[2]);
  EXPECT_EQ(0, gLayers->ColourUse[3]);
}

TEST_F(ColourLayers, NoSplitWithTheOptionOffOrMoreThan30Colours) {
  ResetPasteColourMap();
  // 31 colours are one more than the 30 layers. With the option off the mapping returns 0 without
  // a message; with it on the same number brings the warning.
  for (uint32_t c = 1; c <= 31; ++c) ++gLayers->ColourUse[static_cast<size_t>(GetColourIndex(c))];
  XOptions.IsDxfLyrColor = 0;
  EXPECT_EQ(0, MapColoursToLayers());
  EXPECT_TRUE(Ui.Shown().empty());

  // The map is built again so that the second run starts from fresh counts, whatever the first one
  // left in them.
  ResetPasteColourMap();
  for (uint32_t c = 1; c <= 31; ++c) ++gLayers->ColourUse[static_cast<size_t>(GetColourIndex(c))];
  XOptions.IsDxfLyrColor = 1;
  Ui.Answer(IDOK);
  EXPECT_EQ(0, MapColoursToLayers());
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("Number of colors is more than max number of layers (30). Some colors will be put "
            "inside black layer.",
            Ui.Shown()[0].Text);
}

TEST_F(ColourLayers, RecordsAreGroupedByLayerInReadOrderAndStrayColoursFollow) {
  // Set by hand to what the mapping leaves behind: layer 0 has the key 0xB and layer 1 the key
  // 0xA.
  gLayers->NColours = 2;
  gLayers->ColourUse[0] = 0xB;
  gLayers->ColourUse[1] = 0xA;
  std::vector<TDxf> records = {Line(1, 0, 0, 0, 0xA), Line(2, 0, 0, 0, 0xC),
                               Line(3, 0, 0, 0, 0xB), Line(4, 0, 0, 0, 0xA),
                               Line(5, 0, 0, 0, 0xB)};
  // The copy has to be taken before the records are reordered.
  std::vector<TDxf> unsplit = records;
  OrderEntitiesByColour(unsplit, false, false);
  OrderEntitiesByColour(records, true, false);
  std::vector<int32_t> order, kept;
  for (const TDxf& r : records) order.push_back(r.First[0]);
  for (const TDxf& r : unsplit) kept.push_back(r.First[0]);
  // The start x serves as a label. Layer 0xB takes 3 and 5, layer 0xA takes 1 and 4, and 2 with
  // the unmapped 0xC goes to the end.
  EXPECT_EQ((std::vector<int32_t>{3, 5, 1, 4, 2}), order);
  EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4, 5}), kept);
}

TEST_F(ColourLayers, ThePathTurnsYDownMarksColourChangesAndStartsAtTheOrigin) {
  TDxf curve;
  curve.Kind = DXF_POLYLINE;
  curve.Flags = DXF_F_TYPED_POINTS | DXF_F_SHARED_ENDS;
  curve.First = {100, -100};
  curve.Last = {140, -100};
  curve.Colour = 0xA;
  curve.Vertices = {{100, -100, DXF_VX_MOVE}, {110, -100, DXF_VX_LINE},
                    {120, -110, DXF_VX_CURVE}, {130, -110, DXF_VX_CURVE},
                    {140, -100, DXF_VX_CURVE}};
  std::vector<TDxf> records = {Line(100, -100, 200, -100, 0), curve,
                                     Line(0, 0, 10, -10, 0xB)};
  TVecPath path;
  int errIndex = -1;
  ASSERT_EQ(0, WriteGCodeFromDxf(records, &path, nullptr, true, &errIndex));
  // The first start, (100, -100), becomes the origin and y changes sign: (120, -110) gives (20,
  // 10), and (0, 0) gives (-100, -100).
  EXPECT_EQ((std::vector<TPointF>{{0, 0}, {100, 0}, {0, 0}, {10, 0}, {20, 10}, {30, 10},
                                  {40, 0}, {-100, -100}, {-90, -90}}),
            path.points);
  const uint8_t S = kPathPointTypeStart, L = kPathPointTypeLine, B = kPathPointTypeBezier,
                K = kPathPointTypeMarker;
  // The marker sits on the last point before a colour change, so three colours give two markers
  // and the final point has none.
  EXPECT_EQ((std::vector<uint8_t>{S, L | K, S, L, B, B, B | K, S, L}), path.types);

  // The same path object is used again, so this also requires the writer to begin it afresh;
  // markers left from the first call would fail the loop.
  ASSERT_EQ(0, WriteGCodeFromDxf(records, &path, nullptr, false, &errIndex));
  for (uint8_t t : path.types) EXPECT_FALSE(t & K);
}

TEST_F(ColourLayers, CurvePointsOutOfStepAreTheWritersError16) {
  TDxf bad;
  bad.Kind = DXF_POLYLINE;
  bad.Flags = DXF_F_TYPED_POINTS | DXF_F_SHARED_ENDS;
  bad.First = {1, 1};
  bad.Last = {3, 3};
  // Curve points come in threes, and here a line point follows after a single one. The next two
  // records fail on an unknown point type, 7, and on the missing flag for shared ends.
  bad.Vertices = {{1, 1, DXF_VX_MOVE}, {1, 1, DXF_VX_CURVE}, {2, 2, DXF_VX_LINE},
                  {3, 3, DXF_VX_CURVE}};
  TDxf strange = bad;
  strange.Vertices = {{1, 1, DXF_VX_MOVE}, {1, 1, 7}};
  TDxf unshared = bad;
  unshared.Flags = DXF_F_TYPED_POINTS;
  unshared.Vertices = {{1, 1, DXF_VX_MOVE}, {3, 3, DXF_VX_LINE}};
  for (const TDxf& r : {bad, strange, unshared}) {
    TVecPath path;
    int errIndex = -1;
    // A sound line stands in front, so the reported index must be 1, the place of the failing
    // record in the list.
    std::vector<TDxf> list = {Line(0, 0, 1, 1, 0), r};
    EXPECT_EQ(DXF_ERR_TYPED_POINTS, WriteGCodeFromDxf(list, &path, nullptr, false, &errIndex));
    EXPECT_EQ(1, errIndex);
  }
}

TEST_F(ColourLayers, ColourLayerFilesAreNamedAfterTheirLayout) {
  // A layout name without a double underscore gets one before "color"; "a__b" already has one, so
  // there the word follows directly.
  EXPECT_EQ("/srv/plates/untitled__color0.kvx", ColourLayerFileName(0, "/srv/plates/untitled.kwl"));
  EXPECT_EQ("/srv/plates/a__bcolor12.kvx", ColourLayerFileName(12, "/srv/plates/a__b.kwl"));
}

TEST_F(ColourLayers, EachColourPartIsAFileAtItsOffsetFromTheDrawing) {
  TTempFolder home;
  const std::string layout = home.Path + "/untitled.kwl";
  gLayers->NColours = 2;
  TVecPath path;
  path.points = {{10, 20}, {30, 20}, {0, 5}, {5, 0}, {50, 50}, {60, 60}};
  const uint8_t S = kPathPointTypeStart, L = kPathPointTypeLine, K = kPathPointTypeMarker;
  path.types = {S, L | K, S, L | K, S, L};  // the third part is beyond the map's two layers
  int count = -1;
  // With -1 all parts within the map are written, so the count is 2 although the path has three
  // parts.
  ASSERT_EQ(1, SplitVecPathToLayers(path, layout, count, -1));
  EXPECT_EQ(2, count);
  // The origin is the part's left top corner within the drawing, at 16 per path unit: (10, 20)
  // gives (160, 320). The second part's corner is (0, 0), although neither of its points lies
  // there.
  EXPECT_EQ((std::array<int32_t, 2>{160, 320}), gLayers->ColourOrigins[0]);
  EXPECT_EQ((std::array<int32_t, 2>{0, 0}), gLayers->ColourOrigins[1]);
  const struct {
    int index;
    std::vector<TPointF> points;
  } files[] = {{0, {{0, 0}, {20, 0}}}, {1, {{0, 0}, {5, -5}}}};
  // Points in a file count from the part's first point: (0, 5) and (5, 0) become (0, 0) and (5,
  // -5).
  for (const auto& f : files) {
    const int fd = open(ColourLayerFileName(f.index, layout).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0) << f.index;
    std::shared_ptr<TVecPath> read;
    EXPECT_EQ(1, ReadVecPath(read, fd));
    close(fd);
    ASSERT_TRUE(read);
    EXPECT_EQ(f.points, read->points) << f.index;
    // The markers only divide the path; they are not stored in the files.
    for (uint8_t t : read->types) EXPECT_FALSE(t & K);
  }
  EXPECT_NE(0, access(ColourLayerFileName(2, layout).c_str(), F_OK));

  unlink(ColourLayerFileName(0, layout).c_str());
  // With an index only that layer is written, so the file removed just before must not come back.
  ASSERT_EQ(1, SplitVecPathToLayers(path, layout, count, 1));
  EXPECT_EQ(1, count);
  EXPECT_NE(0, access(ColourLayerFileName(0, layout).c_str(), F_OK));
}

TEST_F(ColourLayers, AFailedWriteNamesTheFileAndWhy) {
  gLayers->NColours = 1;
  TVecPath path;
  path.points = {{0, 0}, {1, 1}};
  path.types = {kPathPointTypeStart, kPathPointTypeLine};
  Ui.Answer(IDOK);
  int count = -1;
  EXPECT_EQ(0, SplitVecPathToLayers(path, "/nonexistent-folder/untitled.kwl", count, -1));
  // The count is set even on failure: it starts at -1 and comes back as 0.
  EXPECT_EQ(0, count);
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("The file \"/nonexistent-folder/untitled__color0.kvx\" cannot be written: No such "
            "file or directory.",
            Ui.Shown()[0].Text);
}

// The last-visited folder for a test, forgotten again after it.
struct TLastDir {
  explicit TLastDir(const std::string& dir) { SetLastVisitedDir(dir); }
  // The destructor also runs when an ASSERT leaves the test early, so the folder never leaks into
  // the next test.
  ~TLastDir() { SetLastVisitedDir(""); }
};

TVecPath TwoParts() {
  TVecPath path;
  path.points = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
  // The marker on the second point ends the first colour's part, so two mapped colours get one
  // line each.
  path.types = {kPathPointTypeStart, kPathPointTypeLine | kPathPointTypeMarker,
                kPathPointTypeStart, kPathPointTypeLine};
  return path;
}

TEST_F(ColourLayers, AColourLayoutThatCannotOpenLeavesNoFilesBehind) {
  TTempFolder home;
  TLastDir last(home.Path);
  gLayers->NColours = 2;
  int msg = 0;
  EXPECT_EQ(0, PasteColourLayersAsDocument(TwoParts(), msg));  // no document to open it
  // -1 comes with a failure that has no message number to show, unlike the 402 of the next test.
  EXPECT_EQ(-1, msg);
  EXPECT_FALSE(FileExists(home.Path + "/untitled__color0.kvx"));
  EXPECT_FALSE(FileExists(home.Path + "/untitled__color1.kvx"));
}

TEST_F(ColourLayers, NoFreeUntitledNameGives402) {
  TTempFolder home;
  TLastDir last(home.Path);
  ASSERT_TRUE(WriteText(home.Path + "/untitled.kwl", "mine"));
  for (int n = 1; n <= 99; ++n) {
    char name[48];
    // For 01 to 99 only a colour file exists and no layout, so a name is free only if its colour
    // files are missing too.
    std::snprintf(name, sizeof name, "/untitled%02d__color1.kvx", n);
    ASSERT_TRUE(WriteText(home.Path + name, "mine"));
  }
  gLayers->NColours = 2;
  int msg = 0;
  EXPECT_EQ(0, PasteColourLayersAsDocument(TwoParts(), msg));
  EXPECT_EQ(402, msg);
  EXPECT_EQ("mine", ReadText(home.Path + "/untitled.kwl"));
  // The name is settled before anything is written, so no colour file appears and the existing
  // layout keeps its text.
  EXPECT_FALSE(FileExists(home.Path + "/untitled__color0.kvx"));
}

}  // namespace
