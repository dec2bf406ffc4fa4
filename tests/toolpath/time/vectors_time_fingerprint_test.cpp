/*
 * Guards the work-time estimates against any change in result by hashing each one and comparing it
 * with a recorded table. For each seeded random list, the test applies every setting in turn and
 * hashes three ranges. Hashes are matched to the table by position alone, so the order of lists,
 * settings and ranges is part of the recorded data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document/layers/layer_table.h"
#include "support/fake_main_frame.h"
#include "toolpath/time/vec_planner.h"
#include "random_cmds.h"
#include "vec_time_fixture.h"

namespace {

// Every figure of an estimate folded into one number, so that a change in how the estimate is
// computed shows any difference in its result, to the last bit of the length.
class TFingerprint {
 public:
  // Folds the raw bytes of the value, so its width counts as well as its value, and doubles equal
  // under == but unlike in bits, such as 0.0 and -0.0, hash differently. A type with padding would
  // bring in unspecified bytes.
  template <class T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (const unsigned char b : bytes) Hash = (Hash ^ b) * 0x100000001B3ull;
  }
  uint64_t Value() const { return Hash; }

 private:
  uint64_t Hash = 0xCBF29CE484222325ull;
};

// The settings an estimate runs under.
struct TSetting {
  int board;
  int mode;
  int delayMs;
  int percent;
  int vmax[3];
  int acc;
  int ovrRapid;
};

// The return value is hashed rather than asserted, so a failing estimate has a fingerprint too.
// The outputs start at -1 so that one left unwritten shows. The order of the Add calls affects the
// hash.
uint64_t Estimate(int first, int last) {
  int64_t ms = -1;
  double mm = -1;
  int feed = -1;
  const int done = gToolpath.GetVectorsTime(first, last, ms, &mm, &feed);
  const TVecTime& v = gVecTime;
  TFingerprint f;
  f.Add(done);
  f.Add(ms);
  f.Add(mm);
  f.Add(feed);
  f.Add(v.TimeSec);
  f.Add(v.LengthMkm);
  f.Add(v.MaxFeed);
  f.Add(v.StartFeed);
  f.Add(v.SpeedPercent);
  if (XOptions.BoardIC == 0) {
    f.Add(v.TimeMs);
    f.Add(v.PauseMs);
    f.Add(v.NPauses);
    f.Add(v.NZeroMoves);
    f.Add(v.LastZeroMove);
  } else {
    f.Add(gVecPlanner.ErrCode);
  }
  return f.Value();
}

class VecTimeFingerprint : public TVecTimeTest {
 protected:
  void SetUp() override {
    TVecTimeTest::SetUp();
    ResetLayers();
    TMaterial& m = gLayers->GetLyr(1).Material;
    m.VecFeed = 7300;
    m.VecOverride = 80;
  }
  // The layer selection is dropped before the table it refers to is deleted.
  void TearDown() override {
    gToolpath.Layer = -1;
    delete gLayers;
    gLayers = nullptr;
    TVecTimeTest::TearDown();
  }
  void Apply(const TSetting& s) {
    TOptions& o = XOptions;
    o.BoardIC = s.board;
    o.Mode = s.mode;
    o.VecTimeMoveDelayMs = s.delayMs;
    o.MillVOvrPercent = s.percent;
    o.MillVMax_X = s.vmax[0];
    o.MillVMax_Y = s.vmax[1];
    o.MillVMax_Z = s.vmax[2];
    o.MillAMax_X = o.MillAMax_Y = o.MillAMax_Z = s.acc;
    o.IsMillOvrFF = s.ovrRapid;
    // Layer 1 is the one whose material SetUp fills in.
    gToolpath.Layer = s.mode == MD_ENGRAVE ? 1 : -1;
    gToolpath.Step[0] = 200;
    gToolpath.Step[1] = gToolpath.Step[2] = 100;
  }

  TFakeMainFrame Frame;
};

const TSetting kSettings[] = {
    {0, MD_MILL, 0, 100, {400000, 400000, 400000}, 800, 0},
    {0, MD_MILL, 20, 100, {50000, 50000, 20000}, 800, 0},
    {0, MD_MILL, 100, 73, {30000, 0, 7000}, 800, 0},
    {0, MD_ENGRAVE, 20, 100, {50000, 50000, 20000}, 800, 0},
    {0, MD_MILL, -5, 250, {50000, 50000, 20000}, 800, 0},
    {1, MD_MILL, 0, 100, {50000, 50000, 20000}, 800, 0},
    {1, MD_MILL, 0, 60, {30000, 40000, 7000}, 300, 1},
    {1, MD_MILL, 0, 140, {400000, 400000, 400000}, 3000, 0},
    {1, MD_ENGRAVE, 0, 100, {50000, 50000, 20000}, 800, 0},
};

struct TListCase {
  uint32_t seed;
  int n;
  bool stops;
};

const TListCase kLists[] = {
    {1, 50, false}, {2, 3000, true}, {3, 20000, false}, {4, 250000, true}, {5, 250000, false},
};

// The estimates of random toolpaths under every setting, whole and in ranges, against the
// figures the estimators gave before they were made faster.
TEST_F(VecTimeFingerprint, EstimatesMatchTheirRecordedFingerprints) {
  const std::vector<uint64_t> expected = {
#include "vectors_time_fingerprints.inc"
  };
  std::vector<uint64_t> got;
  for (const TListCase& l : kLists) {
    SetCmds(RandomCmds(l.seed, l.n, l.stops));
    for (const TSetting& s : kSettings) {
      Apply(s);
      got.push_back(Estimate(0, -1));
      // For n = 50 this covers commands 16 to 25, and the next range runs from 7 to the end.
      got.push_back(Estimate(l.n / 3, l.n / 2));
      got.push_back(Estimate(l.n / 7, -1));
    }
  }
  std::string table;
  for (const uint64_t h : got) {
    char line[40];
    std::snprintf(line, sizeof line, "0x%016llxull,\n", static_cast<unsigned long long>(h));
    table += line;
  }
  // Stops before the loop can index past the shorter table, and prints the hashes as initialiser
  // lines.
  ASSERT_EQ(got.size(), expected.size()) << table;
  // The index locates the case: with 9 settings of 3 ranges, estimate 32 is list 32 / 27 = 1,
  // setting 5 / 3 = 1, range 5 % 3 = 2, all counted from 0.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "estimate " << i;
}

}  // namespace
