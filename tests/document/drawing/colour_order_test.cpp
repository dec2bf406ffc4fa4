// The colours of a DXF drawing as layers, and the records ordered colour by colour along a short
// tool travel; the sort a metafile paste asks for, and Esc during it.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "common/options/options_record.h"
#include "document/clipboard/metafile/metafile_paste.h"
#include "document/clipboard/metafile/metafile_test_env.h"
#include "document/drawing/aci_palette.h"
#include "document/drawing/colour_map.h"
#include "support/emf_writer.h"

namespace {

using ColourOrder = TMetafileTest;

// Red is the lowest byte: Rgb(255, 127, 0) gives 0x007FFF.
uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

TEST(AciPalette, ColourNumbersGiveTheStandardColours) {
  // From 10 to 19 the even numbers darken red through 255, 204, 153, 127 and 76, and the odd
  // number after each raises green and blue to half of that, rounded down: 153 gives 76. Both 0
  // and 255 give black.
  const struct {
    int aci;
    uint32_t rgb;
  } cases[] = {
      {0, Rgb(0, 0, 0)},         {1, Rgb(255, 0, 0)},       {2, Rgb(255, 255, 0)},
      {3, Rgb(0, 255, 0)},       {4, Rgb(0, 255, 255)},     {5, Rgb(0, 0, 255)},
      {6, Rgb(255, 0, 255)},     {7, Rgb(255, 255, 255)},   {8, Rgb(128, 128, 128)},
      {9, Rgb(192, 192, 192)},   {10, Rgb(255, 0, 0)},      {11, Rgb(255, 127, 127)},
      {12, Rgb(204, 0, 0)},      {13, Rgb(204, 102, 102)},  {14, Rgb(153, 0, 0)},
      {15, Rgb(153, 76, 76)},    {16, Rgb(127, 0, 0)},      {17, Rgb(127, 63, 63)},
      {18, Rgb(76, 0, 0)},       {19, Rgb(76, 38, 38)},     {20, Rgb(255, 63, 0)},
      {21, Rgb(255, 159, 127)},  {30, Rgb(255, 127, 0)},    {40, Rgb(255, 191, 0)},
      {90, Rgb(0, 255, 0)},      {130, Rgb(0, 255, 255)},   {170, Rgb(0, 0, 255)},
      {210, Rgb(255, 0, 255)},   {240, Rgb(255, 0, 63)},    {249, Rgb(76, 38, 47)},
      {250, Rgb(51, 51, 51)},    {251, Rgb(91, 91, 91)},    {252, Rgb(132, 132, 132)},
      {253, Rgb(173, 173, 173)}, {254, Rgb(214, 214, 214)}, {255, Rgb(0, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rgb, AciToRgb(c.aci)) << c.aci;
}

TEST_F(ColourOrder, DxfColoursBecomeLayersByUseWithTheirPaletteColours) {
  gLayers->IsDxfColours = 1;
  // This counts the colours in use and is not the highest number: 7 is used although the count is
  // 3. For a DXF drawing the index into ColourUse is the colour number itself.
  gLayers->NColours = 3;
  gLayers->ColourUse[3] = 5;
  gLayers->ColourUse[1] = 9;
  gLayers->ColourUse[7] = 9;
  ASSERT_EQ(3, MapColoursToLayers());
  // Colours 1 and 7 both have 9 uses, so the lower number goes first, and 3 with 5 uses follows.
  // The counts are replaced by the colour numbers.
  EXPECT_EQ((std::array<int32_t, 4>{1, 7, 3, 0}),
            (std::array<int32_t, 4>{gLayers->ColourUse[0], gLayers->ColourUse[1],
                                    gLayers->ColourUse[2], gLayers->ColourUse[3]}));
  EXPECT_EQ(Rgb(255, 0, 0), static_cast<uint32_t>(gLayers->Colours[0]));
  EXPECT_EQ(Rgb(255, 255, 255), static_cast<uint32_t>(gLayers->Colours[1]));
  EXPECT_EQ(Rgb(0, 255, 0), static_cast<uint32_t>(gLayers->Colours[2]));
}

TEST_F(ColourOrder, ThirtyOneDxfColoursAreNotSplit) {
  gLayers->IsDxfColours = 1;
  gLayers->NColours = 31;
  // One use for each of 31 colours is one colour too many for the 30 layers, so the result is 0
  // after a single warning.
  for (size_t i = 0; i < 31; ++i) gLayers->ColourUse[i] = 1;
  Ui.Answer(IDOK);
  EXPECT_EQ(0, MapColoursToLayers());
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ(
      "Number of colors is more than max number of layers (30). Some colors will be put "
      "inside black layer.",
      Ui.Shown()[0].Text);
  EXPECT_EQ("Warning", Ui.Shown()[0].Caption);
}

TDxf Line(int32_t x0, int32_t x1, int32_t colour) {
  TDxf r;
  r.Init(DXF_LINE);
  r.First = {x0, 0};
  r.Last = {x1, 0};
  r.Colour = colour;
  return r;
}

// Each record's start x and whether it was turned.
std::vector<std::array<int32_t, 2>> Starts(const std::vector<TDxf>& records) {
  std::vector<std::array<int32_t, 2>> out;
  // Turning a record only sets its flag and leaves the ends as read: {5000, 1} is the line from
  // 5000 to 4000, travelled from 4000.
  for (const TDxf& r : records) out.push_back({r.First[0], r.IsReversed() ? 1 : 0});
  return out;
}

TEST_F(ColourOrder, EachColourBlockIsSortedFromTheWorkpieceZeroAndStrayColoursStayBehind) {
  gLayers->NColours = 2;
  gLayers->ColourUse[0] = 1;
  gLayers->ColourUse[1] = 7;
  const std::vector<TDxf> read = {Line(1000, 2000, 7), Line(5000, 4000, 1), Line(9000, 9500, 9),
                                  Line(0, 10, 1),      Line(3000, 2000, 7), Line(8000, 7000, 9)};
  std::vector<TDxf> records = read;
  ASSERT_EQ(0, OrderEntitiesByColour(records, true, true));
  // Begun from the end of colour 1's block instead, the line at 3 mm would come first.
  EXPECT_EQ((std::vector<std::array<int32_t, 2>>{
                {0, 0}, {5000, 1}, {1000, 0}, {3000, 1}, {9000, 0}, {8000, 0}}),
            Starts(records));

  // Grouping without sorting keeps the read order within each colour and turns nothing.
  records = read;
  ASSERT_EQ(0, OrderEntitiesByColour(records, true, false));
  EXPECT_EQ((std::vector<std::array<int32_t, 2>>{
                {5000, 0}, {0, 0}, {1000, 0}, {3000, 0}, {9000, 0}, {8000, 0}}),
            Starts(records));
  EXPECT_TRUE(Ui.StatusTexts().empty());
}

TEST_F(ColourOrder, WithoutColoursTheWholeListIsSortedOrLeftAsRead) {
  const std::vector<TDxf> read = {Line(200000, 100000, 7), Line(100000, 0, 1)};
  std::vector<TDxf> records = read;
  ASSERT_EQ(0, OrderEntitiesByColour(records, false, false));
  EXPECT_EQ(Starts(read), Starts(records));
  EXPECT_TRUE(Ui.StatusTexts().empty());

  ASSERT_EQ(0, OrderEntitiesByColour(records, false, true));
  // From zero the nearest end is the 0 of the second line, which is therefore turned and leads to
  // 100000. The first line ends there, so it is turned too.
  EXPECT_EQ((std::vector<std::array<int32_t, 2>>{{100000, 1}, {200000, 1}}), Starts(records));
  EXPECT_EQ((std::vector<std::string>{"Sorting entities... Press ESC to cancel..."}),
            Ui.StatusTexts());
}

TEST_F(ColourOrder, EscDuringTheSortOfABlockEndsTheOrderWith12) {
  gLayers->NColours = 2;
  gLayers->ColourUse[0] = 1;
  gLayers->ColourUse[1] = 7;
  std::vector<TDxf> records;
  // Even records get colour 1 and odd ones colour 7, 350 each. Each line ends nearer to zero than
  // it starts, so a sorted record can be told by its turned flag.
  for (int32_t i = 0; i < 700; ++i) records.push_back(Line(i * 100 + 50, i * 100, 1 + 6 * (i % 2)));
  Ui.PressEscapeAtPoll(2);  // colour 1's 350 records poll once; colour 7's block at its start
  EXPECT_EQ(12, OrderEntitiesByColour(records, true, true));
  EXPECT_EQ(2, Ui.Polls());
  // Colour 1 is sorted, colour 7 gathered behind it as read.
  EXPECT_EQ((std::array<int32_t, 2>{0 + 50, 1}), Starts(records)[0]);
  // Record 350 is the first of colour 7, read as number 1: it starts at 150 and is not turned. An
  // interrupted order is left half done, not put back.
  EXPECT_EQ((std::array<int32_t, 2>{100 + 50, 0}), Starts(records)[350]);
}

// Rectangles of 1 mm, one pen: the first read lies 10 mm right of the second.
std::vector<uint8_t> FarThenNear(int far) {
  TEmfWriter w;
  w.MapMode(2).Pen(0x112233);
  // Map mode 2 counts in tenths of a millimetre, so 100 is 10 mm. The near rectangle is written
  // last, and only a sort can bring it to the front.
  for (int i = 0; i < far; ++i) w.Rectangle(100 + 20 * i, 0, 110 + 20 * i, 10);
  w.Rectangle(0, 0, 10, 10);
  return w.Bytes();
}

TEST_F(ColourOrder, APasteSortsItsFiguresWhenTheOptionSaysSo) {
  for (const int sort : {1, 0}) {
    XOptions.IsDxfSort = sort;
    // The target collects over both rounds, so it is emptied for the count of 1 to hold.
    Target.Pasted.clear();
    int msg = 0;
    bool handOver = false;
    ASSERT_EQ(1, PasteEnhMetafile(FarThenNear(1), msg, handOver, Target)) << sort;
    ASSERT_EQ(1u, Target.Pasted.size());
    const TVecPath& path = Target.Pasted[0];
    // Each rectangle takes 5 points with its closing one, so point 5 is the start of the second
    // figure, measured from the start of the first.
    ASSERT_EQ(10u, path.points.size());
    // The second figure starts 10 mm right of the first when sorted, left when not.
    EXPECT_EQ((TPointF{sort ? 10000.0f : -10000.0f, 0}), path.points[5]) << sort;
  }
}

TEST_F(ColourOrder, EscDuringAPastesSortPastesNothingAndSaysUserBreak) {
  XOptions.IsDxfSort = 1;
  Ui.PressEscapeAtPoll(2);  // the sort's second poll, at its 512th record
  int msg = 0;
  bool handOver = false;
  // 600 far rectangles and the near one make 601 records, enough for the sort to reach its second
  // poll.
  EXPECT_EQ(0, PasteEnhMetafile(FarThenNear(600), msg, handOver, Target));
  // The break is reported in the status line alone: -1 carries no message number, and no box or
  // file error comes up.
  EXPECT_EQ(-1, msg);
  EXPECT_FALSE(handOver);
  EXPECT_TRUE(Target.Pasted.empty());
  EXPECT_TRUE(Target.GFileErrors.empty());
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ("User break", Ui.StatusText());
}

}  // namespace
