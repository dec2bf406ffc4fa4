// The estimate at the end of a read, taken from the figures the read's workers timed batch by
// batch and its writer joined, against the plain estimate of the same list afterwards: every
// figure the same to the bit, over random programs of many chunks, on both boards and with
// several settings, and whether the writer generated or timed batches again. The joined figures
// stand only while what they depend on holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "common/options/options_record.h"
#include "mill_read_fixture.h"
#include "support/fake_main_frame.h"
#include "support/gcode_programs.h"
#include "support/scripted_ui.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/gcode/pipeline_batches.h"
#include "toolpath/gcode/read_pipeline.h"
#include "toolpath/time/q4_read.h"
#include "toolpath/time/vec_time.h"

namespace {

// Lines that change the feed often and seldom, turn back, plunge, dwell, draw arcs of many
// chords and arcs by a radius too short for their chord (whose state the workers cannot
// foresee), moves shorter than a step, and stretches at one feed longer than a batch.
std::string RandomProgram(uint32_t seed, int lines) {
  TLcg rnd(seed);
  std::string p = "G21 G90 G17\n";
  int32_t x = 0, y = 0;
  for (int i = 0; i < lines; ++i) {
    const int kind = static_cast<int>(rnd.Next() % 16);
    if (kind == 0) {
      p += "F" + std::to_string(rnd.Range(1, 3000));
    } else if (kind == 1) {
      p += "G0 Z" + Mm(rnd.Range(-2000, 8000));
    } else if (kind == 2) {
      p += "G1 Z" + Mm(rnd.Range(-3000, 1000)) + " F" + std::to_string(rnd.Range(60, 900));
    } else if (kind == 3) {
      const int32_t ex = x + rnd.Range(-3000, 3000), ey = y + rnd.Range(-3000, 3000);
      p += (rnd.Next() % 2 ? "G2 X" : "G3 X") + Mm(ex) + " Y" + Mm(ey) + " R" +
           Mm(rnd.Range(-800, 800) | 1);
      x = ex;
      y = ey;
    } else if (kind == 4) {
      const int32_t i0 = rnd.Range(-4000, 4000), j0 = rnd.Range(-4000, 4000);
      p += (rnd.Next() % 2 ? "G2 X" : "G3 X") + Mm(x) + " Y" + Mm(y) + " I" + Mm(i0) + " J" +
           Mm(j0);
    } else if (kind == 5) {
      p += rnd.Next() % 2 ? "G4 P200" : "M3 S12000";
    } else if (kind == 6) {
      x += rnd.Range(-3, 3);
      p += "G1 X" + Mm(x);
    } else if (kind == 7 && i % 5000 < 100) {
      // Now and then a stretch at one feed from the batch before.
      p += "G1 F" + std::to_string(rnd.Range(100, 2400));
    } else {
      x += rnd.Range(-5000, 5000);
      y += rnd.Range(-5000, 5000);
      p += (rnd.Next() % 3 == 0 ? "G0 X" : "G1 X") + Mm(x) + " Y" + Mm(y);
    }
    p += "\n";
  }
  return p;
}

struct TFigures {
  int64_t TimeMs = 0, SelTimeMs = 0;
  double LengthMm = 0, SelLengthMm = 0;
  int StartFeed = 0, SelStartFeed = 0;
  TVecTime V;
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameRecord(const TVecTime& a, const TVecTime& b) {
  EXPECT_TRUE(SameBits(a.TimeSec, b.TimeSec)) << a.TimeSec << " " << b.TimeSec;
  EXPECT_TRUE(SameBits(a.LengthMkm, b.LengthMkm)) << a.LengthMkm << " " << b.LengthMkm;
  EXPECT_TRUE(SameBits(a.TimeMs, b.TimeMs)) << a.TimeMs << " " << b.TimeMs;
  EXPECT_TRUE(SameBits(a.PauseMs, b.PauseMs)) << a.PauseMs << " " << b.PauseMs;
  EXPECT_EQ(a.MaxFeed, b.MaxFeed);
  EXPECT_EQ(a.NCmds, b.NCmds);
  EXPECT_EQ(a.SpeedPercent, b.SpeedPercent);
  EXPECT_EQ(a.StartFeed, b.StartFeed);
  EXPECT_EQ(a.NAxes, b.NAxes);
  EXPECT_EQ(a.NPauses, b.NPauses);
  EXPECT_EQ(a.MoveDelayMs, b.MoveDelayMs);
  EXPECT_EQ(a.Feed, b.Feed);
  EXPECT_EQ(a.NZeroMoves, b.NZeroMoves);
  EXPECT_EQ(a.LastZeroMove, b.LastZeroMove);
}

class VecTimeReadJoin : public TMillReadTest {
 protected:
  void SetUp() override {
    TMillReadTest::SetUp();
    XOptions.BoardIC = 0;
    XOptions.IsMillScanGridOn = 0;
  }

