// The start dialog's top line: what will be engraved and from where, in the system's words.

#include "work/wstart/wstart_top_line.h"

#include <gtest/gtest.h>

namespace {

TEST(WStartTopLine, SaysWhatIsEngravedAndFromWhere) {
  struct TCase {
    void (*Change)(TWStartTopLineFacts&);  // from the facts of an impact start of frame 1
    const char* Expected;
  };
  const TCase cases[] = {
      {[](TWStartTopLineFacts&) {}, "Start to engrave raster whole image."},
      {[](TWStartTopLineFacts& f) {
         f.Laser = true;
         f.VectorLayer = true;
       },
       "Laser engrave vector whole image."},
      {[](TWStartTopLineFacts& f) { f.TonesLayer = true; },
       "Start to engrave selected halftones of raster whole image."},
      {[](TWStartTopLineFacts& f) { f.SelectionEmpty = false; },
       "Start to engrave raster work region."},
      {[](TWStartTopLineFacts& f) { f.MaskUsed = true; },
       "Start to engrave raster whole image, using image mask."},
      {[](TWStartTopLineFacts& f) { f.StartFrame = 1; }, "Start to engrave raster whole image."},
      {[](TWStartTopLineFacts& f) { f.StartFrame = 7; },
       "Start to engrave raster whole image, starting frame #7."},
      {[](TWStartTopLineFacts& f) {
         f.SelectionEmpty = false;
         f.MaskUsed = true;
         f.StartFrame = 2;
       },
       "Start to engrave raster work region, using image mask, starting frame #2."},
      // A toolpath selection names its lines counted from one, and nothing of the picture.
      {[](TWStartTopLineFacts& f) {
         f.VectorLayer = true;
         f.Selection = true;
         f.SelFirstLine = 9;
         f.SelLastLine = 41;
         f.SelectionEmpty = false;
         f.MaskUsed = true;
         f.StartFrame = 5;
       },
       "Start to engrave vector selection of toolpath, lines 10 .. 42."},
  };
  for (const TCase& c : cases) {
    TWStartTopLineFacts f;
    c.Change(f);
    EXPECT_EQ(MakeWStartTopLine(f), c.Expected);
  }
}

}  // namespace
