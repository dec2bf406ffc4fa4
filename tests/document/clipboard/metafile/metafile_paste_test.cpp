// Pasting a metafile: what reaches the paste target, the layer limit, the hand-over of a
// metafile without drawing, and metafiles cut short or damaged at random.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "common/texts/string_table.h"
#include "document/clipboard/metafile/emf_format.h"
#include "document/clipboard/metafile/emf_walk.h"
#include "document/clipboard/metafile/metafile_paste.h"
#include "document/clipboard/metafile/metafile_test_env.h"
#include "support/emf_writer.h"

namespace {

using MetafilePaste = TMetafileTest;

// Three pens: red drawn twice, green three times, blue once.
TEmfWriter ThreeColours() {
  // Mode 2 makes each 10-unit square 1000 micrometres wide. The colours are interleaved so that
  // grouping by colour has to move rectangles out of their read order.
  TEmfWriter w;
  w.MapMode(2)
      .Pen(0x0000FF)
      .Rectangle(0, 0, 10, 10)
      .Pen(0x00FF00)
      .Rectangle(20, 0, 30, 10)
      .Rectangle(40, 0, 50, 10)
      .Pen(0xFF0000)
      .Rectangle(60, 0, 70, 10)
      .Pen(0x00FF00)
      .Rectangle(80, 0, 90, 10)
      .Pen(0x0000FF)
      .Rectangle(100, 0, 110, 10);
  return w;
}

// The points where the path's markers are.
std::vector<size_t> Markers(const TVecPath& path) {
  // The marker is a flag bit added to a point's type, so it is tested with a mask; comparing the
  // whole type would miss it.
  std::vector<size_t> at;
  for (size_t i = 0; i < path.types.size(); ++i)
    if (path.types[i] & kPathPointTypeMarker) at.push_back(i);
  return at;
}

int Paste(const std::vector<uint8_t>& bytes, int& msg, bool& handOver, IVecPasteTarget& target) {
  return PasteEnhMetafile(bytes, msg, handOver, target);
}

TEST_F(MetafilePaste, NoMetafileOfferedGives842) {
  int msg = 0;
  // Starts as true so that the test sees the paste clear it.
  bool handOver = true;
  EXPECT_EQ(0, Paste({}, msg, handOver, Target));
  EXPECT_EQ(MSG_CLIP_NO_PICTURE, msg);
  EXPECT_FALSE(handOver);
}

TEST_F(MetafilePaste, AWrongHeaderGives1322AndPastesNothing) {
  std::vector<uint8_t> bytes = TEmfWriter().Rectangle(0, 0, 9, 9).Bytes();
  // Byte 40 is the first of the header's signature.
  bytes[40] = 'X';
  int msg = 0;
  bool handOver = true;
  EXPECT_EQ(0, Paste(bytes, msg, handOver, Target));
  EXPECT_EQ(1322, msg);
  EXPECT_FALSE(handOver);
  EXPECT_TRUE(Target.Pasted.empty());
  // The header is checked before the target is asked to make way for a new document, so a bad
  // metafile leaves the open one alone.
  EXPECT_EQ(0, Target.Prepares);
}

// A bitmap alone gives no drawing entities. The paste then returns 0 with handOver set, which
// tells the caller to try another way, and msg must be 0 so that no error is shown. It starts at
// -5 to prove that it is written.
TEST_F(MetafilePaste, ABitmapOnlyMetafileHandsOverSilently) {
  int msg = -5;
  bool handOver = false;
  EXPECT_EQ(0, Paste(TEmfWriter().Bitmap().Bytes(), msg, handOver, Target));
  EXPECT_TRUE(handOver);
  EXPECT_EQ(0, msg);
  EXPECT_TRUE(Target.Pasted.empty());
  EXPECT_EQ(0, Target.Prepares);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(MetafilePaste, OneColourOpensAsANewDocumentInThatColour) {
  int msg = 0;
  bool handOver = false;
  ASSERT_EQ(1, Paste(TEmfWriter().MapMode(2).Pen(0x123456).Rectangle(0, 0, 100, 50).Bytes(),
                     msg, handOver, Target));
  EXPECT_EQ(1, Target.Prepares);
  EXPECT_EQ(0x123456, Target.AsDocumentColour);
  ASSERT_EQ(1u, Target.Pasted.size());
  const TVecPath& path = Target.Pasted[0];
  // Y is positive here, unlike in the reader's scaled entities: the path counts it downwards, so
  // the 50 units of height become 5000.
  EXPECT_EQ((std::vector<TPointF>{{0, 0}, {0, 5000}, {10000, 5000}, {10000, 0}, {0, 0}}),
            path.points);
  EXPECT_EQ((std::vector<uint8_t>{kPathPointTypeStart, kPathPointTypeLine, kPathPointTypeLine,
                                  kPathPointTypeLine, kPathPointTypeLine}),
            path.types);
}

TEST_F(MetafilePaste, ARefusedNewDocumentPastesNothingAndShowsNothing) {
  Target.PrepareAgrees = 0;
  int msg = 0;
  bool handOver = false;
  EXPECT_EQ(0, Paste(TEmfWriter().Rectangle(0, 0, 1, 1).Bytes(), msg, handOver, Target));
  // -1 marks a paste that stopped without a message number for the caller to show.
  EXPECT_EQ(-1, msg);
  EXPECT_TRUE(Target.Pasted.empty());
}

// 27 layers and three colours make exactly 30, the most a layout may have. The target is a layout
// already, so it is not asked to prepare for a new document.
TEST_F(MetafilePaste, ThreePenColoursAddThreeLayersToALayoutOf27) {
  Target.Layout = true;
  Target.Layers = 27;
  int msg = 0;
  bool handOver = false;
  ASSERT_EQ(1, Paste(ThreeColours().Bytes(), msg, handOver, Target));
  EXPECT_TRUE(Target.Split);
  EXPECT_EQ(30, Target.Layers);
  EXPECT_EQ(0, Target.Prepares);
  // Layers by use: green (3), red (2), blue (1); the path holds them in that order.
  ASSERT_EQ(3, gLayers->NColours);
  EXPECT_EQ(0x00FF00, gLayers->Colours[0]);
  EXPECT_EQ(0x0000FF, gLayers->Colours[1]);
  EXPECT_EQ(0xFF0000, gLayers->Colours[2]);
  ASSERT_EQ(1u, Target.Pasted.size());
  const TVecPath& path = Target.Pasted[0];
  ASSERT_EQ(30u, path.points.size());
  // Each rectangle is 5 points and a marker sits on the last point of a colour: green's 15 points
  // end at 14 and red's 10 at 24. Blue comes last and needs no marker.
  EXPECT_EQ((std::vector<size_t>{14, 24}), Markers(path));
  // Green's rectangles in their read order first, moved so that the path starts at 0, 0.
  EXPECT_EQ((TPointF{0, 0}), path.points[0]);
  // Green's rectangles stand at 20, 40 and 80 units, or 2000, 4000 and 8000 micrometres. Taking
  // off the first one's 2000 gives 0, 2000 and 6000, and red's first, at 0, lands at -2000.
  EXPECT_EQ((TPointF{2000, 0}), path.points[5]);
  EXPECT_EQ((TPointF{6000, 0}), path.points[10]);
  EXPECT_EQ((TPointF{-2000, 0}), path.points[15]);
  EXPECT_TRUE(Ui.Shown().empty());
}

// 28 + 3 = 31 is one layer over the limit. The paste shows the message box itself, hence -1 in
// msg, and the box's answer has to be scripted before the paste.
TEST_F(MetafilePaste, ThreePenColoursInALayoutOf28Give230) {
  Target.Layout = true;
  Target.Layers = 28;
  Ui.Answer(IDOK);
  int msg = 0;
  bool handOver = false;
  EXPECT_EQ(0, Paste(ThreeColours().Bytes(), msg, handOver, Target));
  EXPECT_EQ(-1, msg);
  EXPECT_TRUE(Target.Pasted.empty());
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("Can't add new layer. Max. layers number is 30", Ui.Shown()[0].Text);
  EXPECT_EQ(LoadStr(812), Ui.Shown()[0].Caption);
}

TEST_F(MetafilePaste, WithoutColourLayersTheDrawingIsOneLayer) {
  XOptions.IsDxfLyrColor = 0;
  Target.Layout = true;
  // 29 + 1 = 30 still fits, where three colour layers would be refused. The six rectangles stay
  // together as 30 points without a marker.
  Target.Layers = 29;
  int msg = 0;
  bool handOver = false;
  ASSERT_EQ(1, Paste(ThreeColours().Bytes(), msg, handOver, Target));
  EXPECT_FALSE(Target.Split);
  ASSERT_EQ(1u, Target.Pasted.size());
  EXPECT_TRUE(Markers(Target.Pasted[0]).empty());
  EXPECT_EQ(30u, Target.Pasted[0].points.size());
}

// Four curve points pass the reader, which refuses too few, but they are not a multiple of three,
// so the failure comes only when the path is written. The sound rectangle before them is not
// pasted either.
TEST_F(MetafilePaste, CurvePointsThatDoNotMakeSegmentsShowTheWritersError) {
  int msg = 0;
  bool handOver = false;
  const std::vector<uint8_t> bytes = TEmfWriter()
                                         .Rectangle(0, 0, 5, 5)
                                         .BeginPath()
                                         .MoveTo(0, 0)
                                         .Poly(EMR_POLYBEZIERTO, {{1, 1}, {2, 2}, {3, 3}, {4, 4}})
                                         .EndPath()
                                         .Bytes();
  EXPECT_EQ(0, Paste(bytes, msg, handOver, Target));
  EXPECT_EQ(-1, msg);
  EXPECT_EQ((std::vector<std::array<int, 2>>{{16, 2}}), Target.GFileErrors);
  EXPECT_TRUE(Target.Pasted.empty());
}

// A metafile with something of every kind the reader takes.
std::vector<uint8_t> RichMetafile() {
  return TEmfWriter()
      .Description(u"test\0drawing")
      .MapMode(2)
      .Pen(0x0000FF)
      .Rectangle(0, 0, 100, 50)
      .Ellipse(10, 10, 40, 30)
      .Brush(0x00FF00)
      .BeginPath()
      .MoveTo(0, 0)
      .Poly(EMR_POLYLINETO16, {{10, 0}, {10, 10}})
      .Poly(EMR_POLYBEZIERTO, {{8, 12}, {2, 12}, {0, 10}})
      .CloseFigure()
      .EndPath()
      .ExtPen(0xFF0000)
      .PolyPoly(EMR_POLYPOLYGON16, {{{0, 0}, {5, 0}, {5, 5}}, {{7, 7}, {8, 9}}})
      .PolyDraw(true, {{1, 1}, {2, 2}, {3, 3}}, {EMF_PT_MOVETO, EMF_PT_LINETO, EMF_PT_LINETO})
      .MoveTo(0, 0)
      .LineTo(9, 9)
      .Bitmap()
      .Bytes();
}

// The expected message depends on where the cut falls: no bytes count as no metafile, fewer than
// 108 as a bad header, and from 108 on as a read error. Records that were complete before the cut
// must not be pasted.
TEST_F(MetafilePaste, EveryCutOfAMetafileIsAClearErrorAndPastesNothing) {
  XOptions.IsLogFile = 0;
  Target.Layout = true;
  const std::vector<uint8_t> whole = RichMetafile();
  for (size_t n = 0; n < whole.size(); ++n) {
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
    int msg = 0;
    bool handOver = true;
    ASSERT_EQ(0, Paste(cut, msg, handOver, Target)) << n;
    EXPECT_FALSE(handOver) << n;
    EXPECT_TRUE(msg == (n == 0 ? 842 : n < 108 ? 1322 : 1323)) << n << ": " << msg;
  }
  EXPECT_TRUE(Target.Pasted.empty());
  int msg = 0;
  bool handOver = false;
  // The whole metafile must paste, otherwise the failures above could come from the sample itself.
  EXPECT_EQ(1, Paste(whole, msg, handOver, Target));
}

TEST_F(MetafilePaste, DamagedMetafilesNeverCrashAndFailClearly) {
  XOptions.IsLogFile = 0;
  Target.Layout = true;
  const std::vector<uint8_t> whole = RichMetafile();
  // The fixed seed gives the same damage on each run of the test, so a run number in a failure can
  // be repeated.
  std::mt19937 random(20261215);
  for (int run = 0; run < 4000; ++run) {
    std::vector<uint8_t> bytes = whole;
    const int changes = 1 + static_cast<int>(random() % 6);
    for (int k = 0; k < changes; ++k) {
      const size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0: bytes[at] = static_cast<uint8_t>(random()); break;
        case 1: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
        default:  // a word of the record structure set to an extreme
          // The word written is the aligned one that holds the chosen byte: 49 becomes 48, for
          // instance. Since at + 4 is within the bytes, the aligned word is too.
          if (at + 4 <= bytes.size())
            PutLe32(bytes.data() + (at & ~size_t{3}),
                    std::array<uint32_t, 4>{0, 1, 0x7FFFFFFF, 0xFFFFFFFF}[random() % 4]);
      }
    }
    const size_t pastedBefore = Target.Pasted.size();
    // The fake target adds layers with each paste, so without this reset the limit of 30 would
    // soon refuse sound drawings as well.
    Target.Layers = 1;
    Target.GFileErrors.clear();
    int msg = 0;
    bool handOver = false;
    const int done = Paste(bytes, msg, handOver, Target);
    if (done) {
      EXPECT_EQ(pastedBefore + 1, Target.Pasted.size()) << run;
      // Damaged numbers may give odd shapes, but no infinity or NaN may reach the target.
      for (const TPointF& p : Target.Pasted.back().points)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << run;
    } else {
      EXPECT_EQ(pastedBefore, Target.Pasted.size()) << run;
      // A paste that fails must do so in a known way: a silent hand-over, the header or read
      // message, or -1 with an error already shown.
      const bool clear = (handOver && msg == 0) || msg == 1322 || msg == 1323 ||
                         (msg == -1 && (!Target.GFileErrors.empty() || !Ui.Shown().empty()));
      EXPECT_TRUE(clear) << run << ": " << msg;
    }
  }
}

}  // namespace
