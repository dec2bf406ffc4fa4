#pragma once
// A relief raster read into the toolpath in milling (steps of 0.01 mm) and checked by
// gDeepDive, whose working files lie in the test's temporary home. The tests read those files
// with a reader of their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/relief_raster.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/time/mill_read_fixture.h"

// A pass record as the file holds it.
struct TPassRec {
  uint32_t Flags;
  int32_t Y, AvgY, XStart, XEnd, First, Last, ZMin, ZMax;
};
// A dive point as the file holds it.
struct TDiveRec {
  uint32_t Word;
  int32_t Depth;
  int Cmd() const { return static_cast<int>(Word & 0x1FFFFFFFu); }
};

inline std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline uint32_t LeWord(const uint8_t* p) {
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The records of a pass file; false when its length is not a whole number of records.
inline bool ReadPassFile(const std::string& path, std::vector<TPassRec>& out) {
  const std::vector<uint8_t> b = FileBytes(path);
  out.clear();
  if (b.size() % 36) return false;
  for (size_t o = 0; o < b.size(); o += 36) {
    int32_t w[9];
    for (int k = 0; k < 9; ++k) w[k] = static_cast<int32_t>(LeWord(&b[o + 4 * k]));
    out.push_back({static_cast<uint32_t>(w[0]), w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]});
  }
  return true;
}

inline bool ReadDiveFile(const std::string& path, std::vector<TDiveRec>& out) {
  const std::vector<uint8_t> b = FileBytes(path);
  out.clear();
  if (b.size() % 8) return false;
  for (size_t o = 0; o < b.size(); o += 8)
    out.push_back({LeWord(&b[o]), static_cast<int32_t>(LeWord(&b[o + 4]))});
  return true;
}

inline bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

class TDeepDiveTest : public TMillReadTest {
 protected:
  void SetUp() override {
    TMillReadTest::SetUp();
    gDeepDive.Reset();
    gDeepDive.NameFiles();
  }
  void TearDown() override {
    gDeepDive.Reset();
    TMillReadTest::TearDown();
  }
  // Reads the raster; the reader's code.
  int ReadRaster(const TReliefRaster& r) { return Read(ReliefRasterText(r)); }
  static TDiveSettings Limit1mm() {
    TDiveSettings s;
    s.ZLimMkm = 1000;
    return s;
  }
  TDiveRunResult Check(const TDiveSettings& s = Limit1mm()) { return gDeepDive.Run(gToolpath, s); }
  std::vector<TDiveRec> DivePoints() {
    std::vector<TDiveRec> v;
    EXPECT_TRUE(ReadDiveFile(gDeepDive.DiveFileName, v));
    return v;
  }
  std::vector<TPassRec> PassRecords() {
    std::vector<TPassRec> v;
    EXPECT_TRUE(ReadPassFile(gDeepDive.PassFileName, v));
    return v;
  }
  // The source line of command i.
  static int LineOf(int i) {
    const TVecCmd* c = gToolpath.GetCmd(i);
    return c ? c->LineIndex() : -1;
  }
};

// Puts the passes into gDeepDive's pass index as a built index would hold them.
inline void SetPasses(const std::vector<TDivePass>& passes) {
  ASSERT_EQ(gDeepDive.Passes.BeginWrite(gDeepDive.PassFileName), 1);
  for (const TDivePass& p : passes) gDeepDive.Passes.Append(p);
  ASSERT_EQ(gDeepDive.Passes.Close(false), 1);
  ASSERT_EQ(gDeepDive.Passes.OpenRead(gDeepDive.PassFileName, TMapOpen::ReadWrite), 1);
  gDeepDive.PassCount = static_cast<int32_t>(passes.size());
}

// Puts dive points into gDeepDive's dive list.
inline void SetDives(const std::vector<TDivePoint>& points) {
  ASSERT_EQ(gDeepDive.Dives.BeginWrite(gDeepDive.DiveFileName), 1);
  for (const TDivePoint& p : points) gDeepDive.Dives.Append(p);
  ASSERT_EQ(gDeepDive.Dives.Close(false), 1);
  ASSERT_EQ(gDeepDive.Dives.OpenRead(gDeepDive.DiveFileName, TMapOpen::Read), 1);
}
