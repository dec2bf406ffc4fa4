/*
 * Checks the halftone settings record on its own, without dithering a picture: how a preset fills
 * it, how it is stored as bytes, which values pass as valid, how two records compare, and how
 * methods and presets are named. Two builders feed the tests. One gives a record whose fields are
 * all different, so a field left alone or swapped with another shows; the other gives a valid
 * record, from which a test changes what it wants to examine.
 */
#include "raster/halftone/ht_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "common/files/le_bytes.h"
#include "common/texts/string_table.h"

namespace {

// A record with a distinct value in every field.
THtScreen Distinct() { return {11, 12, 13, 14, 15, 16, 17, 18, 1.25, 19, 20, 3.5}; }

// EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns a record.
THtScreen ValidRecord() {
  THtScreen h;
  EXPECT_TRUE(h.Init(HT_PRESET_MODIFIED_RASTER));
  return h;
}

TEST(HtScreen, PresetsFillTheirTableRows) {
  struct TRow {
    int32_t Rasterising, GreenNoise, Method, Serpentine, BoundK;
    double KRadius;
    int32_t MaskSize;
  };
  const TRow rows[] = {
      {1, 0, 0, 1, 0, 1.0, 140}, {1, 0, 4, 0, 1, 0.4, 140}, {1, 0, 6, 1, 1, 0.2, 140},
      {0, 1, 6, 1, 1, 0.2, 170}, {1, 1, 6, 1, 1, 0.2, 140}, {1, 0, 4, 0, 1, 0.4, 140},
  };
  // The record starts out distinct, not zeroed, so a field that Init forgets keeps a value such as
  // 14 and fails the comparison.
  for (int preset = 0; preset < 6; ++preset) {
    SCOPED_TRACE(preset);
    const TRow& r = rows[preset];
    THtScreen h = Distinct();
    ASSERT_TRUE(h.Init(preset));
    // Jitter on, a queue of 256 and a ratio of 2.0 are common to the six presets and so have no
    // column. The 18 is what Distinct() put in Reserved28.
    const THtScreen expected{r.Rasterising, r.GreenNoise, preset, r.Method,   r.Serpentine, 1,
                             r.BoundK,      18,           r.KRadius, r.MaskSize, 256,         2.0};
    EXPECT_EQ(h, expected);  // the reserved word is left alone
    EXPECT_TRUE(h.IsValid());
  }
  THtScreen user = Distinct();
  ASSERT_TRUE(user.Init(HT_PRESET_USER));
  THtScreen expected = Distinct();
  // The user preset stores just its own number; the settings already in the record must survive.
  expected.Preset = 6;
  EXPECT_EQ(user, expected);
}

TEST(HtScreen, UnknownPresetsLeaveTheRecord) {
  // 7 is the first number past the user preset, 6. A refused number must not leave a half-filled
  // record.
  for (int preset : {7, -1, 100}) {
    THtScreen h = Distinct();
    EXPECT_FALSE(h.Init(preset)) << preset;
    EXPECT_EQ(h, Distinct()) << preset;
  }
}

TEST(HtScreen, SerialisesTo56BytesWithDoublesAt32And48) {
  // Four spare bytes behind the record make a write past its end visible.
  uint8_t bytes[HT_SCREEN_SIZE + 4];
  std::fill(std::begin(bytes), std::end(bytes), 0xAA);
  WriteHtScreen(Distinct(), bytes);
  EXPECT_EQ(bytes[HT_SCREEN_SIZE], 0xAA);  // nothing beyond the record
  // Eight 32-bit words fill offsets 0 to 31; the last, i = 7, is the reserved word at 28 with 18.
  // With a double, two more words and a double the size is 32 + 8 + 8 + 8 = 56.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetLe32(bytes + 4 * i), 11 + i) << i;
  EXPECT_EQ(GetLeDouble(bytes + 32), 1.25);
  EXPECT_EQ(GetLe32(bytes + 40), 19);
  EXPECT_EQ(GetLe32(bytes + 44), 20);
  EXPECT_EQ(GetLeDouble(bytes + 48), 3.5);
  EXPECT_EQ(ReadHtScreen(bytes), Distinct());
}

TEST(HtScreen, ValidityOfEachRangedField) {
  using TEdit = std::function<void(THtScreen&)>;
  struct TCase {
    const char* What;
    TEdit Edit;
    bool Valid;
  };
  // NaN compares false with both ends of a range, so a check that only rejects values below or
  // above the limits would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TCase cases[] = {
      {"preset 6", [](THtScreen& h) { h.Preset = 6; }, true},
      {"preset 7", [](THtScreen& h) { h.Preset = 7; }, false},
      {"negative preset", [](THtScreen& h) { h.Preset = -1; }, false},
      {"method 7", [](THtScreen& h) { h.Method = 7; }, true},
      {"method 8", [](THtScreen& h) { h.Method = 8; }, false},
      {"negative method", [](THtScreen& h) { h.Method = -1; }, false},
      {"radius 0.001", [](THtScreen& h) { h.KRadius = 0.001; }, true},
      {"radius 10", [](THtScreen& h) { h.KRadius = 10; }, true},
      {"radius 0", [](THtScreen& h) { h.KRadius = 0; }, false},
      {"radius above 10", [](THtScreen& h) { h.KRadius = 10.0001; }, false},
      {"radius NaN", [nan](THtScreen& h) { h.KRadius = nan; }, false},
      {"tile 70", [](THtScreen& h) { h.MaskSize = 70; }, true},
      {"tile 400", [](THtScreen& h) { h.MaskSize = 400; }, true},
      {"tile of its own size", [](THtScreen& h) { h.MaskSize = -1; }, false},
      {"tile 401", [](THtScreen& h) { h.MaskSize = 401; }, false},
      {"queue 2", [](THtScreen& h) { h.QueueLen = 2; }, true},
      {"queue 1", [](THtScreen& h) { h.QueueLen = 1; }, false},
      {"queue 257", [](THtScreen& h) { h.QueueLen = 257; }, false},
      {"ratio 1", [](THtScreen& h) { h.Ratio = 1; }, true},
      {"ratio 100000", [](THtScreen& h) { h.Ratio = 100000; }, true},
      {"ratio 0.99", [](THtScreen& h) { h.Ratio = 0.99; }, false},
      {"ratio NaN", [nan](THtScreen& h) { h.Ratio = nan; }, false},
      {"switches and reserved unchecked",
       [](THtScreen& h) { h.IsSerpentine = h.IsRandomK = h.Reserved28 = -5; }, true},
  };
  for (const TCase& c : cases) {
    // A fresh record per case keeps one edit from spoiling the next.
    THtScreen h = ValidRecord();
    c.Edit(h);
    EXPECT_EQ(h.IsValid(), c.Valid) << c.What;
  }
  EXPECT_FALSE(THtScreen().IsValid());  // a zeroed record
}

