#pragma once
// The toolpath with its command list and state snapshots written straight into its arrays, so
// that the model's queries are tested without the reader. The toolpath is reset before and
// after each test and the options given back.

#include <gtest/gtest.h>

#include <vector>

#include "support/options_guard.h"
#include "support/temp_folder.h"
#include "toolpath/model/toolpath.h"

// A move of the line; rapid sets bit 31 of the line word.
inline TVecCmd TpMove(int dx, int dy, int dz, int line, bool rapid = false) {
  TVecCmd c;
  c.Dx = static_cast<int16_t>(dx);
  c.Dy = static_cast<int16_t>(dy);
  c.Dz = static_cast<int16_t>(dz);
  c.Line = static_cast<uint32_t>(line) | (rapid ? VEC_RAPID_BIT : 0u);
  return c;
}

// A special command of the line, laid out as the command file holds it.
inline TVecCmd TpSpecial(int code, int param, int value, int line, bool rapid = false) {
  TVecCmd c;
  c.Dx = static_cast<int16_t>(static_cast<uint16_t>((code & 0xFF) | ((param & 0xFF) << 8)));
  c.Dy = static_cast<int16_t>(static_cast<uint16_t>(value));
  c.Dz = VEC_SPECIAL;
  c.Line = static_cast<uint32_t>(line) | (rapid ? VEC_RAPID_BIT : 0u);
  return c;
}

class TTpModelTest : public ::testing::Test {
 protected:
  void SetUp() override { gToolpath.Reset(true, false); }
  void TearDown() override { gToolpath.Reset(true, false); }

  // The active list becomes these commands, readable, with its line range.
  void SetCmds(const std::vector<TVecCmd>& cmds) {
    TMapArrayOf<TVecCmd>& a = gToolpath.Cmds;
    ASSERT_EQ(a.BeginWrite(Folder.File("cmds")), 1);
    for (const TVecCmd& c : cmds) a.Append(c);
    ASSERT_EQ(a.Close(false), 1);
    ASSERT_EQ(a.OpenRead(Folder.File("cmds"), TMapOpen::Read), 1);
    gToolpath.UpdateLineRange();
  }
  // The snapshot array becomes these states, readable.
  void SetStates(const std::vector<TGState>& states) {
    TMapArrayOf<TGState>& a = gToolpath.States;
    ASSERT_EQ(a.BeginWrite(Folder.File("states")), 1);
    for (const TGState& s : states) a.Append(s);
    ASSERT_EQ(a.Close(false), 1);
    ASSERT_EQ(a.OpenRead(Folder.File("states"), TMapOpen::Read), 1);
  }
  // A snapshot of the line with the feeds and motion.
  static TGState Snap(int line, int offset, int motion, int feed, int fastFeed) {
    TGState s;
    s.Line = line;
    s.Offset = offset;
    s.Motion = motion;
    s.Feed = feed;
    s.FastFeed = fastFeed;
    return s;
  }

  TOptionsGuard Options;
  TTempFolder Folder;
};
