// The read's generation on several threads against the generation line by line on one: the
// same commands, snapshots, bounds and generation state, whether each batch's expected state
// was right or the writer had to generate it again. Programs are built to defeat the guess at
// batch boundaries: moves shorter than a step, arcs by a radius too short for their chord,
// rapid plunges split at the fast plunge level, Z arcs of the two-level head, curves.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/gcode_programs.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "toolpath/gcode/pipeline_batches.h"
#include "toolpath/commands/gen_state.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/gcode/read_pipeline.h"
#include "toolpath/model/toolpath.h"

namespace {

// Lines that make the generation state at their end hard to foresee from the words alone.
std::string TrickyProgram(uint32_t seed, int lines) {
  TLcg rnd(seed);
  std::string p = "(tricky)\nG90 G17\n";
  int32_t x = 0, y = 0, z = 5000;
  for (int i = 0; i < lines; ++i) {
    switch (rnd.Next() % 14) {
      case 0: case 1:  // less than half a step: no move, the line end stays behind
        x += rnd.Range(-3, 3);
        p += "G1 X" + Mm(x);
        break;
      case 2: case 3: {  // an arc by a radius shorter than half its chord
        const int32_t ex = x + rnd.Range(-3000, 3000), ey = y + rnd.Range(-3000, 3000);
        p += (rnd.Next() % 2 ? "G2 X" : "G3 X") + Mm(ex) + " Y" + Mm(ey) + " R" +
             Mm(rnd.Range(-800, 800) | 1);
        x = ex;
        y = ey;
        break;
      }
      case 4:  // a rapid plunge from above the fast plunge level
        z = rnd.Range(3000, 9000);
        p += "G0 Z" + Mm(z) + "\nG0 Z" + Mm(-rnd.Range(100, 3000));
        z = -1;
        break;
      case 5:
        z = rnd.Range(-3000, 6000);
        p += "G1 Z" + Mm(z) + (rnd.Next() % 3 == 0 ? " F" + std::to_string(rnd.Range(60, 900)) : "");
        break;
      case 6: {  // an arc with Z in it
        const int32_t ez = rnd.Range(-3000, 3000);
        x += rnd.Range(-3000, 3000);
        p += "G18 G3 X" + Mm(x) + " Z" + Mm(ez) + " R" + Mm(rnd.Range(2000, 4000)) + "\nG17";
        break;
      }
      case 7: {
        const int32_t ex = x + rnd.Range(-5000, 5000), ey = y + rnd.Range(-5000, 5000);
        p += "G5 X" + Mm(ex) + " Y" + Mm(ey) + " I" + Mm(rnd.Range(-3000, 3000)) + " J" +
             Mm(rnd.Range(-3000, 3000)) + " P" + Mm(rnd.Range(-3000, 3000)) + " Q" +
             Mm(rnd.Range(-3000, 3000));
        x = ex;
        y = ey;
        break;
      }
      case 8:
        p += rnd.Next() % 2 ? "M3 S" + std::to_string(rnd.Range(0, 30000)) : "G4 P300";
        break;
      case 9:
        p += "(note)";
        break;
      case 10: {  // a quarter turn by its centre, mostly of one radius: repeated turns between
                  // rows, whose chords a worker takes whole from the shape it kept
        const int32_t r = rnd.Next() % 3 == 0 ? rnd.Range(1, 4000) : 2000;
        const bool cw = rnd.Next() % 2 == 0;
        x += r;
        y += cw ? r : -r;
        p += (cw ? "G2 X" : "G3 X") + Mm(x) + " Y" + Mm(y) + " I" + Mm(r) + " J0" +
             (rnd.Next() % 4 == 0 ? " F" + std::to_string(rnd.Range(60, 900)) : "");
        break;
      }
      default:
        x += rnd.Range(-5000, 5000);
        y += rnd.Range(-5000, 5000);
        p += (rnd.Next() % 2 ? "G0 X" : "G1 X") + Mm(x) + " Y" + Mm(y);
        break;
    }
    p += "\n";
  }
  return p;
}

struct TOutput {
  std::vector<TVecCmd> Cmds;
  std::vector<TGState> States;
  TGenState Gen;
  int32_t Min[3], Max[3];
  int NArcs, NSplines, NZWithXyMoves;
};

void ExpectSame(const TOutput& a, const TOutput& b) {
  ASSERT_EQ(a.Cmds.size(), b.Cmds.size());
  for (size_t i = 0; i < a.Cmds.size(); ++i)
    ASSERT_EQ(std::memcmp(&a.Cmds[i], &b.Cmds[i], sizeof(TVecCmd)), 0) << "command " << i;
  ASSERT_EQ(a.States.size(), b.States.size());
  for (size_t i = 0; i < a.States.size(); ++i)
    ASSERT_EQ(std::memcmp(&a.States[i], &b.States[i], sizeof(TGState)), 0) << "snapshot " << i;
  EXPECT_TRUE(a.Gen == b.Gen);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.Min[i], b.Min[i]);
    EXPECT_EQ(a.Max[i], b.Max[i]);
  }
  EXPECT_EQ(a.NArcs, b.NArcs);
  EXPECT_EQ(a.NSplines, b.NSplines);
  EXPECT_EQ(a.NZWithXyMoves, b.NZWithXyMoves);
}

