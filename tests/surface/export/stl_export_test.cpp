// The relief's STL model: the binary layout and facets of each cell against the grid, the ASCII
// text, the parts of the size limit, and writes that fail.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "support/export_relief.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/export/stl_export.h"
#include "surface/relief/relief.h"

namespace {

struct TCorner {
  int32_t X, Y, Z;  // grid units, y from the bottom
};
struct TTri {
  TCorner A, B, C;
};

// A facet as the file should hold it, computed here from the corners.
std::vector<uint8_t> StlTestFacet(const TTri& t, double step, double zScale, int32_t lowest) {
  const double ax = t.B.X - t.A.X, ay = t.B.Y - t.A.Y, az = t.B.Z - t.A.Z;
  const double bx = t.C.X - t.A.X, by = t.C.Y - t.A.Y, bz = t.C.Z - t.A.Z;
  double n[3] = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (len > 1e-4)
    for (double& v : n) v /= len;
  for (double& v : n)
    if (v == 0) v = 0;  // +0, never -0
  std::vector<float> f = {float(n[0]), float(n[1]), float(n[2])};
  for (const TCorner* c : {&t.A, &t.B, &t.C}) {
    f.push_back(float(c->X * step));
    f.push_back(float(c->Y * step));
    f.push_back(float((double(c->Z) - lowest) * zScale));
  }
  std::vector<uint8_t> bytes(50, 0);
  std::memcpy(bytes.data(), f.data(), 48);
  return bytes;
}

std::vector<uint8_t> StlTestHeader(uint32_t count) {
  std::vector<uint8_t> h(80, ' ');
  const std::string title = "Vorblen STL file";
  std::memcpy(h.data(), title.data(), title.size());
  for (int i = 0; i < 4; ++i) h.push_back(uint8_t(count >> (8 * i)));
  return h;
}

uint32_t StlTestCount(const std::vector<uint8_t>& bytes) {
  uint32_t n = 0;
  if (bytes.size() >= 84) std::memcpy(&n, bytes.data() + 80, 4);
  return n;
}

class StlExport : public ::testing::Test {
 protected:
  void TearDown() override { Relief.CloseFile(); }
  TOptionsGuard Options;
  TTempHome Home;
  TRelief Relief;
};

// Step 0.2 mm, Z unit 400 / 16000 mm.
constexpr double kStep = 0.2, kZScale = 0.025;

TEST_F(StlExport, BinaryHoldsEachCellsFacetsAsTheGridLaysThemOut) {
  // Row 0: -10 -20; row 1: -30 -40; the lowest is -40, the right and bottom close to it.
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 2, 2, {-10, -20, -30, -40}, {}));
  const int32_t lo = -40;
  // Cells in order (0,0) even, (1,0) odd, (0,1) odd, (1,1) even.
  // Each facet counter-clockwise seen from above, so that its normal points up, out of the model.
  const std::vector<TTri> expected = {
      {{0, 1, -10}, {1, 0, -40}, {1, 1, -20}}, {{0, 1, -10}, {0, 0, -30}, {1, 0, -40}},
      {{1, 1, -20}, {1, 0, -40}, {2, 1, lo}},  {{2, 1, lo}, {1, 0, -40}, {2, 0, lo}},
      {{0, 0, -30}, {0, -1, lo}, {1, 0, -40}}, {{1, 0, -40}, {0, -1, lo}, {1, -1, lo}},
      {{1, 0, -40}, {2, -1, lo}, {2, 0, lo}},  {{1, 0, -40}, {1, -1, lo}, {2, -1, lo}},
  };
  std::vector<uint8_t> want = StlTestHeader(uint32_t(expected.size()));
  for (const TTri& t : expected) {
    const std::vector<uint8_t> f = StlTestFacet(t, kStep, kZScale, lo);
    float nz = 0;
    std::memcpy(&nz, f.data() + 8, 4);
    EXPECT_GT(nz, 0.0f) << "facet " << (&t - expected.data());
    want.insert(want.end(), f.begin(), f.end());
  }
  TStlParams p = MakeStlParams(Relief, false);
  const std::string path = Home.File("model.stl");
  ASSERT_EQ(WriteStlParts(path, p), 1);
  EXPECT_EQ(ReadBytes(path), want);
  EXPECT_TRUE(TempFilesBeside(path).empty());
}

