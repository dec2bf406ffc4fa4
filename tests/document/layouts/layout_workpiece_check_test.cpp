/*
 * Tests CheckWorkpieceRecord, which gets a workpiece record and a layer count and answers 1 for a
 * record it accepts and 0 for one it refuses. The tests start from ValidWorkpiece() and change one
 * field at a time, so a refusal can be traced to the value just set. Some limits are fixed
 * numbers; others come from outside the record: the layer count bounds the selection mask, and the
 * fixture sets the view's zoom limits before each test.
 */
#include "document/layouts/layout_workpiece_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "document/fake_layer_seams.h"
#include "document/layout_test_env.h"

namespace {

class WorkpieceCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The zoom rows of the table rest on these two numbers: 10 and 3200 pass, 9 and 3201 fail. A
    // change here must be made there too.
    View.MinZoom = 10;
    View.MaxZoom = 3200;
  }
  TFakeView View;
};

TEST_F(WorkpieceCheck, ASoundRecordPasses) {
  EXPECT_EQ(1, CheckWorkpieceRecord(ValidWorkpiece(), 0));
  TLayoutWorkpiece w = ValidWorkpiece();
  w.SelRect = {0, 0, 40000000, 40000000};
  EXPECT_EQ(1, CheckWorkpieceRecord(w, 3));
}