  // What the read left: the list's and the selection's figures and the estimate's record.
  static TFigures Loaded() {
    const TToolpath& t = gToolpath;
    TFigures f;
    f.TimeMs = t.TimeMs;
    f.SelTimeMs = t.SelTimeMs;
    f.LengthMm = t.LengthMm;
    f.SelLengthMm = t.SelLengthMm;
    f.StartFeed = t.StartFeed;
    f.SelStartFeed = t.SelStartFeed;
    f.V = gVecTime;
    return f;
  }
  // The plain estimate of the whole list now, with no figures on offer.
  static TFigures Plain() {
    TFigures f;
    EXPECT_EQ(gToolpath.GetVectorsTime(0, -1, f.TimeMs, &f.LengthMm), 1);
    f.StartFeed = gVecTime.StartFeed;
    f.SelTimeMs = f.TimeMs;
    f.SelLengthMm = f.LengthMm;
    f.SelStartFeed = f.StartFeed;
    f.V = gVecTime;
    return f;
  }
  static void ExpectSame(const TFigures& a, const TFigures& b) {
    EXPECT_EQ(a.TimeMs, b.TimeMs);
    EXPECT_EQ(a.SelTimeMs, b.SelTimeMs);
    EXPECT_TRUE(SameBits(a.LengthMm, b.LengthMm)) << a.LengthMm << " " << b.LengthMm;
    EXPECT_TRUE(SameBits(a.SelLengthMm, b.SelLengthMm));
    EXPECT_EQ(a.StartFeed, b.StartFeed);
    EXPECT_EQ(a.SelStartFeed, b.SelStartFeed);
    ExpectSameRecord(a.V, b.V);
  }