TEST_F(StlExport, VoidAndOutsideCellsSitAtTheLowestHeight) {
  // The void (1, 0) and the outside cell (0, 1) read as the lowest height -50.
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 2, 2, {-10, 0, -30, -50}, {0, 0, RM_OUTSIDE, 0}));
  TStlParams p = MakeStlParams(Relief, false);
  ASSERT_EQ(p.Lowest, -50);
  struct TCase {
    int32_t C, R, Z, HasValue;
  };
  for (const TCase& t : std::vector<TCase>{{0, 0, -10, 1}, {1, 0, -50, 0}, {0, 1, -50, 0},
                                           {1, 1, -50, 1}, {2, 0, -50, 0}, {0, 2, -50, 0},
                                           {-1, 0, -50, 0}}) {
    TStlPoint pt;
    EXPECT_EQ(GetStlPoint(p, t.C, t.R, pt), t.HasValue) << t.C << "," << t.R;
    EXPECT_EQ(pt.X, t.C);
    EXPECT_EQ(pt.Y, 2 - t.R - 1);
    EXPECT_EQ(pt.Z, t.Z) << t.C << "," << t.R;
  }
}

TEST_F(StlExport, CellFacetsFollowTheCornersThatAreZero) {
  // With the lowest height 0 a corner without a value has z 0, which decides the cell's facets.
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 3, 3, std::vector<int16_t>(9, -5), {}));
  struct TCase {
    int32_t C, R;
    std::vector<int16_t> Heights;
    int Facets;
  };
  const std::vector<TCase> cases = {
      {0, 0, {-5, -5, -5, -5, -5, -5, -5, -5, -5}, 2},  // even, all valued
      {1, 0, {-5, -5, -5, -5, -5, -5, -5, -5, -5}, 2},  // odd, all valued
      {0, 0, {0, -5, -5, -5, -5, -5, -5, -5, -5}, 0},   // even, P0 zero
      {0, 0, {-5, -5, -5, -5, 0, -5, -5, -5, -5}, 0},   // even, P3 zero with P1 valued
      {0, 0, {-5, 0, -5, -5, -5, -5, -5, -5, -5}, 1},   // even, P1 zero: only (P0, P3, P2)
      {1, 0, {-5, -5, 0, -5, -5, -5, -5, -5, -5}, 0},   // odd, P1 zero with P0 valued
      {1, 0, {-5, 0, -5, -5, -5, -5, -5, -5, -5}, 1},   // odd, P0 zero: only (P1, P3, P2)
      {1, 0, {-5, -5, -5, -5, -5, 0, -5, -5, -5}, 1},   // odd, P3 zero: only (P0, P1, P2)
      {1, 0, {-5, -5, -5, -5, 0, -5, -5, -5, -5}, 0},   // odd, P2 zero: neither
      {2, 0, {-5, -5, -5, -5, -5, -5, -5, -5, -5}, 0},  // last column, even: P1 outside at 0
  };
  for (const TCase& t : cases) {
    for (int32_t i = 0; i < 9; ++i) Relief.Heights[i] = t.Heights[size_t(i)];
    TStlParams p = MakeStlParams(Relief, false);
    p.Lowest = 0;
    EXPECT_EQ(MakeCellFacets(p, t.C, t.R), t.Facets) << t.C << "," << t.R << " case " << (&t - cases.data());
  }
}

TEST_F(StlExport, AsciiNamesTheFileInLowerCaseWithCrLf) {
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 1, 1, {-8}, {}));
  TStlParams p = MakeStlParams(Relief, true);
  const std::string path = Home.File("MixedCase.STL");
  ASSERT_EQ(WriteStlParts(path, p), 1);
  // One cell at the lowest height: two flat facets facing up (y grows upward, rows downward).
  const std::string facet1 =
      "facet normal 0.000000 0.000000 1.000000\r\n outer loop\r\n"
      "  vertex 0.000000 0.000000 0.000000\r\n  vertex 0.200000 -0.200000 0.000000\r\n"
      "  vertex 0.200000 0.000000 0.000000\r\n endloop\r\nendfacet\r\n";
  const std::string facet2 =
      "facet normal 0.000000 0.000000 1.000000\r\n outer loop\r\n"
      "  vertex 0.000000 0.000000 0.000000\r\n  vertex 0.000000 -0.200000 0.000000\r\n"
      "  vertex 0.200000 -0.200000 0.000000\r\n endloop\r\nendfacet\r\n";
  EXPECT_EQ(ReadText(path), "solid mixedcase.stl\r\n" + facet1 + facet2 + "endsolid mixedcase.stl\r\n");
}

TEST_F(StlExport, AsciiNumbersIgnoreTheUsersLocale) {
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 2, 1, {-8, -48}, {}));
  const char* const old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
  TStlParams p = MakeStlParams(Relief, true);
  const std::string path = Home.File("l.stl");
  const int ok = WriteStlParts(path, p);
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma here";
  ASSERT_EQ(ok, 1);
  EXPECT_NE(ReadText(path).find("vertex 0.000000 0.000000 1.000000"), std::string::npos);
  EXPECT_EQ(ReadText(path).find(','), std::string::npos);
}

