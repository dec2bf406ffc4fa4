// The command and snapshot files of a varied program, pinned by their digests: the controller
// runs exactly these bytes, so a faster generation must still write every one of them the same.
// The program mixes what CAM output and hand-written G-code hold: rapid and working moves in
// three axes, moves beyond one command's range, arcs of every size by centre and by radius in
// all three planes, full circles, G5 curves, incremental and inch stretches, plunges, spindle,
// coolant and dwell words, comments and N numbers. When a change alters the digests on purpose,
// the new values are printed by the failing test.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/gcode_programs.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "toolpath/model/toolpath.h"

namespace {

std::string VariedProgram(uint32_t seed, int lines) {
  TLcg rnd(seed);
  std::string p = "%\n(varied program)\nG90 G71 G17\nM3 S12000\nM8\n";
  int32_t x = 0, y = 0, z = 5000;
  for (int i = 0; i < lines; ++i) {
    if (rnd.Next() % 7 == 0) p += "N" + std::to_string(i) + " ";
    const uint32_t kind = rnd.Next() % 20;
    if (kind < 2) {
      x = rnd.Range(-400000, 400000);
      y = rnd.Range(-300000, 300000);
      z = rnd.Range(-5000, 20000);
      p += "G0 X" + Mm(x) + " Y" + Mm(y) + " Z" + Mm(z);
    } else if (kind < 7) {
      x += rnd.Range(-20000, 20000);
      y += rnd.Range(-20000, 20000);
      if (rnd.Next() % 2) z = rnd.Range(-8000, 3000);
      p += "G1 X" + Mm(x) + " Y" + Mm(y) + " Z" + Mm(z);
      if (rnd.Next() % 3 == 0) p += " F" + std::to_string(rnd.Range(50, 9000));
    } else if (kind < 12) {
      // An arc by its centre, from a hair to 120 mm.
      const int32_t r = rnd.Next() % 4 == 0 ? rnd.Range(1, 200) : rnd.Range(200, 120000);
      const double a0 = rnd.Range(0, 6283) / 1000.0, a1 = rnd.Range(0, 6283) / 1000.0;
      const int32_t cx = x - static_cast<int32_t>(r * std::cos(a0));
      const int32_t cy = y - static_cast<int32_t>(r * std::sin(a0));
      const bool full = rnd.Next() % 9 == 0;
      const int32_t ex = full ? x : cx + static_cast<int32_t>(r * std::cos(a1));
      const int32_t ey = full ? y : cy + static_cast<int32_t>(r * std::sin(a1));
      p += (rnd.Next() % 2 ? "G2 X" : "G3 X") + Mm(ex) + " Y" + Mm(ey) + " I" + Mm(cx - x) +
           " J" + Mm(cy - y);
      x = ex;
      y = ey;
    } else if (kind < 14) {
      // An arc by its radius, either sign, sometimes shorter than half the chord.
      const int32_t ex = x + rnd.Range(-30000, 30000), ey = y + rnd.Range(-30000, 30000);
      const int32_t r = rnd.Range(1000, 40000) * (rnd.Next() % 2 ? 1 : -1);
      p += (rnd.Next() % 2 ? "G2 X" : "G3 X") + Mm(ex) + " Y" + Mm(ey) + " R" + Mm(r);
      x = ex;
      y = ey;
    } else if (kind == 14) {
      // Arcs in the other planes, back in XY afterwards.
      const int32_t ez = z + rnd.Range(-4000, 4000);
      if (rnd.Next() % 2) {
        x += rnd.Range(-6000, 6000);
        p += "G18 G2 X" + Mm(x) + " Z" + Mm(ez) + " I" + Mm(rnd.Range(-5000, 5000)) + " K" +
             Mm(rnd.Range(-5000, 5000)) + "\nG17";
      } else {
        y += rnd.Range(-6000, 6000);
        p += "G19 G3 Y" + Mm(y) + " Z" + Mm(ez) + " R" + Mm(rnd.Range(3000, 9000)) + "\nG17";
      }
      z = ez;
    } else if (kind == 15) {
      const int32_t ex = x + rnd.Range(-50000, 50000), ey = y + rnd.Range(-50000, 50000);
      p += "G5 X" + Mm(ex) + " Y" + Mm(ey) + " I" + Mm(rnd.Range(-30000, 30000)) + " J" +
           Mm(rnd.Range(-30000, 30000)) + " P" + Mm(rnd.Range(-30000, 30000)) + " Q" +
           Mm(rnd.Range(-30000, 30000));
      x = ex;
      y = ey;
    } else if (kind == 16) {
      // An incremental stretch with an arc in it.
      const int32_t dx = rnd.Range(-9000, 9000), dy = rnd.Range(-9000, 9000);
      p += "G91\nG1 X" + Mm(dx) + " Y" + Mm(dy) + "\nG2 X" + Mm(4000) + " Y0 I" + Mm(2000) +
           " J0\nG90";
      x += dx + 4000;
      y += dy;
    } else if (kind == 17) {
      // An inch stretch.
      p += "G70\nG1 X1.25 Y-0.5 Z0.1\nG3 X1.75 Y0 I0.25 J0.25\nG71";
      x = 44450;
      y = 0;
      z = 2540;
    } else if (kind == 18) {
      const uint32_t m = rnd.Next() % 5;
      if (m == 0) p += "M3 S" + std::to_string(rnd.Range(0, 99999));
      if (m == 1) p += "M4";
      if (m == 2) p += "M5";
      if (m == 3) p += "G4 P" + std::to_string(rnd.Range(0, 200000));
      if (m == 4) p += rnd.Next() % 2 ? "M9" : "M8";
    } else {
      p += "(note " + std::to_string(i) + ")";
    }
    p += rnd.Next() % 5 == 0 ? "\r\n" : "\n";
  }
  return p + "G0 Z20\nG74\nM5\n";
}

// FNV-1a, 64 bits.
uint64_t Digest(const uint8_t* data, size_t size, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

struct TDigestCase {
  const char* Name;
  int Mode;  // -1: no main frame
  int32_t StepX, StepY, StepZ;
  int FastPlungeGapMkm;  // 0: off
  uint32_t Seed;
  int Lines;  // many lines span several of the reader's chunks
  uint64_t Cmds, States;
};

class TpCommandDigest : public ::testing::TestWithParam<TDigestCase> {};

TEST_P(TpCommandDigest, CommandAndSnapshotFilesStayTheSame) {
  const TDigestCase& c = GetParam();
  TOptionsGuard options;
  TTempHome home;
  TFakeMainFrame frame;
  if (c.Mode < 0) gMainFrame = nullptr;
  else XOptions.Mode = c.Mode;
  XOptions.StepX = c.StepX;
  XOptions.StepY = c.StepY;
  XOptions.StepZ = c.StepZ;
  XOptions.HStep = 0;
  XOptions.IsMillFastZPlunge = c.FastPlungeGapMkm != 0;
  XOptions.MillFastZPlungeGapMkm = c.FastPlungeGapMkm;
  XOptions.MillSpindleAccelTimeMs = 1500;

  const std::string path = home.File("varied.tap");
  std::ofstream(path, std::ios::binary) << VariedProgram(c.Seed, c.Lines);
  ASSERT_EQ(gToolpath.Read(std::fopen(path.c_str(), "rb"), path, false, false, 0, -1), 0);
  uint64_t cmds = 1469598103934665603ull, states = cmds;
  for (int i = 0; i < gToolpath.CmdCount(); ++i)
    cmds = Digest(reinterpret_cast<const uint8_t*>(gToolpath.GetCmd(i)), sizeof(TVecCmd), cmds);
  for (int k = 0; k < gToolpath.GetSnapshotCount(); ++k) {
    const TGState* s = gToolpath.States.GetItem(k);
    ASSERT_NE(s, nullptr);
    states = Digest(reinterpret_cast<const uint8_t*>(s), sizeof *s, states);
  }
  EXPECT_GT(gToolpath.CmdCount(), 4000);
  // The long programs take several chunks of the reader.
  if (c.Lines > 2500) {
    EXPECT_GT(gToolpath.FileSize, G_CHUNK_BYTES);
  }
  EXPECT_EQ(cmds, c.Cmds) << std::hex << "0x" << cmds << " " << gToolpath.CmdCount();
  EXPECT_EQ(states, c.States) << std::hex << "0x" << states;
  gToolpath.Reset(true, false);
  if (c.Mode < 0) gMainFrame = &frame;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, TpCommandDigest,
    ::testing::Values(
        TDigestCase{"DefaultSteps", -1, 200, 100, 100, 0, 1, 2500, 0xbab05453ccca5e67ull,
                    0x8650f0b93a9dad77ull},
        TDigestCase{"MillingFastPlunge", MD_MILL, 160, 125, 80, 2000, 2, 2500,
                    0x98f860ec391d765full,
                    0xc463c08b708f13f6ull},
        TDigestCase{"OddSteps", MD_MILL, 37, 91, 13, 0, 3, 2500, 0xa4d4df4af498c76cull,
                    0xda37bf2681a29d69ull},
        TDigestCase{"EngravingTwoLevel", MD_ENGRAVE, 200, 100, 100, 0, 4, 2500,
                    0xe5583a1140df040full, 0x9eccdd9ffb5aa56full},
        TDigestCase{"LongDefaultSteps", -1, 200, 100, 100, 0, 5, 30000, 0x6ed213798f03b804ull,
                    0xc1fc53eefe7bddcaull},
        TDigestCase{"LongMillingFastPlunge", MD_MILL, 160, 125, 80, 2000, 6, 30000,
                    0x05019f8e872deccdull, 0xc64d918f3380912eull},
        TDigestCase{"LongEngravingTwoLevel", MD_ENGRAVE, 200, 100, 100, 0, 7, 30000,
                    0xb463a3099faf699full, 0xc6f02c8b9e9420eaull}),
    [](const ::testing::TestParamInfo<TDigestCase>& info) { return info.param.Name; });

}  // namespace