  TFakeMainFrame Frame;
  TScriptedUi Ui;
};

struct TJoinSetting {
  int board;
  int mode;
  int delayMs;
  int percent;
  int vmax[3];
};

TEST_F(VecTimeReadJoin, AReadOfManyChunksTimesItsListAsThePlainPass) {
  const TJoinSetting settings[] = {
      {0, MD_MILL, 0, 100, {50000, 50000, 50000}},
      {0, MD_MILL, 40, 73, {30000, 0, 7000}},
      {0, MD_MILL, 0, 1, {50000, 50000, 50000}},
      {0, MD_MILL, -5, 250, {50000, 50000, 20000}},
      {0, MD_ENGRAVE, 20, 100, {50000, 50000, 20000}},
      {1, MD_MILL, 20, 100, {50000, 50000, 20000}},
  };
  // Random lines of many chunks and of one; one feed for the whole program; moves at the
  // default feed over several batches before the first F word; and, late in the program, a
  // move so slow at the least override that its milliseconds overflow the joined sums.
  const std::string programs[] = {
      RandomProgram(3, 30000), RandomProgram(4, 2000),
      "G1 F600\nX10\n" + Lines(40000, "G1 X0\nG1 X10"),
      "G21 G90\n" + Lines(3000, "G1 X1\nG1 X0") + "G1 F600\n" + Lines(80000, "X10\nX0"),
      RandomProgram(7, 30000) + "G1 X0 Y0 F0.001\nX900\nG0 X0\n"};
  for (const std::string& program : programs) {
    for (const TJoinSetting& s : settings) {
      SCOPED_TRACE(testing::Message() << "program of " << program.size() << " bytes, board "
                                      << s.board << " mode " << s.mode << " delay " << s.delayMs);
      TOptions& o = XOptions;
      o.BoardIC = s.board;
      o.Mode = s.mode;
      o.VecTimeMoveDelayMs = s.delayMs;
      o.MillVOvrPercent = s.percent;
      o.MillVMax_X = s.vmax[0];
      o.MillVMax_Y = s.vmax[1];
      o.MillVMax_Z = s.vmax[2];
      ASSERT_EQ(Read(program), 0);
      // The list's own estimate joined the read's figures: a program of one chunk is read
      // without workers, and the planner's board times the list at the end.
      const bool joined = s.board == 0 && program.size() > static_cast<size_t>(G_CHUNK_BYTES);
      ASSERT_EQ(gToolpath.ReadTime != nullptr, joined);
      if (joined && &program == &programs[4]) {
        EXPECT_EQ(gToolpath.ReadTime->Join.TooLong, s.percent == 1);
      }
      const TFigures loaded = Loaded();
      const std::string status = Ui.StatusText();
      const TFigures plain = Plain();
      ExpectSame(loaded, plain);
      EXPECT_FALSE(status.empty());
      EXPECT_TRUE(Ui.Shown().empty());
    }
  }
}

// A read that fails on a bad line past the first chunk, while workers generate and time the
// earlier ones, keeps no figures; the next read is timed as the plain pass.
TEST_F(VecTimeReadJoin, AFailedReadKeepsNoFigures) {
  const std::string good = RandomProgram(8, 30000);
  const std::string late = good.substr(0, good.size() - 1000);
  const std::string failing[] = {late + "G1 X1 Q\n", late + "G0 G1 X1\n",
                                 late + std::string(600, '1') + "\n"};
  for (const std::string& bad : failing) {
    ASSERT_EQ(Read(good), 0);
    ASSERT_NE(gToolpath.ReadTime, nullptr);
    Ui.Answer(IDOK);
    EXPECT_NE(Read(bad), 0);
    EXPECT_EQ(gToolpath.ReadTime, nullptr);
    EXPECT_EQ(gToolpath.CmdCount(), 0);
    SetGErrLine(nullptr);
  }
  ASSERT_EQ(Read(good), 0);
  const TFigures loaded = Loaded();
  ExpectSame(loaded, Plain());
}

// The joined figures are taken for the estimate of the whole list the read wrote, with the
// settings it was read with, and only then: figures made to differ show where they are taken.
TEST_F(VecTimeReadJoin, JoinedFiguresStandOnlyForTheListAndSettingsTheyWereMadeFor) {
  ASSERT_EQ(Read(RandomProgram(5, 30000)), 0);
  ASSERT_NE(gToolpath.ReadTime, nullptr);
  const int n = gToolpath.CmdCount();
  const TQ4ReadTime& read = *gToolpath.ReadTime;
  ASSERT_GT(read.NCmds, 0);
  ASSERT_LE(read.NCmds, n);
  TQ4ReadTime marked = read;
  marked.Join.TimeMs += 7000;

  struct TCase {
    const char* what;
    int first, last;  // the range timed
    void (*change)(TQ4ReadTime& r);
    bool taken;
  };
  const TCase cases[] = {
      {"the whole list", 0, -1, [](TQ4ReadTime&) {}, true},
      {"the whole list by its last index", 0, n - 1, [](TQ4ReadTime&) {}, true},
      {"a range short of the end", 0, n - 2, [](TQ4ReadTime&) {}, false},
      {"a range from the second command", 1, -1, [](TQ4ReadTime&) {}, false},
      {"other settings", 0, -1, [](TQ4ReadTime& r) { ++r.Params.Percent; }, false},
      {"another start feed before the first moves", 0, -1,
       [](TQ4ReadTime& r) {
         r.StartFeed += 10;
         r.MovedFirst = true;
       },
       false},
      {"another start feed with no feed command", 0, -1,
       [](TQ4ReadTime& r) {
         r.StartFeed += 10;
         r.FeedSeen = false;
       },
       false},
      {"another start feed no move took", 0, -1,
       [](TQ4ReadTime& r) {
         r.StartFeed += 10;
         r.MovedFirst = false;
         r.FeedSeen = true;
       },
       true},
      {"more commands than the list", 0, -1, [](TQ4ReadTime& r) { r.NCmds += 1 << 30; }, false},
      {"a move too long for the sums", 0, -1, [](TQ4ReadTime& r) { r.Join.TooLong = true; },
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    int64_t plainMs = 0;
    double plainMm = 0;
    ASSERT_EQ(gToolpath.GetVectorsTime(c.first, c.last, plainMs, &plainMm), 1);
    TQ4ReadTime offered = marked;
    c.change(offered);
    int64_t ms = 0;
    double mm = 0;
    {
      const TQ4ReadOffer offer(&offered);
      ASSERT_EQ(gToolpath.GetVectorsTime(c.first, c.last, ms, &mm), 1);
    }
    EXPECT_NEAR(static_cast<double>(ms), static_cast<double>(plainMs + (c.taken ? 7000 : 0)),
                1);
    EXPECT_TRUE(SameBits(mm, plainMm));
  }
  // Settings changed since the read: the plain pass.
  XOptions.MillVOvrPercent = 50;
  int64_t plainMs = 0, ms = 0;
  ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, plainMs), 1);
  {
    const TQ4ReadOffer offer(&marked);
    ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, ms), 1);
  }
  EXPECT_EQ(ms, plainMs);
  // The planner's board times the list itself.
  XOptions.BoardIC = 1;
  ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, plainMs), 1);
  {
    const TQ4ReadOffer offer(&marked);
    ASSERT_EQ(gToolpath.GetVectorsTime(0, -1, ms), 1);
  }
  EXPECT_EQ(ms, plainMs);
  // Nothing of the read's figures outlives the list.
  gToolpath.Reset(true, false);
  EXPECT_EQ(gToolpath.ReadTime, nullptr);
}