bool StlTestExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// A relief of columns x rows at -100 with a slope along the columns.
std::vector<int16_t> StlSlope(int32_t columns, int32_t rows) {
  std::vector<int16_t> h(size_t(columns) * rows);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) h[size_t(r) * columns + c] = int16_t(-100 - c % 7 - r % 5);
  return h;
}

TEST_F(StlExport, PartsEndAtRowBoundariesWithinTheLimitAndAddUpToTheModel) {
  // 200 x 150 cells: 20,000 bytes a row, about 3 MiB in all.
  const int32_t cols = 200, rows = 150, rowBytes = cols * 2 * 50;
  ASSERT_TRUE(OpenExportRelief(Relief, Home, cols, rows, StlSlope(cols, rows), {}));
  XOptions.ScanOpt.SurfStlVolumeSz = 2048;
  TStlParams whole = MakeStlParams(Relief, false);
  ASSERT_EQ(WriteStlParts(Home.File("whole.stl"), whole), 1);
  const std::vector<uint8_t> all = ReadBytes(Home.File("whole.stl"));
  ASSERT_EQ(StlTestCount(all), uint32_t(cols) * rows * 2);

  XOptions.ScanOpt.SurfStlVolumeSz = 1;
  TStlParams p = MakeStlParams(Relief, false);
  ASSERT_EQ(WriteStlParts(Home.File("Name.stl"), p), 1);
  std::vector<uint8_t> joined;
  uint32_t total = 0;
  for (const char* name : {"Name.stl", "Name_01.stl", "Name_02.stl"}) {
    const std::vector<uint8_t> part = ReadBytes(Home.File(name));
    ASSERT_GE(part.size(), 84u) << name;
    const uint32_t n = StlTestCount(part);
    EXPECT_EQ(part.size(), 84 + size_t(n) * 50) << name;
    EXPECT_EQ(n * 50 % rowBytes, 0u) << name;
    EXPECT_LE(int64_t(n) * 50, 1048576 + rowBytes) << name;
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + 80, all.begin())) << name;
    joined.insert(joined.end(), part.begin() + 84, part.end());
    total += n;
  }
  EXPECT_FALSE(StlTestExists(Home.File("Name_03.stl")));
  EXPECT_EQ(total, StlTestCount(all));
  EXPECT_TRUE(std::equal(joined.begin(), joined.end(), all.begin() + 84, all.end()));
}

TEST_F(StlExport, AFailedPartEndsTheSeriesAndKeepsThePartsBefore) {
  const int32_t cols = 200, rows = 150;
  ASSERT_TRUE(OpenExportRelief(Relief, Home, cols, rows, StlSlope(cols, rows), {}));
  XOptions.ScanOpt.SurfStlVolumeSz = 1;
  // A folder holds the second part's name: that part cannot take it.
  ASSERT_EQ(mkdir(Home.File("n_01.stl").c_str(), 0755), 0);
  TStlParams p = MakeStlParams(Relief, false);
  EXPECT_EQ(WriteStlParts(Home.File("n.stl"), p), 0);
  EXPECT_GT(ReadBytes(Home.File("n.stl")).size(), 1048576u);
  EXPECT_FALSE(StlTestExists(Home.File("n_02.stl")));
  EXPECT_TRUE(TempFilesBeside(Home.File("n_01.stl")).empty());
}

// Writes beyond bytes fail (EFBIG) while it lives.
class TStlFileSizeCap {
 public:
  explicit TStlFileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Old);
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap = Old;
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
  }
  ~TStlFileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
  }

 private:
  rlimit Old{};
  void (*OldHandler)(int) = nullptr;
};

TEST_F(StlExport, AWriteThatFailsLeavesTheOlderFileWhole) {
  const int32_t cols = 100, rows = 100;
  ASSERT_TRUE(OpenExportRelief(Relief, Home, cols, rows, StlSlope(cols, rows), {}));
  for (int text = 0; text < 2; ++text) {
    const std::string path = Home.File(text ? "old.txt.stl" : "old.stl");
    ASSERT_TRUE(WriteText(path, "older model"));
    TStlParams p = MakeStlParams(Relief, text != 0);
    int ok = 1;
    {
      TStlFileSizeCap cap(64 * 1024);
      ok = WriteStlParts(path, p);
    }
    EXPECT_EQ(ok, 0) << text;
    EXPECT_EQ(ReadText(path), "older model") << text;
    EXPECT_TRUE(TempFilesBeside(path).empty()) << text;
  }
}

TEST_F(StlExport, AFolderThatDoesNotExistFails) {
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 2, 2, {-1, -2, -3, -4}, {}));
  TStlParams p = MakeStlParams(Relief, false);
  EXPECT_EQ(WriteStlParts(Home.File("none/model.stl"), p), 0);
}

}  // namespace
