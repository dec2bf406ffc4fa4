#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/math/geometry.h"
#include "document/seams/trace_services.h"
#include "support/temp_home.h"

namespace {

constexpr int kTenthMm = 1600;  // a cell of 0.1 mm in 1/16000 mm
constexpr int64_t kMm = 16000;

// The map's cells as rows of '#' (kept) and '.' (blacked out).
std::vector<std::string> Cells(const IWorkpieceMap& map) {
  const TByteMapView v = map.View();
  std::vector<std::string> rows;
  for (int32_t y = 0; y < v.Rows; ++y) {
    std::string row;
    for (int32_t x = 0; x < v.Width; ++x) row += v.At(x, y) == 255 ? '#' : v.At(x, y) ? '?' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Cells kept exactly from n cells inside the border of a map of w x h cells.
std::vector<std::string> KeptInside(int w, int h, int n) {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) row += x >= n && x < w - n && y >= n && y < h - n ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Through the services the core installs, as the document asks for the map.
class WorkpieceMapTest : public ::testing::Test {
 protected:
  TTempHome Home;
  ITraceServices& Trace = TraceServices();
};

// A workpiece of 10 x 8 mm in cells of 0.1 mm: 101 x 81 cells.
TEST_F(WorkpieceMapTest, TheEdgeErodesTheRectangleFromTheBorder) {
  const std::vector<Txy> twoPoints = {{0, 0}, {10000, 8000}};
  const struct {
    int edgeMkm;
    const std::vector<Txy>& contour;
    int erodedCells;
  } cases[] = {
      {0, {}, 0},  {0, twoPoints, 0}, {2000, {}, 20}, {2000, twoPoints, 20},
      {50, {}, 1},  // half a cell rounds away from zero
      {49, {}, 0},
  };
  for (const auto& c : cases) {
    const auto map =
        Trace.MakeWorkpieceMap(kTenthMm, c.edgeMkm, "imgcw.kwv", 10 * kMm, 8 * kMm, c.contour);
    ASSERT_TRUE(map) << c.edgeMkm;
    EXPECT_EQ(Cells(*map), KeptInside(101, 81, c.erodedCells))
        << c.edgeMkm << " " << c.contour.size();
  }
}

// A triangle over a workpiece of 10 x 10 mm in cells of 1 mm (11 x 11): the cells whose centres
// lie beyond the hypotenuse are blacked out, and an edge of 1 mm takes off every cell that
// touches a blacked-out cell or the map's border, corners included.
TEST_F(WorkpieceMapTest, AContourBlacksOutTheOutside) {
  const std::vector<Txy> triangle = {{0, 0}, {10000, 0}, {0, 10000}};
  for (const int edge : {0, 1000}) {
    const auto map = Trace.MakeWorkpieceMap(static_cast<int>(kMm), edge, "imgcw.kwv", 10 * kMm,
                                            10 * kMm, triangle);
    ASSERT_TRUE(map);
    std::vector<std::string> want;
    for (int y = 0; y < 11; ++y) {
      std::string row;
      for (int x = 0; x < 11; ++x) {
        const bool inside = x + y <= 8;
        const bool eroded = edge && (x == 0 || y == 0 || x + y >= 7);
        row += inside && !eroded ? '#' : '.';
      }
      want.push_back(row);
    }
    EXPECT_EQ(Cells(*map), want) << edge;
  }
}

TEST_F(WorkpieceMapTest, TheMapLivesInTheDataFolderAsLongAsItsObject) {
  std::string path = GetDataPath("imgcw_a.kwv");
  MakeCfgFileName(path);
  auto map = Trace.MakeWorkpieceMap(4000, 0, "imgcw_a.kwv", 100 * kMm, 50 * kMm, {});
  ASSERT_TRUE(map);
  EXPECT_EQ(map->View().Width, 401);
  EXPECT_EQ(map->View().Rows, 201);
  EXPECT_EQ(std::filesystem::file_size(path), 401u * 201u);
  map.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WorkpieceMapTest, AMapOfMoreThan30000CellsASideIsRefused) {
  const struct {
    int64_t width, height;
    bool made;
  } cases[] = {
      {29999 * int64_t{kTenthMm}, 0, true},
      {30000 * int64_t{kTenthMm}, 0, false},
      {0, 30000 * int64_t{kTenthMm}, false},
      {2500 * kMm, 2500 * kMm, false},  // 2.5 m in cells of 0.01 mm below
      {-1, 10, false},
  };
  for (const auto& c : cases) {
    const int cell = c.width == 2500 * kMm ? 160 : kTenthMm;
    EXPECT_EQ(Trace.MakeWorkpieceMap(cell, 0, "imgcw.kwv", c.width, c.height, {}) != nullptr,
              c.made)
        << c.width << " x " << c.height;
  }
  EXPECT_EQ(Trace.MakeWorkpieceMap(0, 0, "imgcw.kwv", 10, 10, {}), nullptr);
}

}  // namespace