// A toolpath of the test's own with the read's settings, its arrays in the temporary home.
class TTestToolpath : public TToolpath {
 public:
  explicit TTestToolpath(const TTempHome& home) {
    for (int i = 0; i < 3; ++i) Step[i] = gToolpath.Step[i];
    FastPlungeZ = gToolpath.FastPlungeZ;
    EXPECT_TRUE(Cmds.BeginWrite(home.File("cmds.bin")));
    EXPECT_TRUE(States.BeginWrite(home.File("states.bin")));
    PrepareCmdList(true);
  }
  TOutput Collect(const TTempHome& home, int32_t r) {
    TOutput out;
    EXPECT_TRUE(Cmds.Close(false));
    EXPECT_TRUE(States.Close(false));
    EXPECT_TRUE(Cmds.OpenRead(home.File("cmds.bin"), TMapOpen::Read));
    EXPECT_TRUE(States.OpenRead(home.File("states.bin"), TMapOpen::Read));
    for (int i = 0; i < Cmds.Count(); ++i) out.Cmds.push_back(*Cmds.GetItem(i));
    for (int i = 0; i < States.Count(); ++i) out.States.push_back(*States.GetItem(i));
    out.Gen = SaveGenState(r);
    for (int i = 0; i < 3; ++i) {
      out.Min[i] = Min[i];
      out.Max[i] = Max[i];
    }
    out.NArcs = NArcs;
    out.NSplines = NSplines;
    out.NZWithXyMoves = NZWithXyMoves;
    Cmds.CloseDelete();
    States.CloseDelete();
    return out;
  }
};

struct TSetup {
  const char* Name;
  int Mode;  // -1: no main frame
  int FastPlungeGapMkm;
};

class TpReadPipeline : public ::testing::TestWithParam<TSetup> {
 protected:
  void SetUp() override {
    const TSetup& s = GetParam();
    if (s.Mode < 0) gMainFrame = nullptr;
    else XOptions.Mode = s.Mode;
    XOptions.StepX = 160;
    XOptions.StepY = 125;
    XOptions.StepZ = 80;
    XOptions.HStep = 0;
    XOptions.IsMillFastZPlunge = s.FastPlungeGapMkm != 0;
    XOptions.MillFastZPlungeGapMkm = s.FastPlungeGapMkm;
    gToolpath.Reset(true, false);
  }
  void TearDown() override {
    gToolpath.Reset(true, false);
    gMainFrame = &Frame;
  }

  // The program parsed in one piece and generated line by line.
  TOutput LineByLine(std::string text) {
    TTestToolpath tp(Home);
    tp.FileSize = static_cast<int64_t>(text.size());
    TGState state;
    state.Init();
    TVecCmd buffer{};
    int carry = 0, line = 0;
    EXPECT_EQ(tp.ParseBlock(text.data(), static_cast<int>(text.size()), carry, state, 0, line,
                            &buffer, nullptr, nullptr),
              0);
    return tp.Collect(Home, state.R);
  }

  // The program parsed in pieces of a few lines, each piece a batch of the pipeline, whose
  // writer generates a batch again when its worker has not generated it after stalled.
  TOutput InBatches(std::string text, int linesPerBatch, int& regenerated,
                    std::chrono::microseconds stalled = TReadPipeline::kStalled) {
    TTestToolpath tp(Home);
    tp.FileSize = static_cast<int64_t>(text.size());
    TGState state;
    state.Init();
    TVecCmd buffer{};
    int line = 0;
    {
      TReadPipeline pipeline(tp, state.R, stalled);
      EXPECT_EQ(ParseInBatches(tp, pipeline, text, linesPerBatch, state, line, buffer), 0);
      pipeline.Finish(buffer, state.R);
      regenerated = pipeline.Regenerated();
    }
    return tp.Collect(Home, state.R);
  }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
};

TEST_P(TpReadPipeline, BatchesGenerateWhatTheLinesDoOneByOne) {
  const std::string text = TrickyProgram(11, 4000);
  const TOutput reference = LineByLine(text);
  ASSERT_GT(reference.Cmds.size(), 4000u);
  int regenerated = 0;
  // Batches of one line, of a few and of many: every boundary lands somewhere else.
  for (int lines : {1, 3, 17, 700}) {
    SCOPED_TRACE(lines);
    ExpectSame(InBatches(text, lines, regenerated), reference);
    // The tricky lines defeat some guesses, and the writer put them right.
    if (lines == 1) {
      EXPECT_GT(regenerated, 0);
    }
  }
  // A writer that waits for no worker: every batch not generated yet when the writer comes to
  // it is generated again, aside, and its worker's work is thrown away.
  for (int lines : {1, 17}) {
    SCOPED_TRACE(lines);
    ExpectSame(InBatches(text, lines, regenerated, std::chrono::microseconds{0}), reference);
  }
}

