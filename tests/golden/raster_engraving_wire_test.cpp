// What a raster engraving looks like on the wire: a picture of 12 x 3 dots engraved on the real
// work thread by the simulated controller, one machine, against its kept transcript. A byte
// changed in one block of the recording must show in the comparison at that block's line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/work_run_fixture.h"
#include "sim/wire_transcript.h"
#include "support/file_contents.h"
#include "support/golden_file.h"

namespace {

constexpr const char* kRasterGolden = "wire/raster_engraving.txt";
constexpr int kRasterWidth = 12;
constexpr int kRasterRows = 3;

// Real speed: a loaded machine must not let the link's time-outs strike between exchanges.
class RasterEngravingWire : public TWorkRunFixture<1> {
 protected:
  void SetUp() override {
    TWorkRunFixture<1>::SetUp();
    Sim.With([](TSimModel& m) {
      m.State.X = 3000;
      m.State.Y = -1200;
      m.State.Z = -150;
    });
    Job.Build(kRasterWidth, kRasterRows);
    Job.Attach(gWorkThread, XOptions);
  }

  static std::string Transcript(const std::vector<TSimExchange>& exchanges) {
    return WireTranscript({"A raster engraving (MCMD_ENGRAVE) of a 12 x 3 dot picture, default options,",
                           "one machine at x 3000, y -1200, z -150 steps."},
                          exchanges);
  }
};

// The first line of the transcript that holds the text; 0 when none does.
int LineHolding(const std::string& text, const std::string& part) {
  int line = 1;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (text.substr(start, end - start).find(part) != std::string::npos) return line;
    if (end == std::string::npos) break;
    start = end + 1;
    ++line;
  }
  return 0;
}

TEST_F(RasterEngravingWire, MatchesItsTranscriptAndShowsAChangedByteAtItsLine) {
  Sim.StartMachine();
  ASSERT_EQ(Run(MCMD_ENGRAVE), EXIT_DONE);
  const std::vector<TSimExchange> exchanges = Sim.Snapshot().Exchanges;
  const std::string transcript = Transcript(exchanges);
  ASSERT_TRUE(MatchesGolden(kRasterGolden, transcript));

  // Byte 60 of the command block, in its fourth line of bytes, goes wrong by one bit.
  std::vector<TSimExchange> changed = exchanges;
  bool found = false;
  for (TSimExchange& ex : changed) {
    for (TSimWireItem& item : ex.Items) {
      if (found || !item.FromPc || item.Data.size() != MCMD_BLOCK_SIZE) continue;
      item.Data[60] ^= 0x01;
      found = true;
    }
  }
  ASSERT_TRUE(found) << "no command block was recorded";
  const int blockLine = LineHolding(transcript, "command block:");
  ASSERT_GT(blockLine, 0);
  const std::string report = FirstDifference(ReadText(GoldenPath(kRasterGolden)), Transcript(changed));
  EXPECT_EQ(report.rfind("line " + std::to_string(blockLine + 4) + ": expected \"", 0), 0u) << report;
  EXPECT_NE(report.find("\", got \""), std::string::npos) << report;
}

}  // namespace