TEST(HtScreen, DiffersComparesEveryStoredWord) {
  const THtScreen a = ValidRecord();
  EXPECT_FALSE(a.Differs(a));
  THtScreen b = a;
  // The reserved word counts here although IsValid ignores it.
  b.Reserved28 = 1;
  EXPECT_TRUE(a.Differs(b));
  b = a;
  // The nearest double above the ratio must already differ: the comparison has no tolerance.
  b.Ratio = std::nextafter(a.Ratio, 3.0);
  EXPECT_TRUE(a.Differs(b));
  b = a;
  b.IsBoundK = 0;
  EXPECT_TRUE(b.Differs(a));
}

TEST(HtScreen, NamesOfMethodsAndPresets) {
  EXPECT_STREQ(HtMethodName(HT_FLOYD_STEINBERG), "Floyd-Steinberg");
  EXPECT_STREQ(HtMethodName(HT_SHIAU_FAN), "Shiau-Fan");
  EXPECT_STREQ(HtMethodName(HT_RIEMERSMA), "Riemersma");
  EXPECT_STREQ(HtMethodName(8), "");
  EXPECT_STREQ(HtMethodName(-1), "");
  const char* names[] = {"Default raster", "Modified raster",         "Diagonal raster",
                         "Pattern raster", "Pattern raster modified", "Combined mode raster",
                         "User settings..."};
  for (int preset = 0; preset < HT_PRESET_COUNT; ++preset)
    EXPECT_EQ(LoadStr(PresetNameId(preset)), names[preset]) << preset;
  // The first string number is pinned, and a preset outside the table gives 0.
  EXPECT_EQ(PresetNameId(0), 424);
  EXPECT_EQ(PresetNameId(7), 0);
}

}  // namespace