TEST_P(TpReadPipeline, AReadOfManyChunksGeneratesWhatTheLinesDoOneByOne) {
  std::string text = TrickyProgram(12, 30000);
  ASSERT_GT(text.size(), static_cast<size_t>(G_CHUNK_BYTES));
  const TOutput reference = LineByLine(text);
  const std::string path = Home.File("t.tap");
  ASSERT_TRUE(WriteText(path, text));
  ASSERT_EQ(gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1), 0);
  // The read adds the rewind and the end marker, and the final snapshot.
  ASSERT_EQ(static_cast<size_t>(gToolpath.CmdCount()), reference.Cmds.size() + 2);
  for (size_t i = 0; i < reference.Cmds.size(); ++i)
    ASSERT_EQ(std::memcmp(gToolpath.GetCmd(static_cast<int>(i)), &reference.Cmds[i],
                          sizeof(TVecCmd)),
              0)
        << i;
  ASSERT_EQ(static_cast<size_t>(gToolpath.GetSnapshotCount()), reference.States.size() + 1);
  for (size_t i = 0; i < reference.States.size(); ++i)
    ASSERT_EQ(std::memcmp(gToolpath.States.GetItem(static_cast<int>(i)), &reference.States[i],
                          sizeof(TGState)),
              0)
        << i;
  EXPECT_EQ(gToolpath.States.GetItem(gToolpath.GetSnapshotCount() - 1)->R, reference.Gen.R);
  EXPECT_EQ(gToolpath.NArcs, reference.NArcs);
  EXPECT_EQ(gToolpath.NSplines, reference.NSplines);
  EXPECT_EQ(gToolpath.NZWithXyMoves, reference.NZWithXyMoves);
}

INSTANTIATE_TEST_SUITE_P(Setups, TpReadPipeline,
                         ::testing::Values(TSetup{"NoMainFrame", -1, 0},
                                           TSetup{"MillingFastPlunge", MD_MILL, 2000},
                                           TSetup{"EngravingTwoLevel", MD_ENGRAVE, 0}),
                         [](const ::testing::TestParamInfo<TSetup>& info) {
                           return info.param.Name;
                         });

// A read that fails or is stopped in a late chunk, while workers generate the earlier ones.
class TpReadPipelineStop : public ::testing::Test {
 protected:
  void TearDown() override {
    gToolpath.Reset(true, false);
    SetGErrLine(nullptr);
  }
  // A read that fails answers its error box.
  int Read(const std::string& text, bool fails = true) {
    const std::string path = Home.File("t.tap");
    EXPECT_TRUE(WriteText(path, text));
    if (fails) Ui.Answer(IDOK);
    return gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1);
  }
  bool NothingLoaded() const {
    return gToolpath.CmdCount() == 0 && gToolpath.LineCount == 0 &&
           !FileExists(gToolpath.CmdFileName()) && !FileExists(gToolpath.StateFileName());
  }
  static bool FileExists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
  }

  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
};

TEST_F(TpReadPipelineStop, AnErrorInALateChunkNamesItsLineAndLeavesNothing) {
  const struct {
    const char* Bad;
    int Code;
  } cases[] = {{"G1 X1 Q", GERR_NUMBER}, {"G0 G1 X1", GERR_FORMAT}, {"W1", GERR_COMMAND}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Bad);
    std::string text = TrickyProgram(13, 50000);
    // The bad line goes after line 40000, past the first chunk.
    size_t pos = 0;
    for (int i = 0; i < 40000; ++i) pos = text.find('\n', pos) + 1;
    ASSERT_GT(pos, static_cast<size_t>(G_CHUNK_BYTES));
    text.insert(pos, std::string(c.Bad) + "\n");
    int line = 1;
    for (size_t i = 0; i < pos; ++i) line += text[i] == '\n';
    ASSERT_EQ(Read(text), c.Code);
    const std::string message = Ui.Shown().back().Text;
    EXPECT_NE(message.find("line " + std::to_string(line) + "\n"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("'") + c.Bad + "'"), std::string::npos) << message;
    EXPECT_TRUE(NothingLoaded());
    SetGErrLine(nullptr);
  }
}

TEST_F(TpReadPipelineStop, EscInALateChunkStopsTheWorkersAndLeavesNothing) {
  const std::string text = TrickyProgram(14, 70000);
  ASSERT_GT(text.size(), 2u * G_CHUNK_BYTES);
  for (int poll : {1, 2}) {
    SCOPED_TRACE(poll);
    Ui.PressEscapeAtPoll(poll);
    ASSERT_EQ(Read(text), GERR_BREAK);
    EXPECT_NE(Ui.Shown().back().Text.find("Code 12: User break"), std::string::npos);
    EXPECT_TRUE(NothingLoaded());
  }
  // The next read loads the whole file.
  ASSERT_EQ(Read(text, false), 0);
  EXPECT_EQ(gToolpath.LineCount, static_cast<int>(std::count(text.begin(), text.end(), '\n')));
}

}  // namespace
