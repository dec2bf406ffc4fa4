// The order of a drawing's records along a short tool travel, checked against the rule itself
// searched plainly record by record, on small examples and on random drawings full of ties.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "document/drawing/entity_sort.h"
#include "support/scripted_ui.h"

namespace {

// The record's id travels in its colour.
TDxf Rec(int32_t id, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t flags = 0) {
  TDxf r;
  r.Init(DXF_LINE);
  r.First = {x0, y0};
  r.Last = {x1, y1};
  r.Flags = flags;
  r.Colour = id;
  return r;
}

// The rule as it reads, one position at a time: from the present point the records left are
// searched in their order, each by its entry and then its exit, a distance replacing the best
// only when strictly smaller, and the search stops at the first record that brings the best
// within the tolerance; the record found is moved up, toggled when taken at its exit. Returns
// 12 when the user breaks off before position stopAt.
int PlainSort(std::vector<TDxf>& r, size_t start, size_t count, int32_t tolerance,
              size_t stopAt = SIZE_MAX) {
  if (count < 2) return 0;
  double px = 0, py = 0;
  const auto dist = [&](const std::array<int32_t, 2>& p) {
    return std::sqrt((p[0] - px) * (p[0] - px) + (p[1] - py) * (p[1] - py));
  };
  for (size_t i = start; i < start + count; ++i) {
    if (i - start == stopAt) return 12;
    size_t best = i;
    bool reversed = false;
    double bestD = DBL_MAX;
    for (size_t j = i; j < start + count; ++j) {
      bool improved = false;
      if (const double d = dist(r[j].Entry()); d < bestD) {
        bestD = d;
        best = j;
        reversed = false;
        improved = true;
      }
      if (const double d = dist(r[j].Exit()); d < bestD) {
        bestD = d;
        best = j;
        reversed = true;
        improved = true;
      }
      if (improved && bestD <= tolerance) break;
    }
    if (reversed) r[best].Flags ^= DXF_F_REVERSED;
    MoveDxfEntity(r, best, i);
    px = r[i].Exit()[0];
    py = r[i].Exit()[1];
  }
  return 0;
}

std::vector<std::pair<int32_t, int32_t>> IdsAndFlags(const std::vector<TDxf>& r) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const TDxf& e : r) out.emplace_back(e.Colour, e.Flags);
  return out;
}

// A random drawing: ends on a grid of the given pitch and size (a coarse grid makes many ends
// coincide or lie equally far), some records starting where another ends, some of no length,
// some already reversed.
std::vector<TDxf> RandomDrawing(std::mt19937& rng, int n, int32_t pitch, int32_t cells) {
  std::uniform_int_distribution<int32_t> cell(-cells, cells);
  std::uniform_int_distribution<int> percent(0, 99);
  std::vector<TDxf> r;
  for (int i = 0; i < n; ++i) {
    std::array<int32_t, 2> a{cell(rng) * pitch, cell(rng) * pitch};
    const std::array<int32_t, 2> b{cell(rng) * pitch, cell(rng) * pitch};
    const int kind = percent(rng);
    if (kind < 25 && !r.empty())
      a = r[std::uniform_int_distribution<size_t>(0, r.size() - 1)(rng)].Last;
    r.push_back(Rec(i, a[0], a[1], kind >= 90 ? a[0] : b[0], kind >= 90 ? a[1] : b[1],
                    percent(rng) < 20 ? DXF_F_REVERSED : 0));
  }
  return r;
}

TEST(EntitySort, OrderAndTurnsMatchThePlainSearchOnRandomDrawings) {
  std::mt19937 rng(20261216);
  const struct {
    int n;
    int32_t pitch, cells, tolerance;
  } cases[] = {
      {1500, 4, 8, 6},         // crowded: most searches end within the tolerance, many ties
      {1500, 5, 6, 0},         // only exact hits stop early; nearest ends tie a lot
      {3000, 1, 2000000, 6},   // sparse: the nearest end decides
      {2000, 997, 400, 3000},  // a tolerance wider than the grid's pitch
      {2, 10, 3, 6},
  };
  for (const auto& c : cases) {
    for (int round = 0; round < 3; ++round) {
      std::vector<TDxf> drawing = RandomDrawing(rng, c.n, c.pitch, c.cells);
      std::vector<TDxf> expected = drawing;
      ASSERT_EQ(0, PlainSort(expected, 0, expected.size(), c.tolerance));
      ASSERT_EQ(0, SortDxfEntities(drawing, 0, drawing.size(), c.tolerance));
      ASSERT_EQ(IdsAndFlags(expected), IdsAndFlags(drawing))
          << c.n << " records, pitch " << c.pitch << ", tolerance " << c.tolerance;
    }
  }
}

TEST(EntitySort, OnlyTheGivenRangeIsOrderedStartingFromTheOrigin) {
  std::mt19937 rng(7);
  std::vector<TDxf> drawing = RandomDrawing(rng, 900, 3, 10);
  std::vector<TDxf> expected = drawing;
  ASSERT_EQ(0, PlainSort(expected, 300, 400, 6));
  ASSERT_EQ(0, SortDxfEntities(drawing, 300, 400, 6));
  EXPECT_EQ(IdsAndFlags(expected), IdsAndFlags(drawing));
}

TEST(EntitySort, SmallCases) {
  const struct {
    const char* what;
    std::vector<TDxf> records;
    std::vector<std::pair<int32_t, int32_t>> order;
  } cases[] = {
      {"both lines taken backwards, the first ending at the origin",
       {Rec(1, 100000, 0, 0, 0), Rec(2, 200000, 0, 100000, 0)},
       {{1, DXF_F_REVERSED}, {2, DXF_F_REVERSED}}},
      {"a start within the tolerance is taken though a later one is nearer",
       {Rec(1, 5, 0, 900, 0), Rec(2, 0, 0, 0, 800)},
       {{1, 0}, {2, 0}}},
      {"of equal distances the earlier record, and its entry before its exit",
       {Rec(1, 500, 0, 500, 0), Rec(2, 0, 500, 3000, 0)},
       {{1, 0}, {2, 0}}},
      {"a record already reversed starts from its end",
       {Rec(1, 5000, 0, 10, 0, DXF_F_REVERSED), Rec(2, 2000, 0, 3000, 0)},
       {{1, DXF_F_REVERSED}, {2, DXF_F_REVERSED}}},
  };
  for (const auto& c : cases) {
    std::vector<TDxf> r = c.records;
    ASSERT_EQ(0, SortDxfEntities(r, 0, r.size(), 6)) << c.what;
    EXPECT_EQ(c.order, IdsAndFlags(r)) << c.what;
  }
}

TEST(EntitySort, EscLeavesTheRecordsTakenInFrontAndTheRestInTheirOrder) {
  TScriptedUi ui;
  std::mt19937 rng(99);
  std::vector<TDxf> drawing = RandomDrawing(rng, 1300, 7, 50);
  std::vector<TDxf> expected = drawing;
  ASSERT_EQ(12, PlainSort(expected, 0, expected.size(), 6, 1024));
  ui.PressEscapeAtPoll(3);  // records 0, 512 and then 1024
  EXPECT_EQ(12, SortDxfEntities(drawing, 0, drawing.size(), 6));
  EXPECT_EQ(3, ui.Polls());
  EXPECT_EQ(IdsAndFlags(expected), IdsAndFlags(drawing));
}

}  // namespace