// Batches of a line or a few, so that workers guess the state and the feed a batch starts
// with wrongly and the writer generates or times batches again; commands written after the
// workers end join as the read's end does.
TEST_F(VecTimeReadJoin, BatchesGeneratedOrTimedAgainJoinAsThePlainPass) {
  std::string text = RandomProgram(6, 4000);
  struct TCase {
    int linesPerBatch;
    int mode;
  };
  // In engraving the estimate sees two axes: a list of milling's Z moves gives it moves of no
  // length all along, whose last index the writer places.
  const TCase cases[] = {{1, MD_MILL}, {3, MD_MILL}, {50, MD_MILL}, {2, MD_ENGRAVE}};
  for (const TCase& c : cases) {
    const int linesPerBatch = c.linesPerBatch;
    SCOPED_TRACE(testing::Message() << linesPerBatch << " lines a batch, mode " << c.mode);
    XOptions.Mode = c.mode;
    TToolpath& tp = gToolpath;
    tp.Reset(true, false);
    ASSERT_TRUE(tp.Cmds.BeginWrite(tp.CmdFileName()));
    ASSERT_TRUE(tp.States.BeginWrite(tp.StateFileName()));
    tp.PrepareCmdList(true);
    tp.IsTwoLevelZ = false;
    TGState state;
    state.Init();
    TVecCmd buffer{};
    int line = 0, regenerated = 0;
    {
      TReadPipeline pipeline(tp, state.R);
      ASSERT_TRUE(pipeline.IsStarted());
      ASSERT_EQ(ParseInBatches(tp, pipeline, text, linesPerBatch, state, line, buffer), 0);
      pipeline.Finish(buffer, state.R);
      regenerated = pipeline.Regenerated();
    }
    if (linesPerBatch == 1) {
      EXPECT_GT(regenerated, 0);
    }
    // The program's end after the workers: a new feed, a move at it and the rewind.
    TVecCmd feed = buffer;
    feed.MakeSpecial(VCMD_FEED, 0);
    feed.Dy = 1234;
    TVecCmd move = buffer;
    move.Dx = 500;
    move.Dy = -300;
    move.Dz = 0;
    TVecCmd rewind = buffer;
    rewind.MakeSpecial(VCMD_M30, 0);
    for (const TVecCmd& c : {feed, move, rewind}) tp.Cmds.Append(c);
    tp.States.Append(state);
    ASSERT_TRUE(tp.Cmds.Close(false) && tp.Cmds.OpenRead(tp.CmdFileName(), TMapOpen::Read));
    ASSERT_TRUE(tp.States.Close(false) &&
                tp.States.OpenRead(tp.StateFileName(), TMapOpen::Read));
    ASSERT_NE(tp.ReadTime, nullptr);
    EXPECT_EQ(tp.ReadTime->NCmds, tp.CmdCount() - 3);
    int64_t ms = 0;
    double mm = 0;
    TVecTime joined;
    {
      const TQ4ReadOffer offer(tp.ReadTime.get());
      ASSERT_EQ(tp.GetVectorsTime(0, -1, ms, &mm), 1);
      joined = gVecTime;
    }
    const TFigures plain = Plain();
    EXPECT_EQ(ms, plain.TimeMs);
    EXPECT_TRUE(SameBits(mm, plain.LengthMm));
    ExpectSameRecord(joined, plain.V);
    if (c.mode == MD_ENGRAVE) {
      EXPECT_GT(plain.V.LastZeroMove, tp.CmdCount() / 2);
    }
  }
}

}  // namespace
