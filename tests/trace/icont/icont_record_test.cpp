// The input-contour record: points from the machine's positions, the queue of events between
// the link and the window, deleting, and the bounds with the crossing.

#include "trace/icont/icont_record.h"

#include <gtest/gtest.h>

#include "trace/icont/icont_services.h"

namespace {

struct TAddCase {
  const char* Name;
  Txy Second;  // µm from the workpiece zero point; the first point lies at (1000, 2000)
  bool Kept;
};

TEST(IContRecord, AddsPointsFromTheFirstOnAndDropsOnesTooCloseToTheLast) {
  const TAddCase cases[] = {
      {"300 X and 450 Y off", {1300, 2450}, false},
      {"400 X and 100 Y off", {1400, 2100}, false},
      {"499 both ways back", {501, 1501}, false},
      {"500 Y off", {1000, 2500}, true},
      {"500 X off", {1500, 2000}, true},
      {"500 X back", {500, 2000}, true},
  };
  for (const TAddCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TICont r;
    ASSERT_EQ(AddIContPoint(r, 1000, 2000), 1);
    EXPECT_EQ(r.OrgX, 1000);
    EXPECT_EQ(r.OrgY, 2000);
    EXPECT_EQ(AddIContPoint(r, c.Second.x, c.Second.y), c.Kept ? 1 : 0);
    std::vector<Txy> expected = {{0, 0}};
    if (c.Kept) expected.push_back({c.Second.x - 1000, c.Second.y - 2000});
    EXPECT_EQ(r.Points, expected);
    EXPECT_EQ(r.Cur, static_cast<int>(expected.size()) - 1);
  }
}

TEST(IContRecord, ANewRecordHasNoPointsNoCrossingAndAnEmptyQueue) {
  TICont r;
  EXPECT_TRUE(r.Points.empty());
  EXPECT_EQ(r.Cur, 0);
  EXPECT_EQ(r.NPointsPub, 0);
  EXPECT_EQ(r.Cross, -1);
  EXPECT_EQ(r.NEvents, 0);
  // 0.5 mm in motor steps of the default step lengths (1600 and 800 fine units).
  EXPECT_EQ(r.TolX, 5);
  EXPECT_EQ(r.TolY, 10);
}

TEST(IContRecord, QueuedEventsComeOutOldestFirstOnceEachAndAFourthIsRefused) {
  TICont r;
  const TIContEvent a{C_IPT_ADD, 10, 20}, b{C_IPT_DEL, 30, 40}, c{C_IPT_CLR, 50, 60};
  EXPECT_EQ(PushIContHeadPos(r, a), 1);
  EXPECT_EQ(PushIContHeadPos(r, b), 1);
  EXPECT_EQ(PushIContHeadPos(r, c), 1);
  const auto before = r.Events;
  // A full queue stays as it is, so the three the controller was told of are all kept.
  EXPECT_EQ(PushIContHeadPos(r, {C_IPT_ADD, 70, 80}), 0);
  EXPECT_EQ(r.Events, before);
  EXPECT_EQ(r.NEvents, 3);

  TIContEvent out;
  std::vector<TIContEvent> taken;
  while (PopIContEvent(r, out)) taken.push_back(out);
  EXPECT_EQ(taken, (std::vector<TIContEvent>{a, b, c}));
  EXPECT_EQ(r.NEvents, 0);
  EXPECT_EQ(PopIContEvent(r, out), 0);
  // Taken slots are cleared.
  for (const TIContEvent& e : r.Events) EXPECT_EQ(e.Code, 0);
}

TEST(IContRecord, PoppingAndPushingInTurnKeepsTheOrder) {
  TICont r;
  PushIContHeadPos(r, {C_IPT_ADD, 1, 1});
  PushIContHeadPos(r, {C_IPT_ADD, 2, 2});
  TIContEvent out;
  ASSERT_EQ(PopIContEvent(r, out), 1);
  EXPECT_EQ(out.X, 1);
  PushIContHeadPos(r, {C_IPT_ADD, 3, 3});
  ASSERT_EQ(PopIContEvent(r, out), 1);
  EXPECT_EQ(out.X, 2);
  ASSERT_EQ(PopIContEvent(r, out), 1);
  EXPECT_EQ(out.X, 3);
}

TEST(IContRecord, DeletingMovesTheCurrentPointBackNeverBelowTheFirst) {
  TICont r;
  for (int i = 0; i < 4; ++i) AddIContPoint(r, i * 1000, 0);
  ASSERT_EQ(r.Cur, 3);
  EXPECT_EQ(DeleteIContPoint(r, 3), 1);
  EXPECT_EQ(r.Cur, 2);
  EXPECT_EQ(DeleteIContPoint(r, 3), 0) << "out of range";
  EXPECT_EQ(DeleteIContPoint(r, -1), 0);
  // A point after the current one leaves it where it is.
  r.Cur = 0;
  EXPECT_EQ(DeleteIContPoint(r, 2), 1);
  EXPECT_EQ(r.Cur, 0);
  EXPECT_EQ(DeleteIContPoint(r, 0), 1);
  EXPECT_EQ(r.Cur, 0);
  EXPECT_EQ(r.Points, (std::vector<Txy>{{1000, 0}}));
  EXPECT_EQ(DeleteIContPoint(r, 0), 1);
  EXPECT_TRUE(r.Points.empty());
  EXPECT_EQ(r.Cur, 0);
}

TEST(IContRecord, ClearingDropsEveryPointAndTheNextPointIsANewOrigin) {
  TICont r;
  AddIContPoint(r, 1000, 1000);
  AddIContPoint(r, 5000, 1000);
  ClearIContPoints(r);
  EXPECT_TRUE(r.Points.empty());
  EXPECT_EQ(r.Cur, 0);
  AddIContPoint(r, 7000, 8000);
  EXPECT_EQ(r.Points, (std::vector<Txy>{{0, 0}}));
  EXPECT_EQ(r.OrgX, 7000);
}

TEST(IContRecord, BoundsAndTheFirstSelfCrossingSegment) {
  TICont r;
  UpdateIContBounds(r);
  EXPECT_EQ(r.Width, 0);
  EXPECT_EQ(r.Cross, -1);
  // A square taken from its right-bottom corner.
  for (Txy p : {Txy{10000, 8000}, Txy{0, 8000}, Txy{0, 0}, Txy{10000, 0}})
    AddIContPoint(r, p.x, p.y);
  UpdateIContBounds(r);
  EXPECT_EQ(r.MinX, -10000);
  EXPECT_EQ(r.MinY, -8000);
  EXPECT_EQ(r.Width, 10000);
  EXPECT_EQ(r.Height, 8000);
  EXPECT_EQ(r.Cross, -1);
  // Segment 2 (from point 2 to point 3) goes back across segment 0.
  r.Points = {{0, 0}, {10000, 0}, {10000, 8000}, {5000, -3000}};
  UpdateIContBounds(r);
  EXPECT_EQ(r.Cross, 2);
}

TEST(IContServices, AnswerTheLinkFromTheRecordWhileItExists) {
  TInputContourServices s;
  ASSERT_FALSE(gICont);
  EXPECT_FALSE(s.HasInputContour());
  EXPECT_FALSE(s.PushIContHeadPos({C_IPT_ADD, 1, 2}));
  EXPECT_TRUE(s.GetIContPending().empty());
  EXPECT_EQ(s.GetIContPointCount(), 0);

  gICont = std::make_unique<TICont>();
  EXPECT_TRUE(s.HasInputContour());
  int32_t tx = 0, ty = 0;
  s.GetIContTolerance(tx, ty);
  EXPECT_EQ(tx, gICont->TolX);
  EXPECT_EQ(ty, gICont->TolY);
  EXPECT_TRUE(s.PushIContHeadPos({C_IPT_ADD, 1, 2}));
  EXPECT_TRUE(s.PushIContHeadPos({C_IPT_DEL, 3, 4}));
  // The lowest slot holds the newest.
  EXPECT_EQ(s.GetIContPending(),
            (std::vector<TIContEvent>{{C_IPT_DEL, 3, 4}, {C_IPT_ADD, 1, 2}}));
  gICont->NPointsPub = 7;
  EXPECT_EQ(s.GetIContPointCount(), 7);
  gICont.reset();
}

}  // namespace