// Each value just inside and just outside its range; the record is otherwise sound.
TEST_F(WorkpieceCheck, EveryRangeAtItsEdges) {
  using TSet = std::function<void(TLayoutWorkpiece&)>;
  const struct {
    const char* What;
    // Each lambda has a type of its own; std::function gives them one type, so that they fit in
    // the same array.
    TSet Inside, Outside;
  } cases[] = {
      {"shape", [](auto& w) { w.Shape = 2; }, [](auto& w) { w.Shape = 3; }},
      {"shape low", [](auto& w) { w.Shape = 0; }, [](auto& w) { w.Shape = -1; }},
      {"zero kind", [](auto& w) { w.ZeroKind = 8; }, [](auto& w) { w.ZeroKind = 9; }},
      {"zero kind low", [](auto& w) { w.ZeroKind = 0; }, [](auto& w) { w.ZeroKind = -1; }},
      {"width", [](auto& w) { w.Width = 16000; }, [](auto& w) { w.Width = 15999; }},
      {"width high", [](auto& w) { w.Width = 40000000; }, [](auto& w) { w.Width = 40000001; }},
      {"height", [](auto& w) { w.Height = 16000; }, [](auto& w) { w.Height = 15999; }},
      {"height high", [](auto& w) { w.Height = 40000000; }, [](auto& w) { w.Height = 40000001; }},
      {"zero x", [](auto& w) { w.ZeroX = -40000000; }, [](auto& w) { w.ZeroX = -40000001; }},
      {"zero y", [](auto& w) { w.ZeroY = 40000000; }, [](auto& w) { w.ZeroY = 40000001; }},
      {"contour x", [](auto& w) { w.ContourOfsX = 40000000; },
       [](auto& w) { w.ContourOfsX = 40000001; }},
      {"contour y", [](auto& w) { w.ContourOfsY = -40000000; },
       [](auto& w) { w.ContourOfsY = -40000001; }},
      {"psd left", [](auto& w) { w.PsdContourLeft = 30000; },
       [](auto& w) { w.PsdContourLeft = 30001; }},
      {"psd top", [](auto& w) { w.PsdContourTop = 0; }, [](auto& w) { w.PsdContourTop = -1; }},
      {"psd width", [](auto& w) { w.PsdWidth = 30000; }, [](auto& w) { w.PsdWidth = 30001; }},
      {"psd height", [](auto& w) { w.PsdHeight = 0; }, [](auto& w) { w.PsdHeight = -1; }},
      {"psd step", [](auto& w) { w.PsdStep = 12800; }, [](auto& w) { w.PsdStep = 12801; }},
      {"current layer", [](auto& w) { w.CurLayer = 29; }, [](auto& w) { w.CurLayer = 30; }},
      {"current layer low", [](auto& w) { w.CurLayer = 0; }, [](auto& w) { w.CurLayer = -1; }},
      {"selection layer", [](auto& w) { w.SelLayer = 29; }, [](auto& w) { w.SelLayer = 30; }},
      {"selection layer -1", [](auto& w) { w.SelLayer = 0; }, [](auto& w) { w.SelLayer = -1; }},
      {"selection mask", [](auto& w) { w.SelMask = 0x7; }, [](auto& w) { w.SelMask = 0x8; }},
      {"selection mask all", [](auto& w) { w.SelMask = 0xffffffffu; },
       [](auto& w) { w.SelMask = 0xfffffffeu; }},
      // Locks are kept by slot: any of the 30 slots, whatever the layer count.
      {"locked mask", [](auto& w) { w.LockedMask = 0x20000000u; },
       [](auto& w) { w.LockedMask = 0x40000000u; }},
      {"rectangle",
       [](auto& w) {
         // Equal edges pass; the refused twin has a first value of 6, above its third of 5.
         w.SelRect = {5, 5, 5, 5};
       },
       [](auto& w) {
         w.SelRect = {6, 5, 5, 5};
       }},
      {"rectangle top",
       [](auto& w) {
         w.SelRect = {0, 7, 1, 7};
       },
       [](auto& w) {
         w.SelRect = {0, 8, 1, 7};
       }},
      {"rectangle negative",
       [](auto& w) {
         w.SelRect = {0, 0, 0, 1};
       },
       [](auto& w) {
         // The edges are in order here, -1 before 0, so the refusal comes from the lower limit
         // alone.
         w.SelRect = {-1, 0, 0, 1};
       }},
      {"rectangle high",
       [](auto& w) {
         w.SelRect = {0, 0, 40000000, 1};
       },
       [](auto& w) {
         w.SelRect = {0, 0, 40000001, 1};
       }},
      {"zoom", [](auto& w) { w.Zoom = 10; }, [](auto& w) { w.Zoom = 9; }},
      {"zoom high", [](auto& w) { w.Zoom = 3200; }, [](auto& w) { w.Zoom = 3201; }},
      {"scroll x", [](auto& w) { w.ScrollX = 0; }, [](auto& w) { w.ScrollX = -1; }},
      {"scroll y", [](auto& w) { w.ScrollY = 0; }, [](auto& w) { w.ScrollY = -1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TLayoutWorkpiece in = ValidWorkpiece(), out = ValidWorkpiece();
    c.Inside(in);
    c.Outside(out);
    // With 3 layers the mask may use bits 0 to 2, so 0x7 passes and 0x8 does not; 0xffffffff is
    // accepted as a special value, while 0xfffffffe is refused. The layer numbers may reach 29
    // even with this count of 3.
    EXPECT_EQ(1, CheckWorkpieceRecord(in, 3));
    EXPECT_EQ(0, CheckWorkpieceRecord(out, 3));
  }
}

TEST_F(WorkpieceCheck, TheSelectionMaskFollowsTheLayerCount) {
  TLayoutWorkpiece w = ValidWorkpiece();
  w.SelMask = 1;
  EXPECT_EQ(0, CheckWorkpieceRecord(w, 0));
  EXPECT_EQ(1, CheckWorkpieceRecord(w, 1));
  // Bits 0 to 29 are set, which takes all 30 layers; with 29 the top bit is one too many.
  w.SelMask = 0x3fffffff;
  EXPECT_EQ(1, CheckWorkpieceRecord(w, 30));
  EXPECT_EQ(0, CheckWorkpieceRecord(w, 29));
  // The count itself must lie in 0 to 30: the unchanged record, accepted with 0 above, fails with
  // 31 and -1.
  EXPECT_EQ(0, CheckWorkpieceRecord(ValidWorkpiece(), 31));
  EXPECT_EQ(0, CheckWorkpieceRecord(ValidWorkpiece(), -1));
}

}  // namespace
