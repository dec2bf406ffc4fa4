/*
 * Checks the conversion of "name|patterns|" filter strings into Qt's "name (patterns)" form and
 * the way back from the filter the user chose to its index. The index counts from 1, with 0 for no
 * match.
 */
#include "common/files/file_filter.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Filters(const std::string& filter) {
  std::vector<std::string> result;
  for (const TQtNameFilter& f : QtNameFilters(filter)) result.push_back(f.Filter);
  return result;
}

}  // namespace

TEST(FileFilter, PairsBecomeQtNameFilters) {
  // Patterns are split at semicolons and joined with blanks. "*.*" turns into "*", which also
  // takes names without a dot. An empty name ends the string, so "||A|*.a||" yields nothing.
  struct {
    const char* filter;
    std::vector<std::string> qt;
  } cases[] = {
      {"A|*.x;*.y|B|*.z||", {"A (*.x *.y)", "B (*.z)"}},
      {"Layout files (*.kwl)|*.kwl|All files (*.*)|*.*||",
       {"Layout files (*.kwl) (*.kwl)", "All files (*.*) (*)"}},
      {"Images and vectors (*.bmp,*.kvx,*.dxf,*.tap)|*.bmp;*.kvx;*.dxf;*.tap||",
       {"Images and vectors (*.bmp,*.kvx,*.dxf,*.tap) (*.bmp *.kvx *.dxf *.tap)"}},
      {"Векторные EPS, DXF|*.eps;*.dxf|Растровые BMP|*.bmp||",
       {"Векторные EPS, DXF (*.eps *.dxf)", "Растровые BMP (*.bmp)"}},
      {"Text|*.txt", {"Text (*.txt)"}},                      // no closing "||"
      {"Text|*.txt|Dangling name", {"Text (*.txt)"}},        // cut off after a name
      {"A| *.x ; ;*.y |B||C|*.c||", {"A (*.x *.y)"}},        // blanks; an empty field ends it
      {"Blank| ; |B|*.b||", {"B (*.b)"}},                    // a pair without patterns is left out
      {"||A|*.a||", {}},
      {"", {}},
      {"|", {}},
      {"no pairs at all", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Filters(c.filter), c.qt) << c.filter;
}

TEST(FileFilter, ChosenFilterGivesItsIndexWholeOrByName) {
  const auto filters = QtNameFilters("Bitmap images (*.bmp)|*.bmp|All  files (*.*) |*.*||");
  ASSERT_EQ(filters.size(), 2u);
  // Runs of blanks shrink to one and the trailing blank goes.
  EXPECT_EQ(filters[1].Name, "All files (*.*)");
  struct {
    const char* chosen;
    int index;
  } cases[] = {
      {"Bitmap images (*.bmp) (*.bmp)", 1},
      {"Bitmap images (*.bmp)", 1},
      {"All  files (*.*)  (*)", 2},
      {"All files (*.*)", 2},
      {"All files", 0},
      {"", 0},
  };
  // A choice matches as the whole filter or as the name alone, whatever its blanks. "All files"
  // lacks the "(*.*)" that belongs to the name, so it gives 0.
  for (const auto& c : cases) EXPECT_EQ(QtNameFilterIndex(filters, c.chosen), c.index) << c.chosen;
  EXPECT_EQ(QtNameFilterIndex({}, "Bitmap images (*.bmp)"), 0);
}
