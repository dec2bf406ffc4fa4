// What an edge scan looks like on the wire: the input-contour command with the edge-scan flag,
// its ten values and dividers in the command block, an idle poll, three points the controller
// found, each confirmed, and the end the program asks for once it has the third; run on the
// real work thread by the simulated controller, one machine, against its kept transcript.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/work_run_fixture.h"
#include "sim/wire_transcript.h"
#include "support/golden_file.h"
#include "support/installed_seam.h"
#include "trace/escan/escan_params.h"
#include "trace/escan/escan_record.h"
#include "trace/escan/escan_services.h"

namespace {

// Asks the scan to end as the third point comes in, so that no poll lies between the last
// point and the end however the threads run.
class TEndAtThird final : public IEdgeScanServices {
 public:
  int GetEScanPointCount() override { return Kept.GetEScanPointCount(); }
  void AddEScanPoint(const TEScanPoint& p) override {
    Kept.AddEScanPoint(p);
    if (Kept.GetEScanPointCount() == 3) gWorkThread.Results.IsEScanMxEnd = true;
  }
  void SetEScanOverflow() override { Kept.SetEScanOverflow(); }
  std::string DumpEScanPoint(const TEScanPoint& p) override { return Kept.DumpEScanPoint(p); }
  void SetEScanWorkTime(int ms) override { Kept.SetEScanWorkTime(ms); }
  TEdgeScanServices Kept;
};

class EdgeScanWire : public TWorkRunFixture<1> {
 protected:
  void TearDown() override {
    TWorkRunFixture<1>::TearDown();
    gEScan = nullptr;
  }
  TEScan Scan;
  TEndAtThird Services;
  TInstalledSeam<IEdgeScanServices> Installed{gEdgeScanServices, &Services};
};

TEST_F(EdgeScanWire, MatchesItsTranscript) {
  InitEScan(Scan, XOptions.StepX, XOptions.StepY, XOptions);
  gEScan = &Scan;
  gWorkThread.Task.EScan = TEScanParams{Scan.ShiftX, Scan.ShiftY, PackEScanParams(XOptions)};
  Sim.StartMachine();
  Sim.WithWork([](TSimWorkModel& w) {
    const Txy contour[] = {{400, 20}, {420, 180}, {415, 350}};
    for (int i = 0; i < 3; ++i) {
      TEScanPt p;
      p.flags = static_cast<int32_t>(static_cast<uint32_t>(i + 1) << 12) | ESP_CCW;
      p.ptc = {contour[i].x + 150, contour[i].y};
      p.rc = 256;
      p.ia0 = 0;
      p.ia_cont = 800;
      p.pt = contour[i];
      p.z = -12;
      w.EScan.Points.push_back(EncodeEScanPt(p));
    }
    w.EScan.IdleFirst = 1;
  });
  EXPECT_EQ(Run(MCMD_ICONT), EXIT_DONE);
  EXPECT_EQ(Scan.NPoints, 3);

  EXPECT_TRUE(MatchesGolden(
      "wire/edge_scan.txt",
      WireTranscript({"An edge scan (MCMD_ICONT with MC_ESCAN) with the default values: one idle poll,",
                      "three points, and the end the program asks for once it has the third."},
                     Sim.Snapshot().Exchanges)));
}

}  // namespace
